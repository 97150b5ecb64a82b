// What saving and loading a full game cost, side by side with writing and
// reading the same bytes plainly in the same folder.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "bench_game.h"
#include "persistence/save_load_man.h"
#include "persistence/save_names.h"
#include "records/menu_params.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSaveName = "fullgame";

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// A new file with these bytes, the way any program writes one; made durable
// (flushed to the disk) when asked.
bool plainWrite(const std::string& path, const std::string& bytes, bool durable) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    if (durable) ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

std::string plainRead(const std::string& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        bytes.resize(size_t(st.st_size));
        if (::read(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) bytes.clear();
    }
    ::close(fd);
    return bytes;
}

// The baselines read and write the very file the game saved, in the data
// folder the game is using; a save that cannot be read back plainly leaves
// the game unsaved, so that no baseline of nothing is ever measured.
struct FullGame {
    std::unique_ptr<bb::Console> console = bench::newGame(kSaveName, 1998);
    bb::SaveLoadMan* saves = console ? bb::gm::m->sibling<bb::SaveLoadMan>() : nullptr;
    std::string file = eng::Engine::get().data().pathOf(bb::saveFileName(kSaveName)).string();
    std::string plainFile = eng::Engine::get().data().pathOf("plain.bytes").string();

    FullGame() {
        if (!saves) return;
        bench::fillEveryStorage();
        if (!saves->saveAndWait() || plainRead(file).empty()) saves = nullptr;
    }
    ~FullGame() {
        ::unlink(plainFile.c_str());
        eng::Engine::get().closeScene();
    }
};

// Each iteration saves the game and waits until the save is on the disk,
// then writes the same bytes plainly to a new file, and again flushed; the
// plain file is removed untimed, so it is always a new one, as the save's own
// staging file is. The game waits only for the save's first part: gathering
// the game into its text and handing it to the writer thread.
void BM_Save_FullGameAgainstPlainWrite(benchmark::State& state) {
    FullGame game;
    if (!game.saves) {
        state.SkipWithError("the full game could not be saved and read back");
        return;
    }
    const eng::DataFolder& folder = eng::Engine::get().data();
    folder.flush();
    const std::string bytes = plainRead(game.file);
    double save = 0, onDisk = 0, plain = 0, durable = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        game.saves->Save();
        const double s = secondsSince(t0);
        folder.flush();
        onDisk += secondsSince(t0);
        t0 = Clock::now();
        plainWrite(game.plainFile, bytes, false);
        plain += secondsSince(t0);
        ::unlink(game.plainFile.c_str());
        t0 = Clock::now();
        plainWrite(game.plainFile, bytes, true);
        durable += secondsSince(t0);
        ::unlink(game.plainFile.c_str());
        save += s;
        state.SetIterationTime(s);
    }
    const double n = double(state.iterations());
    state.counters["save_us"] = save / n * 1e6;
    state.counters["save_on_disk_us"] = onDisk / n * 1e6;
    state.counters["plain_write_us"] = plain / n * 1e6;
    state.counters["durable_write_us"] = durable / n * 1e6;
    state.counters["bytes"] = double(bytes.size());
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_Save_FullGameAgainstPlainWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Save_LoadAgainstPlainRead(benchmark::State& state) {
    FullGame game;
    if (!game.saves) {
        state.SkipWithError("the full game could not be saved and read back");
        return;
    }
    double load = 0, plain = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        game.saves->Load();
        const double l = secondsSince(t0);
        t0 = Clock::now();
        bytes = plainRead(game.file).size();
        plain += secondsSince(t0);
        load += l;
        state.SetIterationTime(l);
    }
    const double n = double(state.iterations());
    state.counters["load_us"] = load / n * 1e6;
    state.counters["plain_read_us"] = plain / n * 1e6;
    state.SetLabel(std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_Save_LoadAgainstPlainRead)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
