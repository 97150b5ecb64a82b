#include "scenes/art/places.h"

#include <memory>

#include "scenes/art/pixel_brush.h"

namespace bb::art {

namespace {

constexpr int W = kBackgroundWidth;
constexpr int H = kBackgroundHeight;

// Where the game scene's storage rows stand, in background pixels from the
// top (world y converted: (940 - 100 y) / 4).
constexpr int kShedShelves[] = {95, 185, 275};
constexpr int kShedFloor = 360;
constexpr int kAlleyLandings[] = {119, 201};
constexpr int kDumpsterLid = 284;
constexpr int kAlleyGround = 352;
// Every row of the shop has room for the tallest tower over it and a line
// of price or offer under it: the stock's two shelves, then the counter's
// top and the step in front of it.
constexpr int kShopShelves[] = {110, 208};
constexpr int kCounterTop = 320;
constexpr int kCounterStep = 410;
// The back row's tallest tower stands on the stage clear of the scoreboard.
constexpr int kStageTop = 184;
constexpr int kHallTables = 300;
constexpr int kItemColumns[] = {50, 135, 220};

const Rgba kInk{28, 24, 30, 255};

eng::PicturePtr share(Picture p) { return std::make_shared<const Picture>(std::move(p)); }

void window(Picture& p, int x, int y, int w, int h, Rgba frame, Rgba skyTop, Rgba skyBottom) {
    p.fillRect(x - 3, y - 3, w + 6, h + 6, shade(frame, 0.7f));
    p.fillRect(x - 2, y - 2, w + 4, h + 4, frame);
    bandedGradient(p, x, y, w, h, skyTop, skyBottom, 4);
    p.fillRect(x + w / 2 - 1, y, 2, h, frame);
    p.fillRect(x, y + h / 2 - 1, w, 2, frame);
    // A pale reflection across the glass.
    p.line(x + 3, y + h / 2 - 4, x + w / 2 - 5, y + 3, alpha({255, 255, 255, 255}, 70));
    p.line(x + w / 2 + 3, y + h - 4, x + w - 5, y + h / 2 + 3, alpha({255, 255, 255, 255}, 70));
    p.fillRect(x - 5, y + h + 2, w + 10, 3, shade(frame, 1.1f));
}

void shelfBoard(Picture& p, int x, int w, int top, Rgba wood) {
    p.fillRect(x, top, w, 6, wood);
    p.fillRect(x, top, w, 1, shade(wood, 1.2f));
    p.fillRect(x, top + 5, w, 1, shade(wood, 0.6f));
    p.fillRect(x, top + 6, w, 3, alpha(kInk, 60));  // its shadow on the wall
    for (int bx : {x + 8, x + w / 2 - 2, x + w - 12}) {
        p.fillRect(bx, top + 6, 4, 8, shade(wood, 0.7f));
        p.fillRect(bx + 1, top + 14, 2, 2, shade(wood, 0.6f));
    }
}

// ---- the room: wallpaper, a window, a poster and the floor behind the desk ----
Picture drawRoom() {
    Picture p(W, H);
    const Rgba wall{214, 196, 160, 255}, stripe{200, 180, 144, 255}, floor{150, 100, 60, 255};
    p.fillRect(0, 0, W, 330, wall);
    for (int x = 6; x < W; x += 18) p.fillRect(x, 0, 6, 330, stripe);
    speckle(p, 0, 0, W, 330, alpha({255, 250, 235, 255}, 60), 0.02f, 11);
    p.fillRect(0, 0, W, 6, shade(wall, 0.8f));  // ceiling edge
    window(p, 28, 60, 96, 110, {236, 232, 222, 255}, {120, 176, 226, 255}, {196, 226, 240, 255});
    // Curtains either side of the window.
    for (int side : {0, 1}) {
        int cx = side ? 128 : 14;
        p.fillRect(cx, 50, 12, 134, {168, 64, 58, 255});
        for (int f = 0; f < 12; f += 4) p.fillRect(cx + f, 50, 1, 134, {140, 48, 44, 255});
    }
    p.fillRect(10, 46, 144, 4, {110, 80, 50, 255});  // curtain rod
    // A poster of an old home computer, and a clock.
    p.fillRect(170, 64, 70, 90, {246, 240, 226, 255});
    outline(p, 170, 64, 70, 90, shade(wall, 0.6f));
    bandedGradient(p, 174, 68, 62, 56, {40, 54, 110, 255}, {210, 96, 70, 255}, 5);
    p.fillRect(188, 90, 34, 24, {216, 206, 176, 255});
    p.fillRect(192, 94, 26, 14, {60, 120, 90, 255});
    p.fillRect(184, 114, 42, 6, {200, 190, 160, 255});
    pixelText(p, 177, 130, "8BIT", {40, 54, 110, 255}, 2);
    // The clock hangs low enough for December's lights to pass above it.
    disc(p, 215, 40, 13, shade(wall, 0.6f));
    disc(p, 215, 40, 11, {246, 240, 226, 255});
    p.fillRect(215, 31, 1, 10, kInk);
    p.fillRect(215, 40, 7, 1, kInk);
    // A bookshelf on the right, below the poster.
    shelfBoard(p, 176, 80, 214, {130, 88, 52, 255});
    const Rgba spines[] = {{180, 60, 50, 255}, {60, 100, 150, 255}, {200, 160, 60, 255}, {70, 130, 80, 255}};
    for (int i = 0, x = 182; x < 246; ++i) {
        int w = 5 + int(hashNoise(i, 1, 5) % 4), h = 16 + int(hashNoise(i, 2, 5) % 8);
        p.fillRect(x, 214 - h, w, h, spines[i % 4]);
        p.fillRect(x, 214 - h + 3, w, 1, shade(spines[i % 4], 1.3f));
        x += w + 1;
    }
    // A plant on the floor by the wall.
    p.fillRect(18, 296, 22, 26, {180, 96, 60, 255});
    p.fillRect(16, 294, 26, 4, {200, 112, 72, 255});
    for (int i = 0; i < 7; ++i) ellipse(p, 22 + int(hashNoise(i, 4, 9) % 14), 270 + int(hashNoise(i, 5, 9) % 22), 6, 9, {70, 140, 80, 255});
    // Skirting board and the wooden floor.
    p.fillRect(0, 322, W, 8, {236, 228, 210, 255});
    p.fillRect(0, 329, W, 1, shade(wall, 0.6f));
    planks(p, 0, 330, W, H - 330, floor, 14, false, 21);
    // A rug in front of the desk.
    ellipse(p, 135, 420, 110, 30, {120, 50, 60, 255});
    ellipse(p, 135, 420, 100, 25, {160, 70, 70, 255});
    ellipse(p, 135, 420, 70, 16, {200, 150, 90, 255});
    ellipse(p, 135, 420, 60, 12, {160, 70, 70, 255});
    return p;
}

// ---- the shed: dark boards, a small window, rough shelves, a dirt floor ----
Picture drawShed() {
    Picture p(W, H);
    planks(p, 0, 0, W, kShedFloor, {120, 78, 50, 255}, 18, true, 33);
    // Cross beams under the roof.
    p.fillRect(0, 0, W, 10, {70, 46, 30, 255});
    p.line(0, 10, 60, 0, {90, 60, 38, 255});
    p.line(W - 1, 10, W - 61, 0, {90, 60, 38, 255});
    window(p, 106, 16, 58, 34, {150, 110, 70, 255}, {150, 190, 220, 255}, {210, 230, 236, 255});
    // A bare bulb on a wire, and its glow.
    p.fillRect(60, 10, 1, 22, kInk);
    disc(p, 60, 36, 16, alpha({255, 230, 150, 255}, 40));
    disc(p, 60, 36, 4, {255, 236, 170, 255});
    const Rgba rough{160, 118, 74, 255};
    for (int top : kShedShelves) shelfBoard(p, 10, W - 20, top, rough);
    // Tools hanging between the shelves' places.
    p.fillRect(91, 110, 2, 30, {90, 90, 96, 255});     // a saw's blade
    p.fillRect(86, 106, 12, 8, {150, 60, 40, 255});
    p.fillRect(176, 200, 3, 26, {110, 80, 50, 255});   // a hammer
    p.fillRect(171, 198, 13, 6, {120, 120, 128, 255});
    p.fillRect(176, 290, 3, 30, {110, 80, 50, 255});   // a rake
    p.fillRect(168, 318, 19, 3, {120, 120, 128, 255});
    for (int t = 0; t < 5; ++t) p.fillRect(168 + t * 4, 321, 1, 5, {120, 120, 128, 255});
    // The floor: packed earth with a few stones, and a paint can in the corner.
    p.fillRect(0, kShedFloor, W, 4, {60, 40, 26, 255});
    bandedGradient(p, 0, kShedFloor + 4, W, H - kShedFloor - 4, {110, 92, 70, 255}, {80, 66, 52, 255}, 4);
    speckle(p, 0, kShedFloor + 4, W, H - kShedFloor - 4, {140, 120, 96, 255}, 0.05f, 35);
    speckle(p, 0, kShedFloor + 4, W, H - kShedFloor - 4, {60, 50, 40, 255}, 0.04f, 36);
    p.fillRect(244, 338, 16, 22, {70, 110, 160, 255});
    p.fillRect(244, 338, 16, 3, {150, 150, 160, 255});
    return p;
}

void fireEscape(Picture& p, int top) {
    const Rgba iron{52, 56, 66, 255};
    p.fillRect(12, top, W - 24, 4, iron);
    p.fillRect(12, top - 16, W - 24, 2, iron);
    for (int x = 12; x < W - 12; x += 8) p.fillRect(x, top - 16, 1, 16, iron);
    p.fillRect(12, top + 4, W - 24, 2, alpha(kInk, 80));
    for (int bx : {30, W - 32}) p.line(bx, top + 4, bx + (bx < W / 2 ? -16 : 16), top + 30, iron);
}

// ---- the alley: brick walls, a fire escape, the dumpster and wet asphalt ----
Picture drawAlley() {
    Picture p(W, H);
    bandedGradient(p, 0, 0, W, 40, {56, 60, 96, 255}, {120, 110, 130, 255}, 4);  // dusk above the roofs
    bricks(p, 0, 24, W, kAlleyGround - 24, {150, 74, 56, 255}, {96, 80, 74, 255}, 14, 6, 41);
    p.fillRect(0, 20, W, 6, {80, 70, 68, 255});  // the roof's edge
    // A back door with a lamp over it.
    p.fillRect(196, 226, 48, 126, {60, 66, 70, 255});
    outline(p, 196, 226, 48, 126, {40, 44, 48, 255});
    p.fillRect(236, 290, 4, 4, {200, 190, 120, 255});
    disc(p, 220, 214, 18, alpha({255, 220, 140, 255}, 40));
    p.fillRect(214, 208, 12, 6, {40, 40, 44, 255});
    p.fillRect(216, 214, 8, 2, {255, 226, 150, 255});
    // Drainpipe.
    p.fillRect(6, 26, 5, kAlleyGround - 26, {90, 96, 100, 255});
    p.fillRect(6, 26, 1, kAlleyGround - 26, {130, 136, 140, 255});
    for (int top : kAlleyLandings) fireEscape(p, top);
    p.fillRect(246, kAlleyLandings[0], 3, kAlleyLandings[1] - kAlleyLandings[0], {52, 56, 66, 255});  // ladder
    for (int y = kAlleyLandings[0] + 6; y < kAlleyLandings[1]; y += 8) p.fillRect(238, y, 11, 1, {52, 56, 66, 255});
    p.fillRect(238, kAlleyLandings[0], 2, kAlleyLandings[1] - kAlleyLandings[0], {52, 56, 66, 255});
    // The dumpster: its lid is the top row's shelf.
    const Rgba green{54, 110, 72, 255};
    int body = kDumpsterLid + 4;
    p.fillRect(22, kDumpsterLid, W - 44, 4, shade(green, 0.7f));
    p.fillRect(18, kDumpsterLid - 2, W - 36, 3, shade(green, 1.2f));
    p.fillRect(26, body, W - 52, kAlleyGround - body - 4, green);
    for (int x = 40; x < W - 40; x += 24) p.fillRect(x, body + 6, 3, kAlleyGround - body - 16, shade(green, 0.8f));
    p.fillRect(26, body, W - 52, 2, shade(green, 1.25f));
    pixelText(p, 104, body + 20, "WASTE", shade(green, 1.6f), 2);
    for (int wx : {40, W - 50}) {
        disc(p, wx + 5, kAlleyGround - 3, 5, {30, 30, 34, 255});
        disc(p, wx + 5, kAlleyGround - 3, 2, {90, 90, 96, 255});
    }
    // Bin bags beside it.
    ellipse(p, 14, kAlleyGround - 10, 12, 12, {40, 40, 46, 255});
    ellipse(p, 256, kAlleyGround - 8, 13, 10, {44, 44, 52, 255});
    p.fillRect(252, kAlleyGround - 20, 6, 3, {70, 70, 80, 255});
    // Asphalt with a puddle and a kerb.
    p.fillRect(0, kAlleyGround, W, 3, {110, 110, 110, 255});
    bandedGradient(p, 0, kAlleyGround + 3, W, H - kAlleyGround - 3, {70, 72, 78, 255}, {46, 48, 54, 255}, 4);
    speckle(p, 0, kAlleyGround + 3, W, H - kAlleyGround - 3, {96, 98, 104, 255}, 0.05f, 43);
    ellipse(p, 70, 430, 40, 8, {80, 96, 120, 255});
    ellipse(p, 70, 430, 30, 5, {110, 130, 160, 255});
    return p;
}

// ---- the PC shop: a sign, wall shelves of stock, the glass counter ----
Picture drawShop() {
    Picture p(W, H);
    const Rgba wall{70, 130, 132, 255};
    p.fillRect(0, 0, W, H, shade(wall, 0.6f));  // behind the counter's ends
    p.fillRect(0, 0, W, kCounterTop, wall);
    for (int y = 0; y < kCounterTop; y += 10) p.fillRect(0, y, W, 1, shade(wall, 0.92f));
    // The shop's sign, with an open sign beside it.
    // Both stay below the picture's top rows, which a tall top bar may hide.
    p.fillRect(40, 8, 150, 24, {36, 36, 48, 255});
    outline(p, 40, 8, 150, 24, {236, 170, 64, 255});
    int signW = pixelTextWidth("PC SHOP", 3);
    pixelText(p, 115 - signW / 2, 13, "PC SHOP", {246, 200, 90, 255}, 3);
    p.fillRect(198, 11, 50, 18, {40, 20, 30, 255});
    pixelText(p, 203, 15, "OPEN", {255, 90, 120, 255}, 2);
    const Rgba metal{180, 184, 190, 255};
    for (int top : kShopShelves) {
        p.fillRect(10, top, W - 20, 5, metal);
        p.fillRect(10, top, W - 20, 1, {230, 232, 236, 255});
        p.fillRect(10, top + 5, W - 20, 3, alpha(kInk, 60));
        for (int x : {14, W / 2 - 1, W - 16}) p.fillRect(x, top - 42, 2, 47, shade(metal, 0.8f));
    }
    // The counter: a wooden top where the back row stands, a panelled front
    // and a step before it for the front row.
    const Rgba wood{120, 80, 50, 255};
    p.fillRect(6, kCounterTop, W - 12, 6, shade(wood, 1.15f));
    p.fillRect(6, kCounterTop + 6, W - 12, 2, shade(wood, 0.6f));
    p.fillRect(10, kCounterTop + 8, W - 20, kCounterStep - kCounterTop - 8, wood);
    for (int x = 40; x < W - 20; x += 64) p.fillRect(x, kCounterTop + 40, 2, kCounterStep - kCounterTop - 52, shade(wood, 0.8f));
    p.fillRect(4, kCounterStep, W - 8, 6, shade(wood, 1.25f));
    p.fillRect(4, kCounterStep + 6, W - 8, 4, shade(wood, 0.7f));
    // A till on the counter's left end.
    p.fillRect(12, kCounterTop - 18, 26, 18, {60, 60, 70, 255});
    p.fillRect(15, kCounterTop - 26, 20, 9, {40, 40, 48, 255});
    p.fillRect(17, kCounterTop - 24, 16, 5, {110, 200, 120, 255});
    checker(p, 0, kCounterStep + 10, W, H - kCounterStep - 10, {210, 206, 196, 255}, {150, 146, 140, 255}, 10);
    return p;
}

// ---- outside: sky, hills, the house and shed, the street ----
Picture drawOutside() {
    Picture p(W, H);
    bandedGradient(p, 0, 0, W, 220, {108, 160, 220, 255}, {200, 226, 240, 255}, 6);
    for (auto [cx, cy] : {std::pair{60, 50}, std::pair{190, 80}}) {
        ellipse(p, cx, cy, 26, 9, {250, 250, 252, 255});
        ellipse(p, cx + 14, cy - 6, 16, 9, {250, 250, 252, 255});
    }
    disc(p, 226, 36, 16, {255, 232, 150, 255});
    p.fillRect(0, 220, W, 110, {118, 140, 100, 255});  // fields far off
    ellipse(p, 60, 240, 120, 50, {120, 150, 150, 255});
    ellipse(p, 220, 250, 110, 40, {106, 138, 140, 255});
    // The house.
    const Rgba brick{176, 96, 72, 255};
    bricks(p, 20, 180, 140, 150, brick, {150, 130, 120, 255}, 12, 5, 51);
    for (int i = 0; i < 36; ++i) p.fillRect(12 + i * 2, 180 - i, 156 - i * 4, 1, {90, 60, 60, 255});
    p.fillRect(116, 130, 14, 30, {120, 70, 60, 255});  // chimney
    window(p, 36, 206, 36, 34, {240, 236, 226, 255}, {255, 226, 150, 255}, {250, 200, 120, 255});
    window(p, 108, 206, 36, 34, {240, 236, 226, 255}, {140, 180, 220, 255}, {200, 220, 236, 255});
    p.fillRect(76, 262, 28, 68, {90, 56, 40, 255});
    outline(p, 76, 262, 28, 68, {60, 36, 26, 255});
    p.fillRect(98, 296, 3, 3, {230, 200, 100, 255});
    // The shed in the garden.
    planks(p, 186, 262, 64, 68, {130, 86, 54, 255}, 8, true, 53);
    for (int i = 0; i < 16; ++i) p.fillRect(180 + i * 2, 262 - i, 76 - i * 4, 1, {70, 50, 40, 255});
    p.fillRect(208, 290, 20, 40, {96, 62, 40, 255});
    // Ground under the tinted grass strip, then pavement and road.
    p.fillRect(0, 330, W, 30, {96, 120, 70, 255});
    p.fillRect(0, 360, W, 20, {176, 172, 164, 255});
    for (int x = 0; x < W; x += 20) p.fillRect(x, 360, 1, 20, {140, 136, 130, 255});
    p.fillRect(0, 380, W, 4, {120, 118, 114, 255});
    p.fillRect(0, 384, W, H - 384, {64, 66, 72, 255});
    for (int x = 10; x < W; x += 50) p.fillRect(x, 424, 26, 4, {230, 224, 200, 255});
    speckle(p, 0, 384, W, H - 384, {84, 86, 92, 255}, 0.05f, 55);
    // A parked car.
    p.fillRect(150, 440, 96, 18, {180, 40, 40, 255});
    p.fillRect(166, 426, 60, 16, {170, 36, 36, 255});
    p.fillRect(172, 429, 22, 10, {170, 210, 230, 255});
    p.fillRect(198, 429, 22, 10, {170, 210, 230, 255});
    for (int wx : {170, 226}) {
        disc(p, wx, 458, 8, {28, 28, 30, 255});
        disc(p, wx, 458, 3, {150, 150, 156, 255});
    }
    return p;
}

// ---- the benchmark hall: banner, scoreboard, stage, tables, seats ----
Picture drawHall() {
    Picture p(W, H);
    bandedGradient(p, 0, 0, W, kStageTop + 24, {30, 30, 54, 255}, {60, 52, 90, 255}, 5);
    // Spotlight beams from the ceiling.
    for (int sx : {40, 135, 230}) {
        for (int y = 0; y < kStageTop; ++y) {
            int half = 4 + y / 5;
            p.fillRect(sx - half, y, 2 * half, 1, alpha({255, 240, 200, 255}, 22));
        }
        p.fillRect(sx - 6, 0, 12, 6, {90, 90, 100, 255});
    }
    // Banner and scoreboard; the board's lines are lit by the hall's own display.
    p.fillRect(30, 8, 210, 22, {150, 40, 50, 255});
    p.fillRect(30, 28, 210, 3, {110, 26, 36, 255});
    int bannerW = pixelTextWidth("BENCHMARK", 3);
    pixelText(p, 135 - bannerW / 2, 12, "BENCHMARK", {250, 220, 120, 255}, 3);
    p.fillRect(18, 34, W - 36, 64, {18, 18, 24, 255});
    outline(p, 18, 34, W - 36, 64, {120, 120, 130, 255});
    for (int x : {18, W - 20}) p.fillRect(x + 1, 98, 2, kStageTop - 98, {70, 70, 80, 255});
    // The stage: the back row stands on it.
    const Rgba stage{120, 70, 50, 255};
    p.fillRect(0, kStageTop, W, 3, shade(stage, 1.3f));
    p.fillRect(0, kStageTop + 3, W, 24, stage);
    for (int x = 0; x < W; x += 30) p.fillRect(x, kStageTop + 3, 1, 24, shade(stage, 0.7f));
    // The polished floor, with the tables of the front row.
    bandedGradient(p, 0, kStageTop + 27, W, H - kStageTop - 27, {150, 110, 76, 255}, {110, 76, 52, 255}, 5);
    for (int y = kStageTop + 40; y < H; y += 16) p.fillRect(0, y, W, 1, {100, 70, 48, 255});
    for (int cx : kItemColumns) {
        // The player's entry stands on the last table, dressed in gold.
        const bool entry = cx == kItemColumns[2];
        const Rgba apron = entry ? Rgba{222, 170, 60, 255} : Rgba{40, 60, 120, 255};
        p.fillRect(cx - 28, kHallTables, 56, 5, {210, 210, 216, 255});
        p.fillRect(cx - 28, kHallTables + 5, 56, 12, apron);
        p.fillRect(cx - 28, kHallTables + 5, 56, 2, shade(apron, 1.25f));
        p.fillRect(cx - 24, kHallTables + 17, 3, 26, {60, 60, 66, 255});
        p.fillRect(cx + 21, kHallTables + 17, 3, 26, {60, 60, 66, 255});
        ellipse(p, cx, kHallTables + 46, 30, 4, alpha(kInk, 70));
    }
    // The audience's seats, seen from behind.
    for (int row = 0; row < 2; ++row)
        for (int x = 4 + row * 12; x < W; x += 26) {
            int y = 380 + row * 44;
            p.fillRect(x, y, 20, 26, {150, 36, 44, 255});
            p.fillRect(x, y, 20, 3, {190, 60, 70, 255});
            p.fillRect(x + 2, y + 26, 16, 6, {90, 20, 26, 255});
        }
    return p;
}

}  // namespace

eng::PicturePtr roomBackground() {
    static const eng::PicturePtr p = share(drawRoom());
    return p;
}

eng::PicturePtr shedBackground() {
    static const eng::PicturePtr p = share(drawShed());
    return p;
}

eng::PicturePtr alleyBackground() {
    static const eng::PicturePtr p = share(drawAlley());
    return p;
}

eng::PicturePtr pcShopBackground() {
    static const eng::PicturePtr p = share(drawShop());
    return p;
}

eng::PicturePtr outsideBackground() {
    static const eng::PicturePtr p = share(drawOutside());
    return p;
}

eng::PicturePtr benchmarkHallBackground() {
    static const eng::PicturePtr p = share(drawHall());
    return p;
}

void paintEveryPlace() {
    for (auto background : {roomBackground, shedBackground, alleyBackground, pcShopBackground, outsideBackground,
                            benchmarkHallBackground})
        background();
}

}  // namespace bb::art
