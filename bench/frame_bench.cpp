// What a drawn frame costs when something changed, as the window only draws
// then: the money's label in the top bar, or a PC moved on the desk, in the
// room of a full game at the reference size with the software renderer; and
// a whole frame in the window's own renderer and in OpenGL. Each beside a bare clear and
// present of the same renderer (and a whole frame beside one full-screen
// picture copied and presented, the least a frame with one must do).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_game.h"
#include "bench_skip.h"
#include "pcmodel/pc_manager.h"
#include "platform/render/control_look.h"
#include "platform/render/scene_drawer.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/window_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The room of a full game.
std::unique_ptr<bb::Console> fullRoom() {
    auto console = bench::newGame("frames", 1998);
    if (!console) return nullptr;
    bench::fillEveryStorage();
    console->execute("tap EnableRoomButton");
    console->execute("advance 0.1");
    return console;
}

struct FrameTimes {
    double frame = 0, bare = 0, picture = 0;
};

// An opaque texture the size of the output: what a frame that shows one
// full-screen picture must copy at least.
SDL_Texture* screenPicture(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Texture* texture = SDL_CreateTexture(renderer, eng::kPixelFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

// One bare frame and one drawn frame after `change`, on the same renderer.
// With `picture`, also one copy of it and present: the floor of a frame with
// a full-screen picture.
void timeFrames(SDL_Renderer* renderer, eng::SdlPainter& painter, const std::function<void()>& change,
                FrameTimes& times, SDL_Texture* picture = nullptr) {
    const eng::Rgba backdrop = eng::look::palette::backdrop;
    auto t0 = Clock::now();
    SDL_SetRenderDrawColor(renderer, backdrop.r, backdrop.g, backdrop.b, backdrop.a);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    times.bare += secondsSince(t0);
    if (picture) {
        t0 = Clock::now();
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        times.picture += secondsSince(t0);
    }
    change();
    t0 = Clock::now();
    painter.clear(backdrop);
    eng::drawScene(*eng::Engine::get().scene(), eng::Engine::get().camera(), painter);
    SDL_RenderPresent(renderer);
    painter.endFrame();
    times.frame += secondsSince(t0);
}

void report(benchmark::State& state, const FrameTimes& t, const std::string& label) {
    const double n = double(state.iterations());
    state.counters["frame_ms"] = t.frame / n * 1e3;
    state.counters["bare_ms"] = t.bare / n * 1e3;
    if (t.picture > 0) state.counters["picture_ms"] = t.picture / n * 1e3;
    state.SetLabel(label);
}

// The software renderer on a surface of the reference size, as the headless
// screen and a window without a GPU draw.
void softwareFrames(benchmark::State& state, const std::function<void(int)>& change, const std::string& label) {
    auto console = fullRoom();
    if (!console) {
        state.SkipWithError("the game scene did not open");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 2340, 32, eng::kPixelFormat);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    eng::Fonts fonts(eng::findFontFile(""));
    FrameTimes times;
    {
        eng::SdlPainter painter(renderer, fonts);
        painter.setFit(eng::CanvasFit::letterbox(1080, 2340));
        int frame = 0;
        for (auto _ : state) {
            timeFrames(renderer, painter, [&] { change(frame); }, times);
            ++frame;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    eng::Engine::get().closeScene();
    report(state, times, label + ", 1080x2340 software");
}

void BM_Frame_MoneyChangedAgainstBareFrame(benchmark::State& state) {
    softwareFrames(
        state,
        [](int frame) {
            bb::gm::m->money += frame % 2 == 0 ? 1.5f : -1.5f;
            bb::gm::m->updateMoneyValue();
        },
        "the money's label");
}
BENCHMARK(BM_Frame_MoneyChangedAgainstBareFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Frame_PcMovedAgainstBareFrame(benchmark::State& state) {
    softwareFrames(
        state,
        [](int frame) {
            eng::Object* pc = bb::gm::m->sibling<bb::PcManager>()->deskPc(0);
            if (!pc) return;
            eng::Vec3 p = pc->localPosition();
            p.x += frame % 2 == 0 ? 0.3f : -0.3f;
            pc->setLocalPosition(p);
        },
        "a PC moved on the desk");
}
BENCHMARK(BM_Frame_PcMovedAgainstBareFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// The renderer the window draws with, or SDL's OpenGL renderer whatever the
// display (on one without a GPU, that is Mesa's software rasteriser).
SDL_Renderer* rendererFor(SDL_Window* window, bool openGl) {
    if (!openGl) return eng::createWindowRenderer(window);
    // Batched, as the window's renderer is.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo driver;
        if (SDL_GetRenderDriverInfo(i, &driver) == 0 && std::string(driver.name) == "opengl")
            return SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED);
    }
    return nullptr;
}

// The window's own renderer at the window's default size (first argument 0),
// or OpenGL (1): a whole frame each time, as after a change of place (second
// argument 0), or a frame after the money changed (1).
void BM_Frame_WindowRendererAgainstBareFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto console = fullRoom();
    if (!console) {
        state.SkipWithError("the game scene did not open");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        bench::cannotMeasureHere(state, "no window");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("frames", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 1170, 0);
    SDL_Renderer* renderer = window ? rendererFor(window, state.range(0) == 1) : nullptr;
    if (!renderer) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        bench::cannotMeasureHere(state, "no such renderer");
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    eng::Fonts fonts(eng::findFontFile(""));
    FrameTimes times;
    {
        eng::SdlPainter painter(renderer, fonts);
        SDL_Texture* picture = screenPicture(renderer);
        const bool whole = state.range(1) == 0;
        painter.setFit(eng::CanvasFit::letterbox(w, h));
        int frame = 0;
        auto change = [&] {
            if (whole) {
                painter.setFit(eng::CanvasFit::letterbox(w, h));
                return;
            }
            bb::gm::m->money += frame++ % 2 == 0 ? 1.5f : -1.5f;
            bb::gm::m->updateMoneyValue();
        };
        for (auto _ : state) timeFrames(renderer, painter, change, times, picture);
        if (picture) SDL_DestroyTexture(picture);
        // Where the frame's time goes: the pixels it fills, blends and copies, in screens.
        const eng::FrameWork& work = painter.lastWork();
        const double screen = double(w) * double(h);
        state.counters["filled_screens"] = double(work.filled) / screen;
        state.counters["blended_screens"] = double(work.blended) / screen;
        state.counters["copied_screens"] = double(work.copied) / screen;
        state.counters["drawings"] = work.drawings;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    eng::Engine::get().closeScene();
    report(state, times,
           std::string(state.range(1) == 0 ? "whole frame, " : "the money changed, ") + std::to_string(w) + "x" +
               std::to_string(h) + " " + info.name);
}
BENCHMARK(BM_Frame_WindowRendererAgainstBareFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
