/*
 * Paints small scenery pieces, each into its own fixed-size Picture with the brush tools, and
 * hands them out as shared read-only pictures. The first call to an accessor runs its painter and
 * keeps the result in a function-local static; later calls return that same picture. Foliage uses
 * the pale tones so it can be tinted, while the other pieces mostly carry their own colours.
 * Coordinates and noise seeds are fixed, so the pixels repeat from run to run, and later fills are
 * meant to cover earlier ones.
 */
#include "scenes/art/scenery.h"

#include <memory>

#include "scenes/art/pixel_brush.h"

namespace bb::art {

namespace {

const Rgba kInk{28, 24, 30, 255};
// Pale greys: the season colour multiplies them into green, gold or white.
const Rgba kPaleLight{250, 250, 246, 255};
// Multiplying keeps the three tones apart: a tint channel of 128 turns their red values 250, 214
// and 170 into about 125, 107 and 85.
const Rgba kPaleMid{214, 216, 208, 255};
const Rgba kPaleDark{170, 174, 164, 255};

// The const element type lets one picture go to many callers without any of them repainting it for
// the others.
eng::PicturePtr share(Picture p) { return std::make_shared<const Picture>(std::move(p)); }

Picture drawTreeCrown() {
    Picture p(56, 52);
    const int blobs[][3] = {{28, 30, 20}, {16, 34, 13}, {40, 34, 13}, {22, 18, 13}, {36, 16, 12}, {28, 10, 10}};
    // Each tone is laid over all blobs before the next begins; finishing blob by blob would draw
    // dark rims across neighbours already painted. The lighter disc is smaller and one pixel
    // higher, so the rim is thicker below: the first blob is dark from row 9 to 51 but mid from 10
    // to 48.
    for (auto& b : blobs) disc(p, b[0], b[1], b[2] + 1, kPaleDark);
    for (auto& b : blobs) disc(p, b[0], b[1] - 1, b[2] - 1, kPaleMid);
    // Highlights shift left and up, which puts the light at the upper left.
    for (auto& b : blobs) disc(p, b[0] - 3, b[1] - 4, b[2] / 2, kPaleLight);
    speckle(p, 4, 4, 48, 44, kPaleDark, 0.06f, 61);
    // Only keep speckles on the leaves.
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.at(x, y).a != 255) p.set(x, y, {});
    return p;
}

Picture drawTreeTrunk() {
    Picture p(12, 34);
    const Rgba bark{118, 84, 58, 255};
    p.fillRect(3, 0, 6, 34, bark);
    p.fillRect(1, 28, 10, 6, bark);
    p.fillRect(3, 0, 1, 34, shade(bark, 0.7f));
    p.fillRect(7, 4, 1, 20, shade(bark, 1.2f));
    p.fillRect(5, 12, 2, 3, shade(bark, 0.6f));
    return p;
}

Picture drawGrass() {
    Picture p(270, 20);
    p.fillRect(0, 6, 270, 14, kPaleMid);
    for (int x = 0; x < 270; ++x) {
        // Each column is one blade rooted at row 5, directly on the solid strip, so no gap opens.
        // A hash remainder of 3 gives h 5 and fills rows 1 to 5.
        int h = 2 + int(hashNoise(uint32_t(x), 1, 71) % 6);
        p.fillRect(x, 6 - h, 1, h, (x % 3) ? kPaleMid : kPaleLight);
    }
    // Starting at row 8 keeps the blades and the first two solid rows plain.
    speckle(p, 0, 8, 270, 12, kPaleDark, 0.12f, 72);
    return p;
}

Picture drawBush() {
    Picture p(40, 22);
    // The discs overlap, so the tone order matters here too: the second dark disc starts at x 11,
    // while the first mid disc reaches x 17 and would be cut by it.
    for (int cx : {10, 20, 30}) disc(p, cx, 13, 9, kPaleDark);
    for (int cx : {10, 20, 30}) disc(p, cx, 12, 7, kPaleMid);
    for (int cx : {8, 18, 28}) disc(p, cx, 9, 3, kPaleLight);
    return p;
}

Picture drawSky() {
    Picture p(270, 150);
    // Six bands over 150 rows are 25 rows each, with the last four rows of every band but the
    // final one dithered into the next.
    bandedGradient(p, 0, 0, 270, 150, {200, 222, 246, 255}, {250, 250, 252, 255}, 6);
    for (auto [cx, cy] : {std::pair{50, 40}, std::pair{180, 70}, std::pair{240, 24}}) {
        ellipse(p, cx, cy, 22, 7, {255, 255, 255, 255});
        ellipse(p, cx + 10, cy - 5, 12, 7, {255, 255, 255, 255});
    }
    return p;
}

Picture drawChristmasTree() {
    Picture p(34, 50);
    const Rgba fir{40, 120, 70, 255};
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers begin 11 rows apart but are 16 tall, so each narrow top covers the wide end of the
        // tier above and forms a step.
        int top = 6 + tier * 11, height = 16;
        for (int i = 0; i < height; ++i) {
            // Integer division widens the tier in whole pixels. On the last row, i 15, the three
            // tiers reach half widths of 9, 11 and 13, which stays inside the 34 pixel picture
            // around x 17.
            int half = 3 + i * (7 + tier * 2) / height;
            p.fillRect(17 - half, top + i, 2 * half + 1, 1, i % 4 == 3 ? shade(fir, 0.8f) : fir);
        }
    }
    p.fillRect(14, 42, 6, 8, {110, 70, 44, 255});
    // A star and baubles.
    p.fillRect(16, 0, 3, 7, {250, 214, 80, 255});
    p.fillRect(14, 2, 7, 3, {250, 214, 80, 255});
    const Rgba baubles[] = {{220, 50, 50, 255}, {250, 214, 80, 255}, {80, 140, 230, 255}};
    const int spots[][2] = {{13, 14}, {21, 19}, {10, 27}, {24, 30}, {15, 36}, {22, 40}, {8, 40}};
    // The bound must match the number of spots. Each spot is the upper left corner of a 2 x 2
    // bauble and has to lie on the fir at that row: at row 40 the fir spans x 6 to 28, so x 8
    // fits.
    for (int i = 0; i < 7; ++i) p.fillRect(spots[i][0], spots[i][1], 2, 2, baubles[i % 3]);
    return p;
}

