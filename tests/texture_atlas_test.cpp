// The atlas of a GPU's textures, tried on SDL's software renderer, which
// draws from textures the same way: pictures share a page and come back as
// they went in, fills draw from its white pixel, a page emptied starts
// again from its top, and what is larger than a page gets a texture of its own.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/texture_atlas.h"

namespace {

// Adds pictures of one plain colour to an atlas, asks where each was put, draws that area and
// reads the resulting pixel from memory. The fixture owns the surface and the renderer that draws
// into it, while each test makes its own atlas on that renderer. The handle that add returns is
// what sourceOf, remove and holds work with.
class Render_TextureAtlas : public ::testing::Test {
protected:
    void SetUp() override {
        // The surface has the pixel format of the pictures, so a pixel read back can be compared
        // directly with the colour that went in.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, eng::kPixelFormat);
        ASSERT_TRUE(surface);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        // The order is the reverse of building: the atlas's textures belong to the renderer, and
        // the renderer draws into the surface. The null checks are for a setup that stopped
        // halfway.
        atlas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The output's pixel after copying `source` stretched over all of it.
    uint32_t drawn(const eng::TextureAtlas::Source& source) {
        // Cleared to opaque black first, so a copy that fails gives 0xff000000 and not the colour
        // drawn before it.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect from{source.rect.x, source.rect.y, source.rect.w, source.rect.h};
        // Without blending the source's pixels replace the output's, alpha included, so the value
        // comes back unchanged.
        SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, source.texture, &from, nullptr);
        // SDL may hold drawing commands back in a batch. They have to be carried out before the
        // surface's memory is read.
        SDL_RenderFlush(renderer);
        // One pixel is enough, as each picture here has a single colour and is stretched over the
        // whole output.
        return static_cast<const uint32_t*>(surface->pixels)[0];
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<eng::TextureAtlas> atlas;
};

TEST_F(Render_TextureAtlas, PicturesShareAPageAndComeBackAsTheyWentIn) {
    atlas = std::make_unique<eng::TextureAtlas>(renderer);
    const std::vector<uint32_t> red(4 * 4, 0xffff0000u), blue(8 * 2, 0xff0000ffu);
    void* first = atlas->add(red.data(), 4, 4, 4);
    void* second = atlas->add(blue.data(), 8, 8, 2);
    ASSERT_TRUE(first && second);
    const auto a = atlas->sourceOf(first), b = atlas->sourceOf(second);
    EXPECT_EQ(a.texture, b.texture) << "one page";
    // Either picture may lie on the left; what counts is that their columns do not overlap.
    EXPECT_TRUE(a.rect.x + a.rect.w <= b.rect.x || b.rect.x + b.rect.w <= a.rect.x) << "side by side";
    EXPECT_EQ(a.rect.w, 4);
    EXPECT_EQ(b.rect.h, 2);
    EXPECT_EQ(drawn(a), 0xffff0000u);
    EXPECT_EQ(drawn(b), 0xff0000ffu);
    const auto white = atlas->white(a.texture);
    EXPECT_EQ(white.texture, a.texture) << "the white of the page asked for";
    EXPECT_EQ(drawn(white), 0xffffffffu);

    // With both gone the page is empty, and the next picture must land exactly where the first one
    // was.
    atlas->remove(first);
    atlas->remove(second);
    void* again = atlas->add(blue.data(), 8, 8, 2);
    EXPECT_EQ(atlas->sourceOf(again).rect.x, a.rect.x) << "an emptied page starts again from its top";
    EXPECT_EQ(atlas->sourceOf(again).rect.y, a.rect.y);
    EXPECT_EQ(drawn(atlas->white(nullptr)), 0xffffffffu) << "its white is kept";
}

TEST_F(Render_TextureAtlas, APictureTakesTheRoomOneGoneLeftOnAPageStillInUse) {
    atlas = std::make_unique<eng::TextureAtlas>(renderer);
    const std::vector<uint32_t> red(10 * 4, 0xffff0000u), green(6 * 4, 0xff00ff00u), blue(4 * 4, 0xff0000ffu);
    // This picture stays, so the page is not emptied and does not start again from its top. The
    // next one has to fit into the gap instead.
    void* kept = atlas->add(red.data(), 10, 10, 4);
    void* gone = atlas->add(red.data(), 10, 10, 4);
    // The place is copied before the removal, because the handle stands for nothing afterwards.
    const eng::PixelRect left = atlas->sourceOf(gone).rect;
    atlas->remove(gone);
    void* narrower = atlas->add(green.data(), 6, 6, 4);
    void* beside = atlas->add(blue.data(), 4, 4, 4);
    const eng::PixelRect first = atlas->sourceOf(narrower).rect, second = atlas->sourceOf(beside).rect;
    EXPECT_EQ(first.x, left.x) << "in the room the gone one left";
    EXPECT_EQ(first.y, left.y);
    // The gap is 10 wide, and the new pictures of 6 and 4 fill it exactly: the second begins 6 to
    // the right of the first, in the same row.
    EXPECT_EQ(second.x, left.x + 6) << "and what was left of it beside";
    EXPECT_EQ(second.y, left.y);
    EXPECT_EQ(drawn(atlas->sourceOf(kept)), 0xffff0000u);
    EXPECT_EQ(drawn(atlas->sourceOf(narrower)), 0xff00ff00u);
    EXPECT_EQ(drawn(atlas->sourceOf(beside)), 0xff0000ffu);
}

TEST_F(Render_TextureAtlas, PastItsPagesAPictureGetsATextureOfItsOwn) {
    atlas = std::make_unique<eng::TextureAtlas>(renderer);
    // Two pictures of this size do not fit on one page, so each of the first two takes a page and
    // the third has to go elsewhere.
    const std::vector<uint32_t> big(1000 * 1000, 0xff808080u);
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < 3; ++i) textures.push_back(atlas->sourceOf(atlas->add(big.data(), 1000, 1000, 1000)).texture);
    EXPECT_NE(textures[0], textures[1]) << "a second page";
    EXPECT_NE(textures[2], textures[0]) << "two pages for a screen this small, and no third";
    EXPECT_NE(textures[2], textures[1]);
}

TEST_F(Render_TextureAtlas, APictureLargerThanAPageGetsATextureOfItsOwn) {
    atlas = std::make_unique<eng::TextureAtlas>(renderer);
    const std::vector<uint32_t> small(4, 0xff00ff00u);
    void* onPage = atlas->add(small.data(), 2, 2, 2);
    // One pixel wider than a page is the smallest width that cannot fit. The height of 2 keeps the
    // picture small.
    const int wide = atlas->pageSize() + 1;
    const std::vector<uint32_t> bar(size_t(wide) * 2, 0xff123456u);
    void* own = atlas->add(bar.data(), wide, wide, 2);
    ASSERT_TRUE(onPage && own);
    const auto source = atlas->sourceOf(own);
    EXPECT_NE(source.texture, atlas->sourceOf(onPage).texture);
    // A texture of its own is used from its left edge over its full width, with no offset as on a
    // shared page.
    EXPECT_EQ(source.rect.x, 0);
    EXPECT_EQ(source.rect.w, wide);
    EXPECT_EQ(drawn(source), 0xff123456u);
    atlas->remove(own);
    EXPECT_FALSE(atlas->holds(own));
}

}  // namespace
