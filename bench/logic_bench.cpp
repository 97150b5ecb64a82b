// What the game's own logic costs between two drawings: one physics step with
// the shop shown and both of its rows full (the revaluation runs at every
// step), side by side with the same step in the room; and one whole frame of
// logic in each place of a full game.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench_game.h"
#include "pcmodel/pc_manager.h"
#include "platform/engine.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void fillShopStock() {
    auto* pcs = bb::gm::m->sibling<bb::PcManager>();
    const eng::ObjectRef& stock = bb::gm::m->pcShopStorage;
    for (size_t i = 0; pcs && stock && i < stock->childCount(); ++i) {
        if (stock->child(i)->childCount() > 0) continue;
        if (i % 2 == 0)
            pcs->randomPc(2, 0, 3);
        else
            pcs->randomMonitor(2, 0, 3);
    }
}

void BM_Logic_ShopStepAgainstRoomStep(benchmark::State& state) {
    auto console = bench::newGame("logic", 1998);
    if (!console) {
        state.SkipWithError("the game scene did not open");
        return;
    }
    bench::fillEveryStorage();
    fillShopStock();
    eng::Scene& scene = *eng::Engine::get().scene();
    double shop = 0, room = 0;
    for (auto _ : state) {
        bb::gm::m->disableAll();
        bb::gm::m->enablePcShop();
        auto t0 = Clock::now();
        scene.fixedUpdate(float(eng::kPhysicsStep));
        const double s = secondsSince(t0);
        bb::gm::m->disableAll();
        bb::gm::m->enableRoom();
        t0 = Clock::now();
        scene.fixedUpdate(float(eng::kPhysicsStep));
        room += secondsSince(t0);
        shop += s;
        state.SetIterationTime(s);
    }
    eng::Engine::get().closeScene();
    const double n = double(state.iterations());
    state.counters["shop_step_us"] = shop / n * 1e6;
    state.counters["room_step_us"] = room / n * 1e6;
}
BENCHMARK(BM_Logic_ShopStepAgainstRoomStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Frames of game time as the window runs them: physics steps as they fall
// due, updates, timed routines (the autosave among them) and the freeing of
// destroyed objects.
void BM_Logic_FrameInPlace(benchmark::State& state) {
    static const char* const kPlaces[] = {"EnableRoomButton",   "EnableShedButton",    "EnableDumpsterButton",
                                          "EnablePcShopButton", "EnableOutsideButton", "EnableBenchmarkButton"};
    const std::string button = kPlaces[state.range(0)];
    auto console = bench::newGame("frames", 1998);
    if (!console) {
        state.SkipWithError("the game scene did not open");
        return;
    }
    bench::fillEveryStorage();
    fillShopStock();
    console->execute("tap " + button);
    auto& engine = eng::Engine::get();
    for (auto _ : state) engine.runFrame();
    engine.closeScene();
    state.SetLabel(button.substr(6, button.size() - 12));
}
BENCHMARK(BM_Logic_FrameInPlace)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