Picture drawChristmasLights() {
    Picture p(250, 14);
    for (int x = 0; x < 250; ++x) {
        // A parabola repeated every 50 pixels: 0 at the hanging points, 4 in the middle. At x 10
        // it is 4 * (1 - 225/625) = 2.56, cut to 2, so the wire is at row 4.
        int sag = int(4 * (1 - ((x % 50) - 25) * ((x % 50) - 25) / 625.0f));
        p.set(x, 2 + sag, kInk);
    }
    const Rgba bulbs[] = {{240, 70, 70, 255}, {250, 214, 80, 255}, {90, 200, 110, 255}, {90, 150, 240, 255}};
    for (int i = 0, x = 6; x < 250; ++i, x += 12) {
        // Must stay the same formula as the wire's, or the bulbs drift away from it.
        int sag = int(4 * (1 - ((x % 50) - 25) * ((x % 50) - 25) / 625.0f));
        // The faint halo goes first so the bulb stays solid on top.
        disc(p, x, 6 + sag, 4, alpha(bulbs[i % 4], 60));
        p.fillRect(x - 1, 4 + sag, 3, 4, bulbs[i % 4]);
    }
    return p;
}

Picture drawSnowman() {
    Picture p(30, 40);
    const Rgba snow{246, 248, 252, 255}, snowShade{200, 210, 226, 255};
    // The lighter disc is one smaller and moved up and left, so both share the left edge at x 5
    // and a two pixel crescent of shade remains on the right.
    disc(p, 15, 29, 10, snowShade);
    disc(p, 14, 28, 9, snow);
    disc(p, 15, 13, 7, snowShade);
    disc(p, 14, 12, 6, snow);
    p.fillRect(8, 3, 14, 2, kInk);
    p.fillRect(10, 0, 10, 4, kInk);
    p.fillRect(11, 10, 2, 2, kInk);
    p.fillRect(16, 10, 2, 2, kInk);
    p.fillRect(14, 13, 4, 1, {240, 130, 40, 255});
    // Painted after both balls to hide their join: the head ends at row 20 and the body starts at
    // row 19.
    p.fillRect(8, 18, 14, 3, {200, 40, 50, 255});
    for (int y : {25, 29, 33}) p.fillRect(14, y, 2, 2, kInk);
    return p;
}

