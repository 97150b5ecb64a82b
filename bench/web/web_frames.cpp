// A drawn frame of the game's busiest place in the browser's own renderer
// (SDL's, on the page's WebGL canvas at the phone's size), beside a bare
// clear and present on the same renderer in the same page: a web row of the
// performance table. Each frame is finished by reading back one pixel, which
// waits until the browser's graphics have done the frame's work, so both
// count what drawing costs and not only the calls that ask for it.

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench_game.h"
#include "platform/render/control_look.h"
#include "platform/render/scene_drawer.h"
#include "platform/screen.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/window_renderer.h"

namespace {

constexpr int kWarmUpFrames = 10;
constexpr int kTimedFrames = 60;

void finishFrame(SDL_Renderer* renderer) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
}

double bareFrameMs(SDL_Renderer* renderer) {
    const eng::Rgba backdrop = eng::look::palette::backdrop;
    const double t0 = emscripten_get_now();
    SDL_SetRenderDrawColor(renderer, backdrop.r, backdrop.g, backdrop.b, backdrop.a);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    finishFrame(renderer);
    return emscripten_get_now() - t0;
}

// The whole frame, as after a change of place.
double drawnFrameMs(SDL_Renderer* renderer, eng::SdlPainter& painter) {
    auto& engine = eng::Engine::get();
    const double t0 = emscripten_get_now();
    painter.clear(eng::look::palette::backdrop);
    eng::drawScene(*engine.scene(), engine.camera(), painter);
    SDL_RenderPresent(renderer);
    painter.endFrame();
    finishFrame(renderer);
    return emscripten_get_now() - t0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const std::string& place, double frameMs, double bareMs, int w, int h, const char* renderer) {
    EM_ASM({ Module.frames({place : UTF8ToString($0), frameMs : $1, bareMs : $2, size : $3 + 'x' + $4,
                            renderer : UTF8ToString($5)}); },
           place.c_str(), frameMs, bareMs, w, h, renderer);
}

int fail(const char* why) {
    EM_ASM({ Module.frames({error : UTF8ToString($0)}); }, why);
    return 1;
}

}  // namespace

int main() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("no video");
    SDL_Window* window = SDL_CreateWindow("frames", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 1170,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? eng::createWindowRenderer(window) : nullptr;
    if (!renderer) return fail("no renderer");
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // Laid out for the page's shape, as the game's window does.
    eng::setCanvasHeight(eng::canvasHeightFor(w, h));
    const eng::CanvasFit fit = eng::CanvasFit::letterbox(w, h);
    if (!bench::bootOnce()) return fail("the game did not boot");
    eng::Engine::get().setScreen(std::make_unique<eng::BlankScreen>(
        int(std::lround(eng::kCanvasWidth * fit.scale)), int(std::lround(eng::canvasHeight() * fit.scale))));
    auto console = bench::newGame("frames", 1998);
    if (!console) return fail("the game scene did not open");
    bench::fillEveryStorage();
    const std::string busiest = bench::showBusiestPlace(*console);
    console->execute("advance 0.1");
    eng::Fonts fonts(eng::findFontFile(""));
    eng::SdlPainter painter(renderer, fonts);
    painter.setFit(fit);
    std::vector<double> frames, bares;
    for (int i = 0; i < kWarmUpFrames + kTimedFrames; ++i) {
        const double bare = bareFrameMs(renderer);
        painter.setFit(fit);
        const double frame = drawnFrameMs(renderer, painter);
        if (i < kWarmUpFrames) continue;
        bares.push_back(bare);
        frames.push_back(frame);
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    report(bench::placeName(busiest), median(frames), median(bares), w, h, info.name);
    return 0;
}
