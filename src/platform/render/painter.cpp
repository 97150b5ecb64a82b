/*
 * Turns text into positioned lines for a Painter and keeps its stack of clip rectangles. drawText
 * asks layout() for the lines, which come from a cache or from layoutText; that splits paragraphs,
 * wraps words and shrinks the size until the block fits or the smallest size is reached. Measuring
 * goes back through the painter's own measureText and lineHeight, so the same text can break
 * differently on different painters.
 */
#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

constexpr size_t kLayoutCacheLimit = 4096;
constexpr float kShrinkStep = 2;

bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Starts with one entry, so empty text still gives one empty line. Carriage returns are dropped,
// and a newline at the very end adds an empty last line.
std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else if (c != '\r')
            out.back() += c;
    }
    return out;
}

// Repeated spaces become empty words, so joining with single spaces restores them: two spaces
// between a and b give a, an empty word, and b.
std::vector<std::string> splitWords(const std::string& paragraph) {
    std::vector<std::string> words;
    std::string current;
    for (char c : paragraph) {
        if (c == ' ') {
            words.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    words.push_back(current);
    return words;
}

// Breaks a word that is wider than the line between characters.
std::vector<std::string> breakLongWord(Painter& p, const std::string& word, float width, float size,
                                       bool bold) {
    std::vector<std::string> pieces(1);
    for (const std::string& ch : utf8Characters(word)) {
        std::string candidate = pieces.back() + ch;
        // A piece takes its first character even if that alone is too wide, so a width narrower
        // than one letter still gives one letter per line.
        if (!pieces.back().empty() && p.measureText(candidate, size, bold) > width)
            pieces.push_back(ch);
        else
            pieces.back() = candidate;
    }
    return pieces;
}

std::vector<std::string> wrapParagraph(Painter& p, const std::string& paragraph, float width, float size,
                                       bool bold, bool& brokeWord) {
    std::vector<std::string> lines;
    std::string line;
    // Kept apart from line.empty(), since a leading space makes an empty first word that still
    // counts.
    bool lineHasWord = false;
    for (const std::string& word : splitWords(paragraph)) {
        if (lineHasWord) {
            std::string candidate = line + " " + word;
            if (p.measureText(candidate, size, bold) <= width) {
                line = std::move(candidate);
                continue;
            }
            lines.push_back(line);
        }
        line = word;
        lineHasWord = true;
        if (p.measureText(word, size, bold) > width) {
            brokeWord = true;
            auto pieces = breakLongWord(p, word, width, size, bold);
            // All pieces but the last are finished lines; the last stays open so that following
            // words can join it. breakLongWord returns at least one piece, so end() - 1 is valid.
            lines.insert(lines.end(), pieces.begin(), pieces.end() - 1);
            line = pieces.back();
        }
    }
    lines.push_back(line);
    return lines;
}

std::vector<std::string> linesAt(Painter& p, const std::string& text, float width, float size,
                                 const TextStyle& style, bool& brokeWord) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : splitParagraphs(text)) {
        if (!style.wrap) {
            lines.push_back(paragraph);
            continue;
        }
        auto wrapped = wrapParagraph(p, paragraph, width, size, style.bold, brokeWord);
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    return lines;
}

float widestLine(Painter& p, const std::vector<std::string>& lines, float size, bool bold) {
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, p.measureText(l, size, bold));
    return widest;
}

// The numbers and flags take a fixed 28 bytes in front of the text, so text cannot be mistaken for
// part of them. Colour is left out because it does not affect the layout.
std::string layoutKey(const std::string& text, Rect r, const TextStyle& s) {
    std::string key;
    key.reserve(text.size() + 48);
    float numbers[] = {r.x, r.y, r.w, r.h, s.size, s.minSize};
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key += char(int(s.align));
    key += char(int(s.valign));
    key += char(s.wrap ? 1 : 0);
    key += char(s.bold ? 1 : 0);
    key += text;
    return key;
}

}  // namespace

