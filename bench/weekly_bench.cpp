// What a press of the next-week button costs: the whole weekly sequence
// (dumpster, shop restock, the event's rivals, the online shop's stock,
// parcels) with the shipped catalogue, side by side with the same presses
// drawn from plain ticket lists; and the same sequence with a catalogue ten
// times larger.

#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "bench_game.h"
#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/catalogue_store.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/weighted_draw.h"
#include "trading/post_delivery.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStartYear = 1995;
// Presses are replayed over these years, so the weeks keep finding parts.
constexpr int kYearsReplayed = 5;
constexpr int kParcelsOnTheWay = 8;
constexpr int kCatalogueGrowth = 10;

// Puts the date back to the start and keeps parcels on their way, as a game
// with orders running has them.
void rewind(bb::timeSystem& calendar) {
    calendar.year = kStartYear;
    calendar.month = 1;
    calendar.week = 1;
    calendar.billsToPay = 0;
    auto* post = bb::gm::m->sibling<bb::postDelivery>();
    auto* pcs = bb::gm::m->sibling<bb::PcManager>();
    if (!post || !pcs) return;
    post->packages->clear();
    post->packageDeliveryTime->clear();
    for (int i = 0; i < kParcelsOnTheWay; ++i)
        if (bb::PcDataPtr record = pcs->randomPcData(0, 5, 0)) post->newPackageDelivery(record, 1000000);
}

// One press with the freeing of what it destroyed, in seconds.
double timedPress(bb::timeSystem& calendar) {
    const auto t0 = Clock::now();
    calendar.nextWeek();
    eng::collectDestroyed();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The housekeeping of a benchmark that presses far faster than a player can.
void afterPress(bb::timeSystem& calendar, int presses) {
    if (presses % (48 * kYearsReplayed) == 0) rewind(calendar);
    // Each press starts the button's one-minute wait; no minute passes here.
    if (presses % 64 == 0) eng::Engine::get().scene()->scheduler().stopAll();
}

bb::timeSystem* startWeeklyGame(benchmark::State& state) {
    auto* calendar = bench::newGame("weekly", kStartYear) ? bb::gm::m->sibling<bb::timeSystem>() : nullptr;
    if (!calendar) state.SkipWithError("the game scene did not open");
    else rewind(*calendar);
    return calendar;
}

// The presses alternate between the game's draw and the plain ticket list in
// one game: both draw the same entries, so the two kinds of press see the
// same world, and noise on the machine falls on both alike.
void BM_Week_AgainstTicketList(benchmark::State& state) {
    bb::timeSystem* calendar = startWeeklyGame(state);
    if (!calendar) return;
    double game = 0, plain = 0;
    int presses = 0;
    for (auto _ : state) {
        bb::setDrawMethod(bb::DrawMethod::CachedTotals);
        const double g = timedPress(*calendar);
        afterPress(*calendar, ++presses);
        bb::setDrawMethod(bb::DrawMethod::TicketList);
        plain += timedPress(*calendar);
        afterPress(*calendar, ++presses);
        game += g;
        state.SetIterationTime(g);
    }
    bb::setDrawMethod(bb::DrawMethod::CachedTotals);
    eng::Engine::get().closeScene();
    const double n = double(state.iterations());
    state.counters["week_us"] = game / n * 1e6;
    state.counters["ticket_list_us"] = plain / n * 1e6;
    state.counters["speed_up"] = game > 0 ? plain / game : 0;
}
BENCHMARK(BM_Week_AgainstTicketList)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The shipped catalogue with every entry repeated: the same eras and
// rarities, ten times as many parts to choose from.
std::string grownCatalogueJson(int times) {
    using Json = nlohmann::ordered_json;
    Json root = Json::parse(bb::embeddedCatalogueJson());
    for (const char* key : {"PcCases", "PcMonitors", "PcDrives", "PcCpus", "PcRams", "PcGpus", "PcHdds"}) {
        Json grown = Json::array();
        for (int copy = 0; copy < times; ++copy)
            for (Json entry : root[key]) {
                entry["ID"] = int(grown.size());
                if (entry.contains("screen")) entry["screen"]["ID"] = int(grown.size());
                grown.push_back(std::move(entry));
            }
        root[key] = std::move(grown);
    }
    return root.dump();
}

bool useCatalogue(const std::string& json) {
    std::string error;
    std::unique_ptr<bb::Database> db = bb::loadCatalogue(json, "benchmark catalogue", error);
    if (!db) return false;
    bb::buildTemplatesAndSprites(*db);
    bb::setCatalogue(std::move(db));
    return true;
}

void pressWeeks(benchmark::State& state) {
    bb::timeSystem* calendar = startWeeklyGame(state);
    if (!calendar) return;
    int presses = 0;
    double total = 0;
    for (auto _ : state) {
        const double t = timedPress(*calendar);
        state.SetIterationTime(t);
        total += t;
        afterPress(*calendar, ++presses);
    }
    eng::Engine::get().closeScene();
    state.counters["week_us"] = total / double(state.iterations()) * 1e6;
}

void BM_Week_ShippedCatalogue(benchmark::State& state) { pressWeeks(state); }
BENCHMARK(BM_Week_ShippedCatalogue)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Week_TenfoldCatalogue(benchmark::State& state) {
    if (!bench::bootOnce() || !useCatalogue(grownCatalogueJson(kCatalogueGrowth))) {
        state.SkipWithError("the grown catalogue did not load");
        return;
    }
    pressWeeks(state);
    useCatalogue(bb::embeddedCatalogueJson());
    state.SetLabel(std::to_string(kCatalogueGrowth) + " times the shipped catalogue");
}
BENCHMARK(BM_Week_TenfoldCatalogue)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
