#include "pcmodel/catalogue_art.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace bb {

namespace {

// Takes 0xRRGGBB; each cast keeps the low byte, so 0x2e6b3a becomes 46, 107, 58.
constexpr eng::Rgba rgb(uint32_t hex, uint8_t alpha = 255) {
    return {uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), alpha};
}

constexpr int kIconWidth = 24;
constexpr int kIconHeight = 16;

constexpr eng::Rgba kBlack = rgb(0x1c1d20);
constexpr eng::Rgba kPcbGreen = rgb(0x2e6b3a);
constexpr eng::Rgba kPcbDark = rgb(0x1f3b2a);
constexpr eng::Rgba kGold = rgb(0xd4af37);
constexpr eng::Rgba kSilver = rgb(0xc0c4c8);
constexpr eng::Rgba kSteel = rgb(0x8c9096);
constexpr eng::Rgba kCeramic = rgb(0xd8d4cc);
constexpr eng::Rgba kBeige = rgb(0xd6ceb4);
constexpr eng::Rgba kBeigeDark = rgb(0xaea68c);
constexpr eng::Rgba kLabel = rgb(0xeeeeea);

// Label, sticker and light colours, chosen by ID so that neighbours differ.
constexpr eng::Rgba kAccents[] = {rgb(0x3a6cc0), rgb(0xc04040), rgb(0x40a060), rgb(0xd09030),
                                  rgb(0x8050c0), rgb(0x30a0b0), rgb(0xc05090)};

// The unsigned cast keeps the index in range for a negative ID too. With seven colours, ID 9 takes
// index 2, and IDs seven apart share a colour.
eng::Rgba accentOf(int id) { return kAccents[static_cast<unsigned>(id) % std::size(kAccents)]; }

// Collects pieces in art pixels and does not clip them, so the callers keep their shapes within
// the width and height given.
class Sketch {
public:
    Sketch(int w, int h) {
        art_.width = w;
        art_.height = h;
    }
    void rect(int x, int y, int w, int h, eng::Rgba c) { art_.pieces.push_back({x, y, w, h, c}); }
    // A round-cornered box: the four corner pixels stay empty.
    void rounded(int x, int y, int w, int h, eng::Rgba c) {
        // The three pieces do not overlap, so each pixel is filled once even with a translucent
        // colour.
        rect(x + 1, y, w - 2, h, c);
        rect(x, y + 1, 1, h - 2, c);
        rect(x + w - 1, y + 1, 1, h - 2, c);
    }
    // A fan seen from the front: a ring with a hub.
    void fan(int x, int y, int size, eng::Rgba ring) {
        rounded(x, y, size, size, ring);
        // Inset by one pixel on each side, which leaves the ring one pixel thick.
        rect(x + 1, y + 1, size - 2, size - 2, kBlack);
        // Centred for an even size: 8 puts the hub on pixels 3 and 4. For size 9 it also starts at
        // 3, half a pixel off centre.
        rect(x + size / 2 - 1, y + size / 2 - 1, 2, 2, kSteel);
    }
    // Moves the drawing out, so it can be called only on a sketch that is given up, and the sketch
    // is not used afterwards.
    Art art() && { return std::move(art_); }

private:
    Art art_;
};

// The pins take the row above and the row below the body, so a chip at y 5 with height 6 covers
// rows 4 to 11. They stand on every second column from x + 1 and stay clear of the last column.
void dipChip(Sketch& s, int x, int y, int w, int h) {
    for (int px = x + 1; px < x + w - 1; px += 2) {
        s.rect(px, y - 1, 1, 1, kSilver);
        s.rect(px, y + h, 1, 1, kSilver);
    }
    s.rect(x, y, w, h, kBlack);
}

// The pieces painted with art pixel (originX, originY) at the picture's top-left.
void paintPieces(eng::Picture& picture, const std::vector<ArtPiece>& pieces, int originX, int originY) {
    for (const ArtPiece& p : pieces)
        picture.fillRect((p.x - originX) * kArtPixel, (p.y - originY) * kArtPixel, p.w * kArtPixel, p.h * kArtPixel,
                         p.color);
}

}  // namespace

eng::PicturePtr paintArt(const Art& art) {
    return std::make_shared<eng::Picture>(art.width * kArtPixel, art.height * kArtPixel,
                                          [pieces = art.pieces](eng::Picture& picture) {
                                              paintPieces(picture, pieces, 0, 0);
                                          });
}

