// What drawing costs: one frame of the busiest place at the reference size,
// side by side with a bare clear-and-present of the same size; and how much
// CPU the window uses while the game sits idle.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "app/console.h"
#include "bench_game.h"
#include "platform/engine.h"
#include "platform/render/control_look.h"
#include "platform/render/scene_drawer.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen_screen.h"
#include "platform/sdl/sdl_painter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A new game, started the way a player starts one, shown at its busiest place.
// Booted as every benchmark of the process boots: booting again would move
// the game to another data folder under the benchmarks that run after it.
struct Game {
    std::unique_ptr<bb::Console> console = bench::newGame("bench", 1995);
    std::string busiest;

    Game() {
        if (console) busiest = bench::showBusiestPlace(*console);
    }
    ~Game() { eng::Engine::get().closeScene(); }
};

void BM_Render_BusiestPlaceAgainstBareFrame(benchmark::State& state) {
    static Game game;
    eng::Scene* scene = eng::Engine::get().scene();
    if (!scene || game.busiest.empty()) {
        state.SkipWithError("the game scene did not open");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 2340, 32, eng::kPixelFormat);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    eng::Fonts fonts(eng::findFontFile(""));
    {
        eng::SdlPainter painter(renderer, fonts);
        painter.setFit(eng::CanvasFit::letterbox(1080, 2340));
        const eng::Rgba backdrop = eng::look::palette::backdrop;
        double frameSeconds = 0, bareSeconds = 0, pictureSeconds = 0;
        // The least a frame with a full-screen picture must do: copy one.
        SDL_Surface* screenPicture = SDL_CreateRGBSurfaceWithFormat(0, 1080, 2340, 32, eng::kPixelFormat);
        SDL_FillRect(screenPicture, nullptr, 0xff405060u);
        SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer, screenPicture);
        SDL_FreeSurface(screenPicture);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        for (auto _ : state) {
            // The whole frame, as after a change of place: the painter forgets what it drew.
            painter.setFit(eng::CanvasFit::letterbox(1080, 2340));
            auto t0 = Clock::now();
            SDL_SetRenderDrawColor(renderer, backdrop.r, backdrop.g, backdrop.b, backdrop.a);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            auto tp = Clock::now();
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            pictureSeconds += std::chrono::duration<double>(Clock::now() - tp).count();
            auto t1 = Clock::now();
            painter.clear(backdrop);
            eng::drawScene(*scene, eng::Engine::get().camera(), painter);
            SDL_RenderPresent(renderer);
            painter.endFrame();
            auto t2 = Clock::now();
            bareSeconds += std::chrono::duration<double>(tp - t0).count();
            frameSeconds += std::chrono::duration<double>(t2 - t1).count();
        }
        double n = double(state.iterations());
        state.counters["frame_ms"] = frameSeconds / n * 1000;
        state.counters["bare_ms"] = bareSeconds / n * 1000;
        state.counters["picture_ms"] = pictureSeconds / n * 1000;
        SDL_DestroyTexture(picture);
        state.counters["ratio"] = bareSeconds > 0 ? frameSeconds / bareSeconds : 0;
        // Where the frame's time goes: the pixels it fills, blends and copies, in screens.
        const eng::FrameWork& work = painter.lastWork();
        const double screen = 1080.0 * 2340.0;
        state.counters["filled_screens"] = double(work.filled) / screen;
        state.counters["blended_screens"] = double(work.blended) / screen;
        state.counters["copied_screens"] = double(work.copied) / screen;
        state.counters["drawings"] = work.drawings;
        state.SetLabel(bench::placeName(game.busiest) + " at 1080x2340, software renderer");
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_Render_BusiestPlaceAgainstBareFrame)->Unit(benchmark::kMillisecond);

double processCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis: utime is the 12th, stime the 13th.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && rest >> field; ++i)
        if (i == 12 || i == 13) ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// The window opens the game and is left alone: no input, only the game's own
// timed routines waking it now and then.
void BM_Render_WindowIdleCpu(benchmark::State& state) {
    fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "beigebox";
    fs::path dir = fs::temp_directory_path() / ("beigebox_idle_" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    std::ofstream(dir / "idle.txt") << "set-menu loadAction=0 saveName=idle difficulty=2 startingYear=1995 sbm=0\n"
                                    << "open-scene 1\n";
    if (!getenv("DISPLAY") && !getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "dummy", 1);
    std::vector<std::string> args = {exe.string(), "--data-dir", (dir / "data").string(), "--script",
                                     (dir / "idle.txt").string(), "--seed", "3"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    bool started = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) {
        state.SkipWithError("cannot start the window");
        return;
    }
    const double settle = 2, window = double(state.range(0));
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        double before = processCpuSeconds(pid);
        auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(window));
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        cpu += processCpuSeconds(pid) - before;
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ec;
    fs::remove_all(dir, ec);
    state.counters["idle_cpu_percent"] = wall > 0 ? cpu / wall * 100 : 0;
    const char* driver = getenv("SDL_VIDEODRIVER");
    state.SetLabel(std::string("video driver: ") + (driver ? driver : "default"));
}
BENCHMARK(BM_Render_WindowIdleCpu)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
