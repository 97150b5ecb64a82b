// A GPU's frame in the order that keeps drawings of one state together: a
// drawing moves only past drawings it does not touch, and a clip goes into
// the geometry of a fill or a 1:1 copy, never into a stretched picture's.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/render/draw_batches.h"

namespace {

using eng::Drawing;
using eng::PixelRect;

// Nothing is stored here: copy() takes the address of an element so that its drawing has a
// non-null texture.
std::array<char, 4> textures;

Drawing fill(PixelRect r) {
    Drawing d;
    d.fills = {r};
    d.color = {10, 20, 30, 255};
    return d;
}

// The test picks the kind of copy by the sizes: a texture as large as `to` is a 1:1 copy, any
// other size a stretched one.
Drawing copy(PixelRect to, int textureWidth, int textureHeight) {
    Drawing d;
    d.texture = &textures[0];
    d.textureWidth = textureWidth;
    d.textureHeight = textureHeight;
    d.to = to;
    d.color = {255, 255, 255, 255};
    return d;
}

std::string rects(const std::vector<PixelRect>& list) {
    std::string text;
    for (const PixelRect& r : list)
        text += (text.empty() ? "" : " ") + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                std::to_string(r.w) + "x" + std::to_string(r.h);
    return text;
}

// Entry i of `reaches` and of `states` describe the same drawing; `order` lists those indices in
// the order they are to be drawn.
struct OrderCase {
    const char* what;
    std::vector<PixelRect> reaches;
    std::vector<uint64_t> states;
    std::vector<size_t> order;
};

TEST(Render_DrawBatches, DrawingsOfOneStateGoTogetherWhereNothingBetweenThemIsTouched) {
    // `across` overlaps both `left` and `right` but ends at y 10, clear of `below`. `tall` spans y
    // 5 to 25, so it overlaps `left`, `across` and `below`, but not `right`.
    const PixelRect left{0, 0, 10, 10}, right{20, 0, 10, 10}, across{0, 0, 30, 10}, below{0, 20, 10, 10},
        tall{0, 5, 10, 20};
    // In the fourth case drawing 4 overlaps only drawing 2, so it may pass 3 and 1 to join the run
    // of state 1. In the fifth, drawing 4 overlaps drawing 3 of another state and has to stay
    // behind it, although its own state was drawn earlier.
    const std::vector<OrderCase> cases = {
        {"apart, the third joins the first", {left, right, below}, {1, 2, 1}, {0, 2, 1}},
        {"over what lies between, it stays after it", {left, across, left}, {1, 2, 1}, {0, 1, 2}},
        {"over only the first of its state, it joins it", {left, right, left}, {1, 2, 1}, {0, 2, 1}},
        {"touching only one of its state, it joins it", {left, right, below, across, below}, {1, 2, 1, 3, 1},
         {0, 2, 4, 1, 3}},
        {"touching a later run, a run of its own", {left, right, below, across, tall}, {1, 2, 1, 3, 1},
         {0, 2, 1, 3, 4}},
        {"all of one state stay in order", {left, left, right}, {1, 1, 1}, {0, 1, 2}},
    };
    for (const OrderCase& c : cases) {
        std::vector<Drawing> frame;
        for (const PixelRect& r : c.reaches) frame.push_back(fill(r));
        EXPECT_EQ(eng::orderByState(frame, c.states), c.order) << c.what;
    }
}

TEST(Render_DrawBatches, AClipGoesIntoTheGeometryWhereThatKeepsThePixels) {
    const PixelRect clip{5, 5, 10, 10};
    Drawing cutFill = fill({0, 0, 20, 8});
    // This one starts at y 30, below the clip's end at y 15, so nothing of it remains. The first
    // spans y 0 to 8 and keeps y 5 to 8, a height of 3.
    cutFill.fills.push_back({0, 30, 20, 8});
    cutFill.clip = clip;
    eng::foldClip(cutFill);
    EXPECT_FALSE(cutFill.clip.has_value());
    EXPECT_EQ(rects(cutFill.fills), "5,5 10x3") << "the fill's rectangles cut to the clip, the empty one left out";
    EXPECT_TRUE(cutFill.shown);

    Drawing oneToOne = copy({0, 0, 20, 20}, 20, 20);
    oneToOne.clip = clip;
    eng::foldClip(oneToOne);
    EXPECT_FALSE(oneToOne.clip.has_value());
    EXPECT_EQ(rects(oneToOne.parts), "5,5 10x10") << "a 1:1 copy shows only inside the clip";

    Drawing inParts = copy({0, 0, 20, 20}, 20, 20);
    // The clip covers y 5 to 15: the first part keeps y 5 to 6, the second y 12 to 15, and the
    // third starts at 16 and goes.
    inParts.parts = {{0, 0, 20, 6}, {0, 12, 20, 4}, {0, 16, 20, 4}};
    inParts.clip = clip;
    eng::foldClip(inParts);
    EXPECT_EQ(rects(inParts.parts), "5,5 10x1 5,12 10x3") << "the parts it shows on, cut to the clip";

    Drawing stretched = copy({0, 0, 20, 20}, 10, 10);
    stretched.clip = clip;
    eng::foldClip(stretched);
    ASSERT_TRUE(stretched.clip.has_value()) << "a stretched picture keeps its clip";
    EXPECT_EQ(rects({*stretched.clip}), "5,5 10x10");

    // This picture is stretched too, yet it lies at 6 to 10 within 5 to 15, so the clip cuts
    // nothing and no parts are needed.
    Drawing inside = copy({6, 6, 4, 4}, 2, 2);
    inside.clip = clip;
    eng::foldClip(inside);
    EXPECT_FALSE(inside.clip.has_value()) << "a clip that holds all of it is dropped";
    EXPECT_TRUE(inside.parts.empty());

    Drawing outside = fill({30, 30, 5, 5});
    outside.clip = clip;
    eng::foldClip(outside);
    EXPECT_FALSE(outside.shown) << "nothing of it is inside the clip";
}

}  // namespace