Picture drawDesk() {
    Picture p(260, 44);
    const Rgba top{158, 110, 66, 255}, edge{118, 80, 46, 255}, leg{90, 62, 38, 255};
    p.fillRect(0, 0, 260, 8, top);
    p.fillRect(0, 0, 260, 1, shade(top, 1.2f));
    for (int x = 20; x < 260; x += 37) p.fillRect(x, 2, 12, 1, shade(top, 0.9f));
    p.fillRect(0, 8, 260, 4, edge);
    p.fillRect(0, 11, 260, 1, shade(edge, 0.7f));
    p.fillRect(8, 12, 10, 32, leg);
    // Mirrors the left leg, 260 - 8 - 10 = 242, so a change of desk width has to move it. The
    // darker strips below lie on the outer side of each leg.
    p.fillRect(242, 12, 10, 32, leg);
    p.fillRect(8, 12, 2, 32, shade(leg, 0.8f));
    p.fillRect(250, 12, 2, 32, shade(leg, 0.8f));
    // The drawer between the two places, with its handle.
    p.fillRect(110, 12, 40, 20, edge);
    outline(p, 110, 12, 40, 20, shade(edge, 0.7f));
    p.fillRect(124, 20, 12, 3, {210, 190, 140, 255});
    return p;
}

Picture drawInGameComputer() {
    Picture p(44, 40);
    const Rgba beige{222, 212, 186, 255}, dark{160, 150, 126, 255};
    // Monitor with a glowing screen.
    p.fillRect(6, 0, 32, 26, beige);
    // Follows the fill because it covers the same rectangle's border pixels.
    outline(p, 6, 0, 32, 26, dark);
    p.fillRect(10, 3, 24, 17, {24, 40, 34, 255});
    p.fillRect(12, 5, 12, 1, {110, 230, 150, 255});
    p.fillRect(12, 8, 18, 1, {110, 230, 150, 255});
    p.fillRect(12, 11, 8, 1, {110, 230, 150, 255});
    p.fillRect(12, 14, 2, 2, {110, 230, 150, 255});
    p.fillRect(30, 22, 4, 2, {90, 200, 110, 255});
    p.fillRect(18, 26, 8, 4, dark);
    // Keyboard.
    p.fillRect(2, 31, 40, 8, beige);
    outline(p, 2, 31, 40, 8, dark);
    // Keys are two wide with a one pixel gap, on rows 33, 35 and 37, which stay inside the outline
    // whose lower edge is row 38.
    for (int y = 33; y < 38; y += 2)
        for (int x = 4; x < 40; x += 3) p.fillRect(x, y, 2, 1, dark);
    // The keyboard stops at row 38, leaving this last row for a translucent contact shadow.
    p.fillRect(0, 39, 44, 1, alpha(kInk, 90));
    return p;
}

}  // namespace

// C++ initialises a local static once even if threads race for the first call, so the painter runs
// a single time. The static keeps its own reference, so the picture outlives callers that drop
// theirs.
eng::PicturePtr treeCrownPicture() {
    static const eng::PicturePtr p = share(drawTreeCrown());
    return p;
}
eng::PicturePtr treeTrunkPicture() {
    static const eng::PicturePtr p = share(drawTreeTrunk());
    return p;
}
eng::PicturePtr grassPicture() {
    static const eng::PicturePtr p = share(drawGrass());
    return p;
}
eng::PicturePtr bushPicture() {
    static const eng::PicturePtr p = share(drawBush());
    return p;
}
eng::PicturePtr skyPicture() {
    static const eng::PicturePtr p = share(drawSky());
    return p;
}
eng::PicturePtr christmasTreePicture() {
    static const eng::PicturePtr p = share(drawChristmasTree());
    return p;
}
eng::PicturePtr christmasLightsPicture() {
    static const eng::PicturePtr p = share(drawChristmasLights());
    return p;
}
eng::PicturePtr snowmanPicture() {
    static const eng::PicturePtr p = share(drawSnowman());
    return p;
}
eng::PicturePtr deskPicture() {
    static const eng::PicturePtr p = share(drawDesk());
    return p;
}
// A further picture follows the same pair: a painter returning a Picture by value and an accessor
// with its own static.
eng::PicturePtr inGameComputerPicture() {
    static const eng::PicturePtr p = share(drawInGameComputer());
    return p;
}

}  // namespace bb::art
