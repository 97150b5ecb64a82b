// The compositor's geometry, with tables of rectangles and an output that
// only records what it is asked: what is covered is left out, a frame that
// keeps its pixels is drawn again only where it changed, translucent drawings
// over known parts are folded into opaque fills or textures drawn once, and
// those textures stay within their budget and go with what they were made of.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/render/compositor.h"
#include "platform/render/picture_shape.h"

namespace {

using eng::Drawing;
using eng::PixelRect;
using eng::Rgba;

constexpr Rgba kBackdrop{20, 20, 20, 255};
constexpr PixelRect kOutput{0, 0, 200, 400};

// Textures of the output: the first few are pictures the test hands in, the
// rest are those the compositor has drawn once.
std::array<char, 64> textureSlots;
void* picture(int i) { return &textureSlots[size_t(i)]; }
constexpr int kFirstDrawn = 16;

std::string hex(Rgba c) {
    char text[10];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return text;
}

std::string rectText(const PixelRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// Records what it is asked; blends as a software renderer would, when asked to know blends.
class RecordingOutput : public eng::CompositorOutput {
public:
    bool knowsBlends = true;
    std::vector<std::string> drawnOnce;
    std::set<void*> alive;
    std::vector<void*> destroyed;

    std::optional<Rgba> blendedOnto(Rgba under, Rgba fill) override {
        if (!knowsBlends) return std::nullopt;
        auto mix = [&](uint8_t u, uint8_t f) { return uint8_t((f * fill.a + u * (255 - fill.a)) / 255); };
        return Rgba{mix(under.r, fill.r), mix(under.g, fill.g), mix(under.b, fill.b), 255};
    }
    void* drawnOnto(const Drawing& d, const PixelRect& region, const eng::Under& under) override {
        void* made = picture(kFirstDrawn + next_++);
        std::string line = nameOf(made) + " of " + rectText(region) + " over " +
                           (under.picture ? nameOf(under.picture) : hex(under.colour)) + " with " +
                           (d.texture ? nameOf(d.texture) : hex(d.color));
        for (const PixelRect& p : d.parts) line += " in " + rectText(p);
        drawnOnce.push_back(line);
        alive.insert(made);
        return made;
    }
    void destroyDrawn(void* texture) override {
        alive.erase(texture);
        destroyed.push_back(texture);
    }
    static std::string nameOf(void* texture) {
        const auto i = static_cast<char*>(texture) - textureSlots.data();
        return i >= kFirstDrawn ? "drawn" + std::to_string(i - kFirstDrawn) : "picture" + std::to_string(i);
    }

private:
    int next_ = 0;
};

Drawing fill(PixelRect r, Rgba c) {
    Drawing d;
    d.fills = {r};
    d.color = c;
    return d;
}

// A texture copied 1:1; blended unless `opaque`.
Drawing copy(int texture, PixelRect to, bool opaque = false, Rgba tint = {255, 255, 255, 255}) {
    Drawing d;
    d.texture = picture(texture);
    d.textureWidth = to.w;
    d.textureHeight = to.h;
    d.to = to;
    d.blended = !opaque;
    d.color = tint;
    return d;
}

Drawing clippedTo(Drawing d, PixelRect clip) {
    d.clip = clip;
    return d;
}

// One line per drawing: what it draws, where, and its clip.
std::vector<std::string> described(const std::vector<Drawing>& drawings) {
    std::vector<std::string> out;
    for (const Drawing& d : drawings) {
        std::string line;
        if (d.texture) {
            line = (d.blended ? "blend " : "copy ") + RecordingOutput::nameOf(d.texture) + " " + rectText(d.to);
        } else {
            line = "fill " + hex(d.color);
            for (const PixelRect& r : d.fills) line += " " + rectText(r);
        }
        if (d.clip) line += " in " + rectText(*d.clip);
        out.push_back(line);
    }
    return out;
}

struct Composed {
    std::vector<std::string> drawings;
    std::string changed;
};

Composed compose(eng::Compositor& compositor, const std::vector<Drawing>& frame) {
    compositor.begin(kBackdrop, kOutput);
    for (const Drawing& d : frame) compositor.add(d);
    const eng::ComposedFrame composed = compositor.finish();
    return {described(composed.drawings), rectText(composed.changed)};
}

constexpr eng::OutputKind kSoftware{true, true};
constexpr eng::OutputKind kGpu{false, false};

std::vector<PixelRect> parts(PixelRect r, std::vector<PixelRect> covers) {
    std::vector<PixelRect> out;
    eng::Compositor::uncoveredParts(r, covers, out);
    return out;
}

int area(const std::vector<PixelRect>& rs) {
    int a = 0;
    for (const PixelRect& r : rs) a += r.w * r.h;
    return a;
}

TEST(Compositor_Uncovered, ARectangleLessItsCoversTilesWhatIsLeft) {
    EXPECT_EQ(area(parts({0, 0, 100, 50}, {})), 5000);
    EXPECT_EQ(area(parts({0, 0, 100, 50}, {{-10, -10, 200, 200}})), 0);
    EXPECT_EQ(area(parts({0, 0, 100, 50}, {{200, 0, 10, 10}})), 5000);
    // A hole in the middle leaves a frame of four bands.
    const auto frame = parts({0, 0, 100, 50}, {{10, 10, 80, 30}});
    EXPECT_EQ(frame.size(), 4u);
    EXPECT_EQ(area(frame), 5000 - 2400);
    // Overlapping covers take their overlap away once.
    EXPECT_EQ(area(parts({0, 0, 100, 50}, {{0, 0, 60, 50}, {40, 0, 60, 25}})), 40 * 25);
}

// Pictures given as rows of '#' (solid), '+' (see-through) and '.' (clear).
struct ShapeCase {
    std::vector<std::string> rows;
    int scale;  // the picture drawn this many times larger, as sprites are
    int64_t solid, seeThrough;
    bool split;
};

eng::PictureShape shapeOfRows(const std::vector<std::string>& rows, int scale) {
    const int w = int(rows[0].size()) * scale, h = int(rows.size()) * scale;
    std::vector<uint32_t> argb(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = rows[size_t(y / scale)][size_t(x / scale)];
            argb[size_t(y) * size_t(w) + size_t(x)] = (c == '#' ? 255u : c == '+' ? 128u : 0u) << 24 | 0x405060u;
        }
    return eng::shapeOf(argb.data(), w, h);
}

int64_t area64(const std::vector<PixelRect>& rs) {
    int64_t a = 0;
    for (const PixelRect& r : rs) a += int64_t(r.w) * r.h;
    return a;
}

TEST(Compositor_PictureShape, SolidBodiesAreCopiedEdgesBlendedAndClearPartsLeftOut) {
    const std::vector<ShapeCase> cases = {
        {{"####", "####"}, 16, 64 * 32, 0, false},
        {{"....", "...."}, 16, 0, 0, true},  // nothing to draw at all
        {{".##.", "+##+", ".##."}, 16, 32 * 48, 2 * 16 * 16, true},
        {{"+#+#+", "#+#+#"}, 8, 0, 40 * 16, false},  // solid runs too narrow to copy apart
        {{"###.###"}, 16, 2 * 48 * 16, 0, true},
        {{"#+#+#+#+"}, 1, 0, 8, false},  // a part would cost more than the blend it saves
    };
    for (const ShapeCase& c : cases) {
        const eng::PictureShape shape = shapeOfRows(c.rows, c.scale);
        EXPECT_EQ(area64(shape.solid), c.solid) << c.rows[0];
        EXPECT_EQ(area64(shape.seeThrough), c.seeThrough) << c.rows[0];
        EXPECT_EQ(shape.split, c.split) << c.rows[0];
    }
    EXPECT_TRUE(shapeOfRows({"##", "##"}, 4).opaque);
    EXPECT_FALSE(shapeOfRows({"##", "#+"}, 4).opaque);
}

struct FrameCase {
    std::string what;
    std::vector<Drawing> frame;
    std::vector<std::string> drawn;
};

// One frame on an output whose blends are unknown to the compositor and whose
// textures are dear, so that only covering changes what is drawn.
TEST(Compositor_Frame, WhatLaterOpaqueDrawingsCoverIsLeftOut) {
    const Rgba grey{90, 90, 90, 255}, shade{0, 0, 0, 128};
    const std::vector<FrameCase> cases = {
        {"nothing but the clear", {}, {"fill 141414ff 0,0 200x400"}},
        {"an opaque card takes its place out of the clear",
         {fill({0, 100, 200, 100}, grey)},
         {"fill 141414ff 0,0 200x100 0,200 200x200", "fill 5a5a5aff 0,100 200x100"}},
        {"a small fill hides nothing",
         {fill({10, 10, 20, 20}, grey)},
         {"fill 141414ff 0,0 200x400", "fill 5a5a5aff 10,10 20x20"}},
        {"a shade under an opaque picture is drawn only beside it",
         {fill({0, 0, 200, 200}, shade), copy(1, {0, 0, 100, 200}, true)},
         {"fill 141414ff 0,200 200x200 100,0 100x200", "fill 00000080 100,0 100x200",
          "copy picture1 0,0 100x200"}},
        {"a picture hidden whole by an opaque picture is left out",
         {copy(1, {20, 20, 80, 80}), copy(2, {0, 0, 200, 200}, true)},
         {"fill 141414ff 0,200 200x200", "copy picture2 0,0 200x200"}},
        {"a clipped cover hides only what shows of it",
         {fill({0, 0, 200, 200}, shade), clippedTo(copy(1, {0, 0, 200, 400}, true), {0, 0, 200, 100})},
         {"fill 141414ff 0,100 200x300", "fill 00000080 0,100 200x100", "copy picture1 0,0 200x400 in 0,0 200x100"}},
    };
    for (const FrameCase& c : cases) {
        RecordingOutput output;
        output.knowsBlends = false;
        eng::Compositor compositor(output, kGpu);
        const Composed composed = compose(compositor, c.frame);
        EXPECT_EQ(composed.drawings, c.drawn) << c.what;
        EXPECT_EQ(composed.changed, "0,0 200x400") << c.what;
        EXPECT_TRUE(output.drawnOnce.empty()) << c.what;
    }
}

struct ChangeCase {
    std::string what;
    std::vector<Drawing> before, now;
    std::string changed;
    std::vector<std::string> drawn;
};

// An output that keeps its pixels draws the second frame only where it differs
// from the first: the drawings that differ, before and now, bound the area.
TEST(Compositor_Frame, AKeptOutputIsDrawnAgainOnlyWhereTheFrameChanged) {
    const Rgba grey{90, 90, 90, 255}, red{200, 0, 0, 255};
    const Drawing card = fill({0, 100, 200, 100}, grey);
    const std::vector<ChangeCase> cases = {
        {"nothing changed", {card}, {card}, "0,0 0x0", {}},
        {"a fill moved", {card, fill({10, 10, 20, 20}, red)}, {card, fill({50, 30, 20, 20}, red)}, "10,10 60x40",
         {"fill 141414ff 10,10 60x40 in 10,10 60x40", "fill c80000ff 50,30 20x20 in 10,10 60x40"}},
        {"a fill's colour", {card, fill({10, 300, 40, 40}, red)}, {card, fill({10, 300, 40, 40}, grey)},
         "10,300 40x40", {"fill 141414ff 10,300 40x40 in 10,300 40x40", "fill 5a5a5aff 10,300 40x40 in 10,300 40x40"}},
        {"a drawing gone", {card, fill({10, 300, 40, 40}, red)}, {card}, "10,300 40x40",
         {"fill 141414ff 10,300 40x40 in 10,300 40x40"}},
        {"a drawing added over a card", {card}, {card, copy(1, {20, 120, 64, 64}, true)}, "20,120 64x64",
         {"copy picture1 20,120 64x64 in 20,120 64x64"}},
    };
    for (const ChangeCase& c : cases) {
        RecordingOutput output;
        output.knowsBlends = false;
        eng::Compositor compositor(output, {true, false});
        compose(compositor, c.before);
        const Composed composed = compose(compositor, c.now);
        EXPECT_EQ(composed.changed, c.changed) << c.what;
        EXPECT_EQ(composed.drawings, c.drawn) << c.what;
    }
}

// A texture copied 1:1 and covered in part by later opaque drawings is
// copied only where it shows, when each piece leaves enough out; a stretched
// or turned one is copied whole.
TEST(Compositor_Frame, ACoveredPictureIsCopiedOnlyWhereItShows) {
    const Rgba grey{90, 90, 90, 255};
    struct Case {
        std::string what;
        Drawing picture;
        std::vector<std::string> parts;
    };
    Drawing stretched = copy(1, {0, 0, 200, 400}, true);
    stretched.textureWidth = 100;
    Drawing turned = copy(1, {0, 0, 200, 400}, true);
    turned.degrees = 90;
    const std::vector<Case> cases = {
        {"a background under a card", copy(1, {0, 0, 200, 400}, true), {"0,0 200x100", "0,300 200x100"}},
        {"a see-through picture under a card", copy(1, {0, 0, 200, 400}), {"0,0 200x100", "0,300 200x100"}},
        {"a stretched background", stretched, {}},
        {"a turned background", turned, {}},
    };
    for (const Case& c : cases) {
        RecordingOutput output;
        output.knowsBlends = false;
        eng::Compositor compositor(output, kGpu);
        compositor.begin(kBackdrop, kOutput);
        compositor.add(c.picture);
        compositor.add(fill({0, 100, 200, 200}, grey));
        const eng::ComposedFrame composed = compositor.finish();
        auto picture = std::find_if(composed.drawings.begin(), composed.drawings.end(),
                                    [](const Drawing& d) { return d.texture != nullptr; });
        ASSERT_NE(picture, composed.drawings.end()) << c.what;
        std::vector<std::string> parts;
        for (const PixelRect& r : picture->parts) parts.push_back(rectText(r));
        EXPECT_EQ(parts, c.parts) << c.what;
    }
    // A small bite out of a large picture is not worth a piece of its own.
    RecordingOutput output;
    eng::Compositor compositor(output, kGpu);
    compositor.begin(kBackdrop, kOutput);
    compositor.add(copy(1, {0, 0, 200, 400}, true));
    compositor.add(fill({10, 10, 64, 64}, grey));
    EXPECT_TRUE(compositor.finish().drawings[0].parts.empty());
    EXPECT_EQ(compositor.lastWork().copied, 200 * 400);
}

// On an output that writes a row fastest from four pixels on and sixteen at
// a time, an opaque picture's pieces that show and what is drawn once over a
// card are widened to such rows where what lies there allows it; a fill's own
// edge stays where it is.
TEST(Compositor_Frame, OpaqueRowsAreWidenedToTheRowsAnOutputWritesFastest) {
    const Rgba grey{90, 90, 90, 255}, white{255, 255, 255, 255};
    const std::vector<Drawing> frame = {copy(1, {0, 0, 200, 400}, true), fill({13, 100, 150, 200}, grey),
                                        copy(2, {30, 120, 50, 20}, false, white)};
    struct Case {
        std::string what;
        eng::OutputKind kind;
        std::vector<std::string> parts, drawn, made;
    };
    const std::vector<Case> cases = {
        {"rows as they fall",
         kSoftware,
         {"0,0 200x100", "0,300 200x100", "0,100 13x200", "163,100 37x200"},
         {"copy picture1 0,0 200x400", "fill 5a5a5aff 13,100 150x200", "copy drawn0 30,120 50x20"},
         {"drawn0 of 30,120 50x20 over 5a5a5aff with picture2"}},
        {"aligned rows",
         {true, true, true},
         {"0,0 200x100", "0,300 200x100", "0,100 16x200", "152,100 48x200"},
         {"copy picture1 0,0 200x400", "fill 5a5a5aff 13,100 150x200", "copy drawn0 28,120 64x20"},
         {"drawn0 of 28,120 64x20 over 5a5a5aff with picture2"}},
    };
    for (const Case& c : cases) {
        RecordingOutput output;
        eng::Compositor compositor(output, c.kind);
        compositor.begin(kBackdrop, kOutput);
        for (const Drawing& d : frame) compositor.add(d);
        const eng::ComposedFrame composed = compositor.finish();
        EXPECT_EQ(described(composed.drawings), c.drawn) << c.what;
        EXPECT_EQ(output.drawnOnce, c.made) << c.what;
        ASSERT_FALSE(composed.drawings.empty()) << c.what;
        std::vector<std::string> parts;
        for (const PixelRect& r : composed.drawings.front().parts) parts.push_back(rectText(r));
        EXPECT_EQ(parts, c.parts) << c.what;
    }
}

// Whatever touched the output in between, or a frame not begun from a clear,
// makes the next frame whole again.
TEST(Compositor_Frame, AnOutputTouchedOrATextureGoneIsDrawnWhole) {
    RecordingOutput output;
    output.knowsBlends = false;
    eng::Compositor compositor(output, {true, false});
    const std::vector<Drawing> frame = {copy(1, {0, 0, 200, 100}, true)};
    compose(compositor, frame);
    EXPECT_EQ(compose(compositor, frame).changed, "0,0 0x0");
    compositor.outputTouched();
    EXPECT_EQ(compose(compositor, frame).changed, "0,0 200x400");
    compositor.textureGone(picture(2));
    EXPECT_EQ(compose(compositor, frame).changed, "0,0 0x0") << "a texture the frame did not draw";
    compositor.textureGone(picture(1));
    EXPECT_EQ(compose(compositor, frame).changed, "0,0 200x400") << "its address may be a new texture's";
    compositor.begin(std::nullopt, kOutput);
    compositor.add(frame[0]);
    compositor.finish();
    EXPECT_EQ(compose(compositor, frame).changed, "0,0 200x400") << "after a frame drawn over what was there";
}

// On a software output a translucent fill over one colour becomes an opaque
// fill of the blend, and a label over a known colour or picture is drawn once
// into a texture that later frames copy.
TEST(Compositor_Fold, TranslucentDrawingsOverKnownPartsAreDrawnOnce) {
    const Rgba grey{90, 90, 90, 255}, shade{0, 0, 0, 128}, white{255, 255, 255, 255};
    const std::vector<FrameCase> cases = {
        {"a shade over the clear is its blend",
         {fill({0, 0, 200, 100}, shade)},
         {"fill 141414ff 0,100 200x300", "fill 090909ff 0,0 200x100"}},
        {"a label over a card is drawn once with the card",
         {fill({0, 100, 200, 100}, grey), copy(1, {10, 110, 60, 30}, false, white)},
         {"fill 141414ff 0,0 200x100 0,200 200x200", "fill 5a5a5aff 0,100 200x100", "copy drawn0 10,110 60x30"}},
        {"a label over a picture is drawn once with the picture",
         {copy(1, {0, 0, 200, 200}, true), copy(2, {20, 20, 100, 40})},
         {"fill 141414ff 0,200 200x200", "copy picture1 0,0 200x200", "copy drawn0 20,20 100x40"}},
        {"a label over a stretched picture is blended every frame",
         {[] {
              Drawing d = copy(1, {0, 0, 200, 200}, true);
              d.textureWidth = 100;
              return d;
          }(),
          copy(2, {20, 20, 100, 40})},
         {"fill 141414ff 0,200 200x200", "copy picture1 0,0 200x200", "blend picture2 20,20 100x40"}},
    };
    for (const FrameCase& c : cases) {
        RecordingOutput output;
        eng::Compositor compositor(output, kSoftware);
        EXPECT_EQ(compose(compositor, c.frame).drawings, c.drawn) << c.what;
        compositor.outputTouched();
        const size_t made = output.drawnOnce.size();
        EXPECT_EQ(compose(compositor, c.frame).drawings, c.drawn) << c.what << ", the second time";
        EXPECT_EQ(output.drawnOnce.size(), made) << c.what << ": the second frame copies what the first made";
    }
}

// A busy frame splits what is known under it into many pieces: the pieces
// kept are the largest, so the labels of a card drawn last are still drawn
// once with it rather than blended every frame.
TEST(Compositor_Fold, TheLabelsOfACardDrawnLastInABusyFrameAreDrawnOnce) {
    const Rgba white{255, 255, 255, 255};
    const PixelRect output{0, 0, 800, 800};
    // Under the card nothing is known; above it two hundred small opaque
    // tiles are each known, more than the compositor keeps.
    Drawing turned = copy(4, {0, 400, 800, 400}, true);
    turned.degrees = 90;
    RecordingOutput recording;
    eng::Compositor compositor(recording, kSoftware);
    compositor.begin(kBackdrop, output);
    compositor.add(turned);
    for (int i = 0; i < 200; ++i)
        compositor.add(fill({(i % 20) * 40, (i / 20) * 40, 32, 32}, {uint8_t(i), 90, 90, 255}));
    compositor.add(fill({0, 400, 800, 400}, {90, 90, 90, 255}));
    compositor.add(copy(3, {20, 450, 100, 30}, false, white));
    const std::vector<std::string> drawn = described(compositor.finish().drawings);
    EXPECT_EQ(drawn.back(), "copy drawn0 20,450 100x30");
    EXPECT_EQ(recording.drawnOnce, (std::vector<std::string>{"drawn0 of 20,450 100x30 over 5a5a5aff with picture3"}));
}

// A label over the seam of two known parts (a bar and the shadow picture
// under it) is drawn once over what both show: the bar's colour with the
// picture copied over it where the picture shows, itself drawn once.
TEST(Compositor_Fold, ALabelOverTheSeamOfABarAndItsShadowIsDrawnOnceOverBoth) {
    const Rgba grey{90, 90, 90, 255}, white{255, 255, 255, 255};
    const std::vector<Drawing> frame = {fill({0, 0, 200, 100}, grey), copy(1, {0, 100, 200, 30}, true),
                                        copy(2, {50, 80, 60, 40}, false, white)};
    RecordingOutput output;
    eng::Compositor compositor(output, kSoftware);
    const std::vector<std::string> drawn = {"fill 141414ff 0,130 200x270", "fill 5a5a5aff 0,0 200x100",
                                            "copy picture1 0,100 200x30", "copy drawn1 50,80 60x40"};
    EXPECT_EQ(compose(compositor, frame).drawings, drawn);
    const std::vector<std::string> made = {"drawn0 of 50,80 60x40 over 5a5a5aff with picture1 in 50,100 60x20",
                                           "drawn1 of 50,80 60x40 over drawn0 with picture2"};
    EXPECT_EQ(output.drawnOnce, made);
    compositor.outputTouched();
    EXPECT_EQ(compose(compositor, frame).drawings, drawn) << "the second time";
    EXPECT_EQ(output.drawnOnce, made) << "the second frame copies what the first made";
    // Over two pictures the second is copied over the first where it shows.
    RecordingOutput two;
    eng::Compositor overTwo(two, kSoftware);
    EXPECT_EQ(compose(overTwo, {copy(1, {0, 0, 200, 100}, true), copy(3, {0, 100, 200, 30}, true),
                                copy(2, {50, 80, 60, 40}, false, white)})
                  .drawings.back(),
              "copy drawn1 50,80 60x40");
    EXPECT_EQ(two.drawnOnce, (std::vector<std::string>{"drawn0 of 50,80 60x40 over picture1 with picture3 in 50,100 60x20",
                                                        "drawn1 of 50,80 60x40 over drawn0 with picture2"}));
}

// A texture is drawn without the drawing's clip and copied within it: one
// drawn over all of a button made before keeps to its clip, so that what is
// folded later beside the clip is drawn over what the output shows there.
TEST(Compositor_Fold, WhatIsDrawnOnceKeepsToTheDrawingsClip) {
    const Rgba grey{90, 90, 90, 255}, white{255, 255, 255, 255};
    RecordingOutput output;
    eng::Compositor compositor(output, kSoftware);
    const Composed composed =
        compose(compositor, {fill({0, 100, 200, 200}, grey), copy(1, {10, 110, 100, 60}, false, white),
                             clippedTo(copy(2, {10, 110, 100, 60}, false, white), {10, 110, 100, 20}),
                             copy(3, {10, 140, 40, 20}, false, white)});
    EXPECT_EQ(output.drawnOnce, (std::vector<std::string>{"drawn0 of 10,110 100x60 over 5a5a5aff with picture1",
                                                          "drawn1 of 10,110 100x20 over drawn0 with picture2",
                                                          "drawn2 of 10,130 100x40 over drawn0 with picture3"}));
    EXPECT_EQ(composed.drawings.back(), "copy drawn2 10,130 100x40");
}

// A GPU pays for every texture it draws into: a drawing is drawn once only
// when the frame before had it too, and its blends are never guessed.
TEST(Compositor_Fold, ADearOutputDrawsOnceOnlyWhatTheFrameBeforeHad) {
    const Rgba grey{90, 90, 90, 255}, white{255, 255, 255, 255};
    const std::vector<Drawing> frame = {fill({0, 100, 200, 100}, grey), copy(1, {10, 110, 60, 30}, false, white),
                                        fill({0, 300, 200, 50}, {0, 0, 0, 128})};
    RecordingOutput output;
    output.knowsBlends = false;
    eng::Compositor compositor(output, kGpu);
    const Composed first = compose(compositor, frame);
    EXPECT_EQ(first.drawings.back(), "fill 00000080 0,300 200x50");
    EXPECT_EQ(first.drawings[2], "blend picture1 10,110 60x30");
    EXPECT_TRUE(output.drawnOnce.empty());
    compose(compositor, frame);
    EXPECT_EQ(output.drawnOnce,
              (std::vector<std::string>{"drawn0 of 10,110 60x30 over 5a5a5aff with picture1",
                                        "drawn1 of 0,300 200x50 over 141414ff with 00000080"}));
    EXPECT_EQ(compositor.blendedOnceArea(), 60 * 30 + 200 * 50);
}

// Textures drawn once go with the picture they were drawn from (and what was
// drawn from them), grow old unused, and stay within one and a half outputs.
TEST(Compositor_Fold, TexturesDrawnOnceFollowWhatTheyWereMadeOfAndKeepToABudget) {
    const Rgba white{255, 255, 255, 255};
    RecordingOutput output;
    eng::Compositor compositor(output, kSoftware);
    // A label over a picture, and a second label over the texture made of the
    // first: small, so drawn with all of it.
    compose(compositor, {copy(1, {0, 0, 200, 200}, true), copy(2, {0, 0, 180, 180}, false, white),
                         copy(3, {10, 10, 60, 30}, false, white)});
    ASSERT_EQ(output.drawnOnce, (std::vector<std::string>{"drawn0 of 0,0 180x180 over picture1 with picture2",
                                                          "drawn1 of 0,0 180x180 over drawn0 with picture3"}));
    compositor.textureGone(picture(1));
    EXPECT_EQ(output.destroyed.size(), 2u);
    EXPECT_TRUE(output.alive.empty());
    EXPECT_EQ(compositor.blendedOnceArea(), 0);

    // Ten places of a large shaded card each, one after the other, over a picture.
    const int64_t outputArea = int64_t(kOutput.w) * kOutput.h;
    for (int place = 0; place < 10; ++place) {
        compose(compositor, {copy(1, {0, 0, 200, 400}, true), fill({0, 0, 200, 300}, {uint8_t(place), 0, 0, 100})});
        compositor.endFrame(outputArea);
        EXPECT_LE(compositor.blendedOnceArea(), outputArea * 3 / 2) << "place " << place;
    }
    EXPECT_EQ(compositor.blendedOnceArea(), 2 * 200 * 300) << "the last two places fill the budget";
    EXPECT_EQ(output.alive.size(), 2u);
    for (int frame = 0; frame < 121; ++frame) compositor.endFrame(outputArea);
    EXPECT_EQ(compositor.blendedOnceArea(), 0) << "unused for 120 frames";
    EXPECT_TRUE(output.alive.empty());
}

// What a frame asks of the output, in pixels.
TEST(Compositor_Frame, TheWorkOfAFrameIsCountedInPixels) {
    RecordingOutput output;
    output.knowsBlends = false;
    eng::Compositor compositor(output, kGpu);
    compose(compositor, {fill({0, 0, 200, 100}, {0, 0, 0, 128}), copy(1, {0, 200, 100, 100}, true),
                         copy(2, {0, 300, 50, 50})});
    const eng::FrameWork& work = compositor.lastWork();
    EXPECT_EQ(work.drawings, 4);
    EXPECT_EQ(work.filled, 200 * 400 - 100 * 100);
    EXPECT_EQ(work.blended, 200 * 100 + 50 * 50);
    EXPECT_EQ(work.copied, 100 * 100);
}

}  // namespace
