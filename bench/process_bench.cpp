// The game as a whole process in a window, side by side with a bare SDL
// program: start-up to the first drawn frame of the menu against a bare
// window and renderer start; CPU while the window sits idle in the menu and in
// the game scene against a bare event-wait loop; peak memory of the game scene.
//
// The bare programs are this same binary started again with BEIGEBOX_BENCH_BARE
// set: it links the same libraries as the game, so both pay the same loading.
// Without a display the video driver is SDL's dummy one (a dummy window never
// waits for input: the numbers then say little about a real screen).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/window_front_end.h"
#include "bench_game.h"
#include "bench_skip.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kBareRole = "BEIGEBOX_BENCH_BARE";

// ---- the bare programs ----

// The window the game opens, with the same renderer choice, and one frame.
int bareWindow(bool waitForEvents) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          bb::kDefaultWindowWidth, bb::kDefaultWindowHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 40, 40, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // Tells the benchmark that the frame is up, as the game's answers do.
    std::fputs("drawn\n", stdout);
    std::fflush(stdout);
    SDL_Event e;
    while (waitForEvents && SDL_WaitEvent(&e))
        if (e.type == SDL_QUIT) break;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Runs before main: a bare program must not start the benchmark library.
[[maybe_unused]] const int kRunAsBare = [] {
    const char* role = std::getenv(kBareRole);
    if (!role) return 0;
    std::_Exit(bareWindow(std::string(role) == "idle"));
}();

// ---- running processes ----

fs::path binaryFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

void setDisplayDrivers() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::string videoDriverLabel() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::string("video: ") + (driver ? driver : std::getenv("DISPLAY") ? "x11" : "default");
}

struct Spawned {
    pid_t pid = 0;
    Clock::time_point started;
    int output = -1;  // the read end of its standard output, when asked for
};

// With `captureOutput` the process's standard output comes to a pipe.
Spawned spawn(const std::vector<std::string>& args, const char* bareRole, bool captureOutput = false) {
    setDisplayDrivers();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind(std::string(kBareRole) + "=", 0) != 0) env.emplace_back(*e);
    if (bareRole) env.push_back(std::string(kBareRole) + "=" + bareRole);
    std::vector<char*> argv, envp;
    std::vector<std::string> argsCopy = args;
    for (auto& a : argsCopy) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (captureOutput && pipe2(pipeEnds, O_CLOEXEC) != 0) captureOutput = false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (captureOutput)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Spawned s;
    s.started = Clock::now();
    if (posix_spawn(&s.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) s.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    if (captureOutput) {
        ::close(pipeEnds[1]);
        s.output = pipeEnds[0];
    }
    return s;
}

// Seconds from the start until the process has written `lines` lines; a
// negative number when it ends first.
double secondsToLines(const Spawned& s, int lines) {
    char c;
    while (lines > 0 && s.output >= 0 && ::read(s.output, &c, 1) == 1)
        if (c == '\n') --lines;
    return lines == 0 ? std::chrono::duration<double>(Clock::now() - s.started).count() : -1;
}

struct Finished {
    bool ok = false;
    double wallSeconds = 0;
    double peakMegabytes = 0;
};

Finished waitFor(const Spawned& s) {
    Finished f;
    int status = 0;
    struct rusage usage {};
    if (s.output >= 0) ::close(s.output);
    if (s.pid <= 0 || wait4(s.pid, &status, 0, &usage) != s.pid) return f;
    f.wallSeconds = std::chrono::duration<double>(Clock::now() - s.started).count();
    f.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}

// CPU time of every thread of the process, to the nanosecond (the scheduler's
// own count; /proc/PID/stat only counts whole clock ticks).
double processCpuSeconds(pid_t pid) {
    double seconds = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream stat(task.path() / "schedstat");
        double runNanoseconds = 0;
        if (stat >> runNanoseconds) seconds += runNanoseconds / 1e9;
    }
    return seconds;
}

