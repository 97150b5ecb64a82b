// The baseline of the web rows of the performance table: a bare SDL page,
// built as the game's page is (the same SDL, compiler flags and link), with a
// window and renderer made as the game makes them, one clear and present,
// and then the frame loop every SDL program needs in a browser, which reads
// the events and draws nothing more.

#include <SDL.h>
#include <emscripten.h>

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 1170;

void readEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

}  // namespace

int main() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                          kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 24, 26, 32, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    EM_ASM({ Module.firstFrame(); });
    emscripten_set_main_loop(readEvents, 0, 0);
    return 0;
}
