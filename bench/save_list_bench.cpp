// What the menu's save list costs with a thousand saves, each with a
// screenshot of the game's size beside it, side by side with the same list of
// no saves in the same run: the time from the tap on "Load game" to the list,
// and the memory the list then holds.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_game.h"
#include "persistence/save_file.h"
#include "persistence/save_names.h"
#include "platform/data_folder.h"
#include "platform/png.h"
#include "records/save_script.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSaves = 1000;

// Bytes the program holds from the heap now.
double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// A picture of the game's screenshot size with something in it to decode.
std::vector<uint8_t> screenshotPng() {
    eng::Picture shot(540, 1170);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            shot.set(x, y, {uint8_t(x * 7 + y), uint8_t((x ^ y) * 3), uint8_t(128 + 127 * std::sin(y * 0.05)), 255});
    return eng::encodePng(shot);
}

// A folder of `count` saves of one game, each with its screenshot; the files
// are links to one save and one picture, so that making them costs little.
fs::path folderOfSaves(const std::string& name, int count) {
    const fs::path dir = bench::dataFolder().parent_path() / (bench::dataFolder().filename().string() + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (count == 0) return dir;
    bb::SaveScript s;
    s.saveName = "Save 0";
    s.difficulty = 2;
    s.year = 1999;
    const fs::path text = dir / "first.text", picture = dir / "first.picture";
    std::ofstream(text, std::ios::binary) << bb::saveText(s);
    const std::vector<uint8_t> png = screenshotPng();
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    for (int i = 0; i < count; ++i) {
        const std::string save = "Save " + std::to_string(i);
        fs::create_hard_link(text, dir / bb::saveFileName(save));
        fs::create_hard_link(picture, dir / bb::screenshotFileName(save));
    }
    fs::remove(text);
    fs::remove(picture);
    return dir;
}

struct Listing {
    double seconds = 0;
    double heldBytes = 0;
};

// The menu opened on `dir`, and its list shown by the button a player taps.
Listing listIn(bb::Console& console, const fs::path& dir) {
    auto& engine = eng::Engine::get();
    engine.closeScene();
    engine.setDataFolder(std::make_unique<eng::DataFolder>(dir));
    console.execute("open-scene 0");
    console.execute("advance 0.1");
    const double before = heapBytes();
    const auto t0 = Clock::now();
    console.execute("tap RefreshSavesButton");
    Listing listing;
    listing.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    listing.heldBytes = heapBytes() - before;
    return listing;
}

void BM_Menu_SaveListAgainstEmptyList(benchmark::State& state) {
    if (!bench::bootOnce()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    const fs::path empty = folderOfSaves("empty", 0), full = folderOfSaves("saves", kSaves);
    bb::Console console(eng::Engine::get());
    Listing none, thousand;
    for (auto _ : state) {
        const Listing e = listIn(console, empty), t = listIn(console, full);
        none.seconds += e.seconds;
        none.heldBytes += e.heldBytes;
        thousand.seconds += t.seconds;
        thousand.heldBytes += t.heldBytes;
    }
    // The benchmarks after this one play in the process's own folder.
    auto& engine = eng::Engine::get();
    engine.closeScene();
    engine.setDataFolder(std::make_unique<eng::DataFolder>(bench::dataFolder()));
    fs::remove_all(empty);
    fs::remove_all(full);
    const double n = double(state.iterations());
    state.counters["list_s"] = thousand.seconds / n;
    state.counters["empty_list_s"] = none.seconds / n;
    state.counters["list_mb"] = thousand.heldBytes / n / 1e6;
    state.counters["empty_list_mb"] = none.heldBytes / n / 1e6;
    state.counters["more_mb"] = (thousand.heldBytes - none.heldBytes) / n / 1e6;
    state.SetLabel(std::to_string(kSaves) + " saves with screenshots");
}
BENCHMARK(BM_Menu_SaveListAgainstEmptyList)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