eng::Sprite spriteOf(eng::PicturePtr picture) {
    eng::Sprite sprite;
    sprite.picture = std::move(picture);
    sprite.pixelsPerUnit = kPicturePixelsPerUnit;
    return sprite;
}

// Agrees with the size of a sprite from spriteOf as long as kUnitsPerArtPixel equals kArtPixel
// divided by kPicturePixelsPerUnit.
eng::Vec2 artWorldSize(const Art& art) {
    return {art.width * kUnitsPerArtPixel, art.height * kUnitsPerArtPixel};
}

eng::PicturePtr paintGlass(const Art& monitorArt, const ArtRect& glass, int screenType) {
    // The glass's own pieces of the monitor, cut to the monitor's picture as
    // a crop of that picture would be.
    std::vector<ArtPiece> pieces;
    for (const ArtPiece& p : monitorArt.pieces) {
        // Intersects the piece, the glass and the monitor's picture. A piece from 2 to 22 under a
        // glass from 5 to 15 gives x0 = 5, x1 = 15 and a width of 10.
        const int x0 = std::max({p.x, glass.x, 0}), y0 = std::max({p.y, glass.y, 0});
        const int x1 = std::min({p.x + p.w, glass.x + glass.w, monitorArt.width});
        const int y1 = std::min({p.y + p.h, glass.y + glass.h, monitorArt.height});
        // A piece that misses the glass or only touches its edge has no area left and is dropped.
        if (x0 < x1 && y0 < y1) pieces.push_back({x0, y0, x1 - x0, y1 - y0, p.color});
    }
    const int w = glass.w * kArtPixel, h = glass.h * kArtPixel;
    return std::make_shared<eng::Picture>(w, h, [pieces = std::move(pieces), glass, screenType](eng::Picture& picture) {
        // The pieces still have monitor coordinates; the glass's corner is subtracted so that it
        // lands at the picture's top-left.
        paintPieces(picture, pieces, glass.x, glass.y);
        const int w = picture.width(), h = picture.height();
        // The highlights come after the pieces and are nearly transparent, 10 and 12 of 255, so
        // they tint the glass without hiding it.
        if (screenType == 0) {
            // The bulge of a tube: light gathers towards the upper left.
            picture.fillRect(0, 0, w / 2, h / 2, {255, 255, 255, 10});
            picture.fillRect(kArtPixel, kArtPixel, w / 4, h / 5, {255, 255, 255, 12});
        } else {
            picture.fillRect(0, 0, w, h / 2, {255, 255, 255, 6});
        }
    });
}

Art cpuIcon(const PcCpu& cpu) {
    Sketch s(kIconWidth, kIconHeight);
    const eng::Rgba accent = accentOf(cpu.ID);
    // A Type outside the range gets the nearest shape: -1 draws the first, 7 the last.
    switch (std::clamp(cpu.Type, 0, 4)) {
        case 0:  // a long dual-in-line package
            dipChip(s, 2, 5, 20, 6);
            s.rect(2, 7, 1, 2, kSteel);
            s.rect(6, 7, 10, 1, kLabel);
            break;
        case 1:  // a square ceramic package with a gold lid
            s.rect(4, 0, 16, 16, kCeramic);
            for (int i = 0; i < 7; ++i) {
                // Seven contacts on columns 5 to 17, one row in from the top and bottom edges of
                // the package.
                s.rect(5 + i * 2, 1, 1, 1, kGold);
                s.rect(5 + i * 2, 14, 1, 1, kGold);
            }
            s.rect(8, 4, 8, 8, kGold);
            // One pixel smaller on each side than the lid below it, which leaves a brighter gold
            // rim.
            s.rect(9, 5, 6, 6, rgb(0xb08a2a));
            break;
        case 2:  // a slot cartridge
            s.rect(1, 1, 22, 12, kBlack);
            s.rect(2, 2, 20, 10, rgb(0x2a2c30));
            s.rect(4, 4, 9, 4, accent);
            s.rect(15, 3, 1, 8, kSteel);
            s.rect(18, 3, 1, 8, kSteel);
            s.rect(3, 13, 18, 2, kGold);
            break;
        case 3:  // a socketed chip with its bare die
            s.rect(4, 0, 16, 16, kPcbGreen);
            s.rect(9, 5, 6, 6, rgb(0x4a4a5a));
            s.rect(6, 2, 1, 1, kGold);
            s.rect(17, 13, 1, 1, kGold);
            s.rect(10, 6, 2, 1, accent);
            break;
        default:  // a land grid array under a heat spreader
            s.rect(3, 0, 18, 16, kPcbGreen);
            s.rect(5, 2, 14, 12, kSilver);
            // Painted over the top row of the heat spreader as a lit edge, so it has to follow it.
            s.rect(5, 2, 14, 1, rgb(0xdcdfe2));
            s.rect(7, 6, 8, 1, accent);
            s.rect(7, 8, 5, 1, kSteel);
            break;
    }
    return std::move(s).art();
}