std::vector<std::string> utf8Characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (out.empty() || !isContinuationByte(static_cast<unsigned char>(text[i])))
            out.emplace_back();
        out.back() += text[i];
    }
    return out;
}

// Drops trailing continuation bytes and then the byte that leads them, so a two-byte é goes in one
// call.
void popUtf8Character(std::string& text) {
    while (!text.empty()) {
        bool start = !isContinuationByte(static_cast<unsigned char>(text.back()));
        text.pop_back();
        if (start) return;
    }
}

Rgba toRgba(Color c) {
    auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

TextLayout layoutText(Painter& p, const std::string& text, Rect r, const TextStyle& style) {
    float floor = std::min(style.size, style.minSize);
    float size = style.size;
    bool brokeWord = false;
    std::vector<std::string> lines = linesAt(p, text, r.w, size, style, brokeWord);
    // A word cut in two reads badly: smaller text is tried first.
    auto fits = [&] {
        float h = p.lineHeight(size, style.bold) * float(lines.size());
        bool tallEnough = h <= r.h + 0.5f;
        bool wideEnough = style.wrap ? !brokeWord : widestLine(p, lines, size, style.bold) <= r.w + 0.5f;
        return tallEnough && wideEnough;
    };
    // From size 40 with a floor of 35 the tries are 40, 38 and 36, since 34 would pass the floor.
    // If none fits, the last is used and drawText's clip cuts what sticks out.
    while (!fits() && size - kShrinkStep >= floor) {
        size -= kShrinkStep;
        brokeWord = false;
        lines = linesAt(p, text, r.w, size, style, brokeWord);
    }

    TextLayout out;
    out.size = size;
    out.lineHeight = p.lineHeight(size, style.bold);
    float total = out.lineHeight * float(lines.size());
    float y = r.y;
    if (style.valign == VAlign::Middle) y = r.y + (r.h - total) / 2;
    if (style.valign == VAlign::Bottom) y = r.y + r.h - total;
    for (auto& lineText : lines) {
        TextLayout::Line line;
        line.width = p.measureText(lineText, size, style.bold);
        float x = r.x;
        if (style.align == Align::Center) x = r.x + (r.w - line.width) / 2;
        if (style.align == Align::Right) x = r.x + r.w - line.width;
        // Only the stored origin is rounded; y keeps its fraction, so rounding does not build up:
        // a line height of 46.8 places lines at 0, 47, 94 and 140.
        line.origin = {std::round(x), std::round(y)};
        line.text = std::move(lineText);
        out.lines.push_back(std::move(line));
        y += out.lineHeight;
    }
    return out;
}

// The reference points into the cache and is good only until the next layout() call, which may
// empty the whole cache once it holds kLayoutCacheLimit entries.
const TextLayout& Painter::layout(const std::string& text, Rect r, const TextStyle& style) {
    std::string key = layoutKey(text, r, style);
    auto it = layouts_.find(key);
    if (it != layouts_.end()) return it->second;
    if (layouts_.size() >= kLayoutCacheLimit) layouts_.clear();
    return layouts_.emplace(std::move(key), layoutText(*this, text, r, style)).first->second;
}

void Painter::drawText(const std::string& text, Rect r, const TextStyle& style) {
    if (text.empty() || style.color.a == 0 || r.w <= 0 || r.h <= 0) return;
    const TextLayout& l = layout(text, r, style);
    pushClip(r);
    for (const auto& line : l.lines)
        if (!line.text.empty()) drawTextLine(line.text, line.origin, l.size, style.bold, style.color);
    popClip();
}

void Painter::pushClip(Rect r) {
    // A nested clip can only narrow the one around it, so inner drawing cannot escape an outer
    // clip.
    clips_.push_back(clips_.empty() ? r : intersect(clips_.back(), r));
    applyClip(clips_.back());
}

void Painter::popClip() {
    // An extra pop leaves the stack empty and reports no clip.
    if (!clips_.empty()) clips_.pop_back();
    applyClip(clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back()));
}

}  // namespace eng
