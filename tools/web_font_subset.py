#!/usr/bin/env python3
"""Cuts one of the game's fonts down to what the web page draws at once.

    web_font_subset.py PYFTSUBSET SOURCE_DIR FONT OUT

keeps the characters of the game's own texts (every character its sources
and its part catalogue under SOURCE_DIR hold, written out or as a \\u escape)
and what a player may type in the languages of most players: Latin, Greek,
Cyrillic and the common symbols. A text with any other character is drawn
with the whole font, which the page fetches only then.

The font loses what the game's text drawing never reads: the hinting
programs (the web build's font renderer has no interpreter for them), the
glyph names, the OpenType layout tables and the math table; the kerning
table that is drawn stays. PYFTSUBSET is Debian's fonttools' pyftsubset.
"""
import pathlib
import re
import subprocess
import sys

# What a player may type, beyond the game's own texts, as ranges of code points.
TYPABLE = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x00FF),  # Latin-1: Western European letters and signs
    (0x0100, 0x017F),  # Latin Extended-A: Central and Eastern European, Baltic, Turkish
    (0x01C4, 0x01DC),  # Latin Extended-B: Croatian digraphs, Pinyin tones
    (0x0218, 0x021B),  # Latin Extended-B: Romanian
    (0x0370, 0x03FF),  # Greek
    (0x0400, 0x04FF),  # Cyrillic
    (0x2000, 0x206F),  # punctuation: dashes, quotes, ellipsis, the narrow spaces of numbers
    (0x20A0, 0x20CF),  # currency signs
    (0x2116, 0x2116),  # numero sign
    (0x2122, 0x2122),  # trade mark sign
    (0x2190, 0x2193),  # arrows left, up, right, down
    (0x2212, 0x2212),  # minus sign
    (0x221E, 0x221E),  # infinity
    (0x2248, 0x2248),  # almost equal to
    (0x2260, 0x2265),  # not equal, less and greater than or equal to
    (0xFFFD, 0xFFFD),  # the replacement character
]

ESCAPE = re.compile(r'\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})')


def texts_of_the_game(source_dir):
    root = pathlib.Path(source_dir)
    files = [p for p in (root / 'src').rglob('*') if p.suffix in ('.cpp', '.h')]
    files.append(root / 'assets' / 'catalogue.json')
    for path in sorted(files):
        yield path.read_text(encoding='utf-8')


def characters_of(text):
    found = {ord(c) for c in text if ord(c) > 0x7E}
    for match in ESCAPE.finditer(text):
        found.add(int(match.group(1) or match.group(2), 16))
    return found


def unicodes(source_dir):
    found = set()
    for text in texts_of_the_game(source_dir):
        found |= characters_of(text)
    ranges = [f'U+{low:04X}-{high:04X}' for low, high in TYPABLE]
    single = [f'U+{c:04X}' for c in sorted(found) if not any(low <= c <= high for low, high in TYPABLE)]
    return ','.join(ranges + single)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    pyftsubset, source_dir, font, out = sys.argv[1:]
    subprocess.run([pyftsubset, font, f'--output-file={out}', f'--unicodes={unicodes(source_dir)}',
                    '--no-hinting', '--legacy-kern', '--no-glyph-names', '--layout-features=',
                    '--drop-tables+=GPOS,GSUB,GDEF,MATH,FFTM'], check=True)


if __name__ == '__main__':
    main()