Art ramIcon(const PcRam& ram) {
    Sketch s(kIconWidth, kIconHeight);
    switch (std::clamp(ram.Type, 0, 5)) {
        case 0:  // loose chips in a row
            // Chips 4 wide at a step of 6 start at 1, 7, 13 and 19, so the last ends on column 22
            // of the 24.
            for (int i = 0; i < 4; ++i) dipChip(s, 1 + i * 6, 5, 4, 6);
            break;
        case 1:  // a short 30-pin stick
            s.rect(2, 4, 20, 8, kPcbGreen);
            for (int i = 0; i < 3; ++i) s.rect(4 + i * 6, 5, 4, 5, kBlack);
            s.rect(3, 12, 18, 1, kGold);
            break;
        case 2:  // a longer 72-pin stick
            s.rect(0, 4, 24, 8, kPcbGreen);
            for (int i = 0; i < 4; ++i) s.rect(1 + i * 6, 5, 4, 5, kBlack);
            // The contacts are split in two; column 11 between them stays empty as the notch.
            s.rect(1, 12, 10, 1, kGold);
            s.rect(12, 12, 11, 1, kGold);
            break;
        case 3:  // a DIMM with two notches
        case 4:  // a DIMM with one notch
            s.rect(0, 5, 24, 7, kPcbGreen);
            for (int i = 0; i < 4; ++i) s.rect(2 + i * 5, 6, 4, 5, kBlack);
            // The gaps between the contact strips are the notches: columns 7 and 17 for Type 3,
            // column 14 alone for Type 4.
            if (ram.Type == 3) {
                s.rect(1, 12, 6, 2, kGold);
                s.rect(8, 12, 9, 2, kGold);
                s.rect(18, 12, 5, 2, kGold);
            } else {
                s.rect(1, 12, 13, 2, kGold);
                s.rect(15, 12, 8, 2, kGold);
            }
            break;
        default: {  // a DIMM under coloured heat spreaders
            const eng::Rgba accent = accentOf(ram.ID);
            s.rect(0, 3, 24, 9, accent);
            // Translucent white and black lighten and darken the accent beneath, so both lines
            // work with any accent colour.
            s.rect(0, 3, 24, 1, rgb(0xffffff, 90));
            s.rect(3, 6, 10, 1, rgb(0x000000, 70));
            s.rect(1, 12, 13, 2, kGold);
            s.rect(15, 12, 8, 2, kGold);
            break;
        }
    }
    return std::move(s).art();
}

Art gpuIcon(const PcGpu& gpu) {
    Sketch s(kIconWidth, kIconHeight);
    const eng::Rgba accent = accentOf(gpu.ID);
    const int type = std::clamp(gpu.Type, 0, 5);
    // The boards start at column 2 and leave the bracket visible. It is two pixels taller for the
    // double-slot card.
    s.rect(0, 0, 2, type == 5 ? 15 : 13, kSilver);  // the slot bracket
    switch (type) {
        case 0:  // a short 8-bit card
            s.rect(2, 2, 15, 10, kPcbGreen);
            dipChip(s, 5, 5, 6, 3);
            s.rect(13, 4, 2, 5, kBlack);
            s.rect(5, 12, 8, 2, kGold);
            break;
        case 1:  // a long 16-bit card
            s.rect(2, 2, 21, 10, kPcbGreen);
            dipChip(s, 5, 4, 7, 4);
            s.rect(14, 4, 3, 3, kBlack);
            s.rect(18, 4, 3, 3, kBlack);
            // Two contact strips with columns 11 and 12 free between them, directly under the
            // board, which ends on row 11.
            s.rect(4, 12, 7, 2, kGold);
            s.rect(13, 12, 8, 2, kGold);
            break;
        case 2:  // a local-bus or PCI card
            s.rect(2, 3, 19, 9, rgb(0x2a5a6a));
            s.rect(8, 5, 5, 5, kBlack);
            s.rect(15, 5, 2, 4, kBlack);
            s.rect(18, 5, 2, 4, kBlack);
            s.rect(6, 12, 11, 2, kGold);
            break;
        case 3:  // a card with a small fan
            s.rect(2, 3, 20, 9, kPcbDark);
            s.fan(10, 3, 8, accent);
            s.rect(4, 5, 3, 4, kBlack);
            s.rect(7, 12, 12, 2, kGold);
            break;
        case 4:  // a card under a shroud with one fan
            s.rect(2, 2, 21, 10, kPcbDark);
            s.rect(2, 2, 21, 8, kBlack);
            s.rect(2, 9, 21, 1, accent);
            // Drawn last, so the fan interrupts the accent line on row 9.
            s.fan(9, 2, 8, kSteel);
            s.rect(8, 12, 12, 2, kGold);
            break;
        default:  // a double-slot card with two fans
            s.rect(2, 1, 22, 11, kBlack);
            s.rect(2, 11, 22, 1, accent);
            // Two fans 9 wide fill columns 3 to 11 and 13 to 21, and end on row 10, so the accent
            // line on row 11 stays whole.
            s.fan(3, 2, 9, kSteel);
            s.fan(13, 2, 9, kSteel);
            s.rect(8, 12, 12, 2, kGold);
            break;
    }
    return std::move(s).art();
}