// A folder with the game's data and its scripts, removed afterwards.
struct Workspace {
    fs::path dir = fs::temp_directory_path() / ("beigebox_process_bench_" + std::to_string(getpid()));
    Workspace() { fs::create_directories(dir / "data"); }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string script(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::vector<std::string> game(const std::string& script) const {
        return {(binaryFolder() / "beigebox").string(), "--data-dir", (dir / "data").string(), "--seed", "3",
                "--script", script};
    }
};

const char* const kNewGame = "set-menu loadAction=0 saveName=bench difficulty=2 startingYear=1998 sbm=0\nopen-scene 1\n";

// ---- the benchmarks ----

// Each iteration starts the bare program and the game once, one after the
// other, and times each until its first frame is up. The window runs one
// script command a frame and answers each at once: the answer to the second
// comes right after the first frame was presented.
void BM_Process_StartupAgainstBareWindow(benchmark::State& state) {
    Workspace ws;
    const std::string script = ws.script("first_frame.txt", "scene\nquit\n");
    const std::vector<std::string> bare = {fs::read_symlink("/proc/self/exe").string()};
    double game = 0, plain = 0;
    for (auto _ : state) {
        const Spawned b = spawn(bare, "first-frame", true);
        const double bareSeconds = secondsToLines(b, 1);
        const bool bareOk = waitFor(b).ok;
        const Spawned g = spawn(ws.game(script), nullptr, true);
        const double gameSeconds = secondsToLines(g, 2);
        const bool gameOk = waitFor(g).ok;
        if (!bareOk || bareSeconds < 0) {
            bench::cannotMeasureHere(state, "a window could not be opened");
            return;
        }
        if (!gameOk || gameSeconds < 0) {
            state.SkipWithError("the game did not show its first frame");
            return;
        }
        plain += bareSeconds;
        game += gameSeconds;
        state.SetIterationTime(gameSeconds);
    }
    const double n = double(state.iterations());
    state.counters["startup_ms"] = game / n * 1e3;
    state.counters["bare_startup_ms"] = plain / n * 1e3;
    state.SetLabel(videoDriverLabel());
}
BENCHMARK(BM_Process_StartupAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// CPU seconds per wall second of a process left alone after it settled.
double idleCpuShare(const Spawned& s, double settleSeconds, double windowSeconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
    const double before = processCpuSeconds(s.pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(windowSeconds));
    const double cpu = processCpuSeconds(s.pid) - before;
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    kill(s.pid, SIGTERM);
    waitFor(s);
    return wall > 0 ? cpu / wall : 0;
}

// The game's window with no input (range 0: 1 the game scene, 0 the menu)
// and the bare event-wait loop, watched at once over the same seconds
// (range 1) from some seconds after the start (range 2).
void BM_Process_IdleCpuAgainstBareLoop(benchmark::State& state) {
    Workspace ws;
    const bool inGame = state.range(0) == 1;
    // A dummy window never waits for input, so a long look says nothing.
    setDisplayDrivers();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool dummy = driver && std::string(driver) == "dummy";
    const double settle = dummy ? 1 : double(state.range(2)), window = dummy ? 1 : double(state.range(1));
    const std::string script = ws.script("idle.txt", inGame ? kNewGame : "");
    const std::vector<std::string> bare = {fs::read_symlink("/proc/self/exe").string()};
    double game = 0, plain = 0;
    for (auto _ : state) {
        const Spawned b = spawn(bare, "idle");
        const Spawned g = spawn(ws.game(script), nullptr);
        std::thread bareWatch([&] { plain += idleCpuShare(b, settle, window); });
        game += idleCpuShare(g, settle, window);
        bareWatch.join();
    }
    const double n = double(state.iterations());
    // Seconds of CPU per minute of wall time.
    state.counters["idle_cpu_s_per_min"] = game / n * 60;
    state.counters["bare_cpu_s_per_min"] = plain / n * 60;
    state.SetLabel(std::string(inGame ? "game scene, " : "menu, ") + videoDriverLabel());
}
// A bit over a minute, so that the game's once-a-minute routines (the
// autosave, the play-time count) fall inside: in the game scene's first
// minute with the next-week button coming back, which the window must draw;
// then a minute later, when only the routines wake it.
BENCHMARK(BM_Process_IdleCpuAgainstBareLoop)
    ->Args({0, 62, 3})
    ->Args({1, 62, 3})
    ->Args({1, 60, 65})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The game scene's window toured through every place and back, then closed:
// the process's peak resident memory, beside the bare window's.
void BM_Process_GameScenePeakMemory(benchmark::State& state) {
    Workspace ws;
    std::string tour = kNewGame;
    for (const char* place : {"EnableShedButton", "EnableDumpsterButton", "EnablePcShopButton",
                              "EnableOutsideButton", "EnableBenchmarkButton", "EnableRoomButton"})
        tour += std::string("tap ") + place + "\nadvance 1\n";
    tour += "quit\n";
    const std::string script = ws.script("tour.txt", tour);
    const std::vector<std::string> bare = {fs::read_symlink("/proc/self/exe").string()};
    double game = 0, plain = 0;
    for (auto _ : state) {
        const Finished b = waitFor(spawn(bare, "first-frame"));
        const Finished g = waitFor(spawn(ws.game(script), nullptr));
        if (!b.ok) {
            bench::cannotMeasureHere(state, "a window could not be opened");
            return;
        }
        if (!g.ok) {
            state.SkipWithError("the game did not finish its tour of the places");
            return;
        }
        game = std::max(game, g.peakMegabytes);
        plain = std::max(plain, b.peakMegabytes);
    }
    state.counters["peak_mb"] = game;
    state.counters["bare_peak_mb"] = plain;
    state.SetLabel(videoDriverLabel());
}
BENCHMARK(BM_Process_GameScenePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
