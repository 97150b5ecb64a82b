// Which renderer a window draws with: SDL's accelerated one where the display
// reaches a GPU, its software one where OpenGL could only be Mesa's software
// rasteriser.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/window_renderer.h"

namespace {

struct Case {
    const char* what;
    eng::DisplayFacts facts;
    bool software;
};

TEST(WindowRendererTest, SoftwareOnlyOnAnXServerWithoutDirectRendering) {
    const Case cases[] = {
        {"an X server without direct rendering (a virtual one)", {false, true, false}, true},
        {"an X server with direct rendering", {false, true, true}, false},
        {"not an X server (Wayland, a phone)", {false, false, false}, false},
        {"the player chose SDL's render driver", {true, true, false}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::drawInSoftware(c.facts), c.software) << c.what;
}

// The virtual display the tests run on (xvfb-run's) offers no direct
// rendering: the window draws in software and shows its own surface, with no
// OpenGL context behind either.
TEST(WindowRendererTest, AVirtualXDisplayGetsTheSoftwareRenderer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    ASSERT_EQ(SDL_VideoInit("x11"), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 180, 390, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const eng::DisplayFacts facts = eng::displayFactsOf(window);
    EXPECT_TRUE(facts.x11);
    EXPECT_FALSE(facts.directRendering);
    SDL_Renderer* renderer = eng::createWindowRenderer(window);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
    EXPECT_STREQ(info.name, "software");
    EXPECT_TRUE(info.flags & SDL_RENDERER_SOFTWARE);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL, 0u);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
}

}  // namespace
