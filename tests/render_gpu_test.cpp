// The game's frames on a GPU's renderer (SDL's offscreen video with OpenGL,
// where one can be had; software OpenGL will do): what the painter draws
// once into textures of its own and the order in which it sends the
// drawings must leave every pixel as a frame drawing each of them as it is.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/console.h"
#include "platform/engine.h"
#include "platform/render/control_look.h"
#include "platform/render/scene_drawer.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_painter.h"
#include "records/menu_params.h"
#include "scenes/scenes.h"

#if defined(__SANITIZE_ADDRESS__)
#define BB_LEAKS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BB_LEAKS_CHECKED 1
#endif
#endif
#ifdef BB_LEAKS_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::shared_ptr<eng::Fonts> fonts() {
    static auto f = std::make_shared<eng::Fonts>(eng::findFontFile(""));
    return f;
}

// "the same" or how many pixels differ and where the first one is.
std::string difference(const eng::Picture& a, const eng::Picture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "different sizes";
    size_t count = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.at(x, y) == b.at(x, y)) && count++ == 0) first = std::to_string(x) + "," + std::to_string(y);
    return count == 0 ? "the same" : std::to_string(count) + " pixels differ, the first at " + first;
}

// The OpenGL driver keeps memory to the end of the process and is unloaded
// before the leak check runs: what this thread allocates while one lives is
// left out of the check.
struct GlDriverAllocationsUnchecked {
#ifdef BB_LEAKS_CHECKED
    GlDriverAllocationsUnchecked() { __lsan_disable(); }
    ~GlDriverAllocationsUnchecked() { __lsan_enable(); }
#endif
};

// A hidden window with a GPU's renderer that draws into textures; skipped
// where there is none.
class Render_Gpu : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "bb-gpu-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        data = pattern;
        auto& engine = eng::Engine::get();
        engine.reset();
        engine.setDataFolder(std::make_unique<eng::DataFolder>(data));
        engine.random().setSeed(5);
        bb::registerScenes();
        engine.loadScene(0);
        console = std::make_unique<bb::Console>(engine);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!video) return;
        window = SDL_CreateWindow("gpu", 0, 0, 540, 1170, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        if (renderer) SDL_GetRendererInfo(renderer, &info);
        gpu = renderer && !(info.flags & SDL_RENDERER_SOFTWARE) && SDL_RenderTargetSupported(renderer);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        console.reset();
        eng::Engine::get().reset();
        bb::menuParams() = bb::MenuParams{};
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    // The scene's frame drawn whole, as after a change of place, and read back.
    eng::Picture wholeFrame(eng::SdlPainter& painter) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        painter.setFit(eng::CanvasFit::letterbox(w, h));
        painter.clear(eng::look::palette::backdrop);
        auto& engine = eng::Engine::get();
        eng::drawScene(*engine.scene(), engine.camera(), painter);
        std::vector<uint32_t> argb(size_t(w) * size_t(h));
        SDL_RenderReadPixels(renderer, nullptr, eng::kPixelFormat, argb.data(), w * 4);
        eng::Picture out(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t v = argb[size_t(y) * size_t(w) + size_t(x)];
                out.set(x, y, {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255});
            }
        SDL_RenderPresent(renderer);
        painter.endFrame();
        return out;
    }

    std::filesystem::path data;
    std::unique_ptr<bb::Console> console;
    [[maybe_unused]] GlDriverAllocationsUnchecked unchecked;
    bool video = false, gpu = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A fresh painter's first frame draws every drawing as it is: no texture of
// its own is worth making for a drawing shown once. The frames after it copy
// what they blended once, read back from the GPU, in the order that keeps
// drawings of one texture together.
TEST_F(Render_Gpu, EveryPlaceAndWindowLooksAsItsFirstFrame) {
    ASSERT_TRUE(fonts()->available()) << "DejaVu Sans is needed for text";
    if (!gpu) GTEST_SKIP() << "no GPU renderer that draws into textures";
    const std::vector<std::string> steps = {
        "tap OpenNewGamePanelButton",
        "set-menu loadAction=0 saveName=gpu difficulty=2 startingYear=1995 sbm=0",
        "open-scene 1",
        "advance 0.5",
        "tap EnableShedButton",
        "tap EnableDumpsterButton",
        "tap EnablePcShopButton",
        "tap OpenMailPanelButton",
        "tap EnableOutsideButton",
        "tap EnableBenchmarkButton",
        "tap EnableRoomButton",
    };
    for (const std::string& step : steps) {
        console->execute(step);
        auto& engine = eng::Engine::get();
        ASSERT_TRUE(engine.scene()) << step;
        eng::SdlPainter painter(renderer, *fonts());
        const eng::Picture first = wholeFrame(painter);
        wholeFrame(painter);
        const eng::Picture third = wholeFrame(painter);
        EXPECT_GT(painter.blendedOnceArea(), 0) << "after " << step;
        EXPECT_EQ(difference(third, first), "the same") << "after " << step;
    }
}

}  // namespace