Art hddIcon(const PcHdd& hdd) {
    Sketch s(kIconWidth, kIconHeight);
    const eng::Rgba accent = accentOf(hdd.ID);
    switch (std::clamp(hdd.Type, 0, 4)) {
        case 0:  // a full-height 5.25-inch drive, front down
            s.rect(1, 1, 22, 14, kBeige);
            // Covers the lower five rows of the case as the drive's front; the small red light
            // then goes on top of it.
            s.rect(1, 10, 22, 5, kBeigeDark);
            s.rect(3, 12, 2, 1, rgb(0xe8412f));
            s.rect(8, 3, 10, 4, kLabel);
            break;
        case 1:  // a 3.5-inch drive with its label
            s.rect(2, 1, 20, 14, kSilver);
            s.rect(5, 3, 12, 8, kLabel);
            s.rect(6, 5, 8, 1, accent);
            s.rect(6, 7, 6, 1, kSteel);
            s.rect(3, 2, 1, 1, kSteel);
            s.rect(20, 13, 1, 1, kSteel);
            break;
        case 2:  // a 3.5-inch drive with a dark lid
            s.rect(2, 1, 20, 14, rgb(0x3a3d42));
            s.rect(5, 3, 13, 8, kLabel);
            s.rect(6, 5, 9, 1, accent);
            s.rect(6, 7, 6, 1, kSteel);
            s.rect(3, 13, 1, 1, kSteel);
            break;
        case 3:  // a 2.5-inch solid-state drive
            s.rect(4, 3, 16, 11, rgb(0x2a2c30));
            s.rect(6, 5, 12, 5, accent);
            s.rect(7, 7, 6, 1, kLabel);
            break;
        default:  // an M.2 stick
            s.rect(1, 6, 21, 4, kPcbDark);
            s.rect(4, 6, 5, 4, kBlack);
            s.rect(10, 6, 5, 4, kBlack);
            s.rect(16, 7, 3, 2, accent);
            // The contacts sit at column 22, just past the end of the board, which covers columns
            // 1 to 21.
            s.rect(22, 6, 1, 4, kGold);
            break;
    }
    return std::move(s).art();
}

// Wide enough for a price of four figures and a decimal in bold at the
// smallest scale the world is drawn at.
Art priceTagArt() {
    Sketch s(56, 14);
    s.rounded(0, 0, 56, 14, rgb(0x6b5a1e));
    s.rounded(1, 1, 54, 12, rgb(0xf4d35e));
    s.rect(2, 6, 2, 2, rgb(0x6b5a1e));  // the string hole
    return std::move(s).art();
}

Art shadowArt(int widthArtPixels) {
    // Two pixels wider than the given width on each side: 10 gives a 14 by 2 shadow. The lower row
    // is inset by those two pixels and fainter, which softens the edge.
    Sketch s(widthArtPixels + 4, 2);
    s.rect(0, 0, widthArtPixels + 4, 1, {0, 0, 0, 45});
    s.rect(2, 1, widthArtPixels, 1, {0, 0, 0, 30});
    return std::move(s).art();
}

}  // namespace bb
