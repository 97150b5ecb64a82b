#pragma once
// The real game scene on a catalogue of round prices, for the tests of the
// shop, the bills, the climate, the benchmark events and the games service.
// The data folder is a fresh temporary one and the games service a fake that
// is signed in; the scene starts as if no menu ran (nothing drawn at start),
// in 2000, unless a test's prepareMenu says otherwise.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "achievements/achievements_manager.h"
#include "benchmark/benchmark_events.h"
#include "calendar/climate_system.h"
#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/catalogue_store.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/pc_script.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "records/menu_params.h"
#include "scenes/game_scene.h"
#include "trading/pc_shop.h"

namespace bb::tradingworld {

inline constexpr int kYear = 2000;

// IDs of the catalogue below.
namespace ids {
// Cases: a new one (first sold this year) with one bay of each kind, a
// nine-year-old one without bays, and the only ones the shop's two age
// windows admit in 2000 (1999 for 0 to 3 years, 1995 for 3 to 7).
inline constexpr int kCaseNew = 0;       // 2000, 90
inline constexpr int kCaseOld = 1;       // 1991, 200: worth 20 in 2000
inline constexpr int kCaseRecent = 2;    // 1999, 10, no bays
inline constexpr int kCaseOlder = 3;     // 1995, 10, no bays
// Monitors of 2000 with the prices the sale rules need, and the two the age
// windows admit.
inline constexpr int kMonitor30 = 0;
inline constexpr int kMonitor60 = 1;
inline constexpr int kMonitor37_5 = 2;   // offered exactly 25
inline constexpr int kMonitor40 = 3;     // asked 50 in the stock
inline constexpr int kMonitorRecent = 4; // 1999
inline constexpr int kMonitorOlder = 5;  // 1995
inline constexpr int kDrive35 = 0;       // 12
inline constexpr int kDrive525 = 1;      // 18
inline constexpr int kDrive525fh = 2;    // 500, never counted
inline constexpr int kCpu = 0;           // 30; 100 MHz, 2 cores
inline constexpr int kCpuFast = 1;       // 30; 1000 MHz, 4 cores
inline constexpr int kRam = 0;           // 15; 16 MB
inline constexpr int kGpu = 0;           // 9; 8 MB
inline constexpr int kHdd = 0;           // 45
}  // namespace ids

inline Art boxArt(int w, int h, eng::Rgba c) { return Art{w, h, {{0, 0, w, h, c}}}; }

inline PcCase makeCase(int id, int year, float price, int bays35, int bays525, int bays525fh) {
    PcCase c;
    c.ID = id;
    c.Name = "Case " + std::to_string(id);
    c.yearAvailable = year;
    c.startingPrice = price;
    c.rarity = 1;
    c.offsetOnDesk = {0, 1};
    c.art = boxArt(80, 60, {200, 200, 190, 255});
    for (int i = 0; i < bays525; ++i) c.bays525.push_back({10, 6 + i * 8, 40, 7});
    for (int i = 0; i < bays525fh; ++i) c.bays525fh.push_back({10, 30 + i * 12, 40, 11});
    for (int i = 0; i < bays35; ++i) c.bays35.push_back({55, 6 + i * 8, 20, 7});
    c.monitorPivot = {0, 0.9f};
    return c;
}

inline PcMonitor makeMonitor(int id, int year, float price) {
    PcMonitor m;
    m.ID = id;
    m.Name = "Monitor " + std::to_string(id);
    m.yearAvailable = year;
    m.startingPrice = price;
    m.rarity = 1;
    m.screen = PcScreen{id, "Screen", 0, 640, 480, 60};
    m.art = boxArt(60, 50, {60, 60, 70, 255});
    return m;
}

inline PcDrive makeDrive(int id, int type, float price) {
    PcDrive d;
    d.ID = id;
    d.Name = "Drive " + std::to_string(id);
    d.Type = type;
    d.yearAvailable = 2000;
    d.yearDiscontinued = 2010;
    d.startingPrice = price;
    d.rarity = 0;  // never drawn: random PCs come without drives
    d.art = boxArt(20, 6, {90, 90, 90, 255});
    return d;
}

// The processor, memory, graphics and disk are of 2000 and rarity 0, so no
// random draw ever picks them: random PCs are bare cases, and a test builds
// the PCs it scores from records.
inline std::unique_ptr<Database> roundPriceCatalogue() {
    auto db = std::make_unique<Database>();
    db->PcCases = {makeCase(0, 2000, 90, 1, 1, 1), makeCase(1, 1991, 200, 0, 0, 0), makeCase(2, 1999, 10, 0, 0, 0),
                   makeCase(3, 1995, 10, 0, 0, 0)};
    db->PcMonitors = {makeMonitor(0, 2000, 30), makeMonitor(1, 2000, 60),  makeMonitor(2, 2000, 37.5f),
                      makeMonitor(3, 2000, 40), makeMonitor(4, 1999, 10), makeMonitor(5, 1995, 10)};
    // Only the two windows' parts may be drawn.
    for (auto* c : {&db->PcCases[0], &db->PcCases[1]}) c->rarity = 0;
    for (size_t i = 0; i < 4; ++i) db->PcMonitors[i].rarity = 0;
    db->PcDrives = {makeDrive(0, 0, 12), makeDrive(1, 1, 18), makeDrive(2, 4, 500)};
    PcCpu cpu;
    cpu.ID = 0;
    cpu.yearAvailable = 2000;
    cpu.startingPrice = 30;
    cpu.speed = 100;
    cpu.cores = 2;
    PcCpu fast = cpu;
    fast.ID = 1;
    fast.speed = 1000;
    fast.cores = 4;
    db->PcCpus = {cpu, fast};
    PcRam ram;
    ram.yearAvailable = 2000;
    ram.startingPrice = 15;
    ram.amount = 16;
    db->PcRams = {ram};
    PcGpu gpu;
    gpu.yearAvailable = 2000;
    gpu.startingPrice = 9;
    gpu.memoryAmount = 8;
    db->PcGpus = {gpu};
    PcHdd hdd;
    hdd.yearAvailable = 2000;
    hdd.startingPrice = 45;
    hdd.capacity = 500;
    db->PcHdds = {hdd};
    return db;
}

// A record of a PC: a case and parts by ID (-1 none), drives by bay.
struct PcParts {
    int pcCase = ids::kCaseNew;
    int cpu = -1, ram = -1, gpu = -1, hdd = -1;
    int drive35 = -1, drive525 = -1, drive525fh = -1;
    int monitor = -1;
};

inline PcData pcRecord(const PcParts& p) {
    PcData d;
    d.type = 0;
    d.pcCase = p.pcCase;
    d.pcCpu = p.cpu;
    d.pcRam = p.ram;
    d.pcGpu = p.gpu;
    d.pcHdd = p.hdd;
    d.pcDrive35.fill(-1);
    d.pcDrive525.fill(-1);
    d.pcDrive525fh.fill(-1);
    d.pcDrive35[0] = p.drive35;
    d.pcDrive525[0] = p.drive525;
    d.pcDrive525fh[0] = p.drive525fh;
    d.pcMonitor = p.monitor;
    return d;
}

inline PcData monitorRecord(int id) {
    PcData d;
    d.type = 1;
    d.pcMonitor = id;
    return d;
}

class TradingWorld : public ::testing::Test {
protected:
    void SetUp() override {
        auto db = roundPriceCatalogue();
        buildTemplatesAndSprites(*db);
        setCatalogue(std::move(db));
        auto& engine = eng::Engine::get();
        engine.reset();
        char folder[] = "/tmp/beigebox-trading-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dataDir_ = folder;
        engine.setDataFolder(std::make_unique<eng::DataFolder>(dataDir_));
        auto fake = std::make_unique<eng::FakeGamesService>();
        fake->signedIn = true;
        service_ = fake.get();
        engine.setGames(std::move(fake));
        engine.random().setSeed(seed());
        menuParams() = MenuParams{};
        prepareMenu(menuParams());
        engine.registerScene(1, buildGameScene);
        engine.loadScene(1);
        game = gm::m;
        pcs = game->sibling<PcManager>();
        calendar = game->sibling<timeSystem>();
        shop = game->sibling<pcShop>();
        events = game->sibling<benchmarkEvents>();
        climate = game->sibling<climateSystem>();
        achievements = game->sibling<AchievementsManager>();
        if (menuParams().loadAction == -1) {
            calendar->year = kYear;
            calendar->month = 3;
            calendar->week = 2;
            game->saveScript->difficulty = 2;
        }
    }
    void TearDown() override {
        eng::Engine::get().reset();
        menuParams() = MenuParams{};
        setCatalogue(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    virtual void prepareMenu(MenuParams& p) { p = MenuParams{}; }
    virtual uint64_t seed() const { return 11; }

    eng::Random& random() const { return eng::Engine::get().random(); }
    eng::FakeGamesService& service() const { return *service_; }
    std::vector<std::string> reported() const {
        std::vector<std::string> list;
        for (const auto& r : service_->progressReports) list.push_back(r.id);
        return list;
    }

    eng::Object* slot(const eng::ObjectRef& storage, size_t i) const { return storage->child(i); }
    eng::Object* itemIn(const eng::Object* place) const {
        return place && place->childCount() ? place->child(0) : nullptr;
    }
    // Builds the item of a record in a storage slot, or on a desk position.
    eng::Object* place(const PcData& record, eng::Object* where, bool isDesk = false) const {
        pcs->spawnFromPcData(record, where, isDesk);
        return itemIn(where);
    }
    eng::Object* find(const std::string& path) const { return eng::Engine::get().scene()->find(path); }
    std::string infoShown() const { return game->infoPanel->activeSelf() ? game->infoText->text : std::string(); }
    std::string warningShown() const {
        return game->warningPanel->activeSelf() ? game->warningText->text : std::string();
    }
    void showOnly(void (gm::*enable)()) const {
        game->disableAll();
        (game->*enable)();
    }
    size_t itemsIn(const eng::ObjectRef& storage) const {
        size_t n = 0;
        for (const auto& s : storage->children()) n += s->childCount() > 0 ? 1 : 0;
        return n;
    }

    gm* game = nullptr;
    PcManager* pcs = nullptr;
    timeSystem* calendar = nullptr;
    pcShop* shop = nullptr;
    benchmarkEvents* events = nullptr;
    climateSystem* climate = nullptr;
    AchievementsManager* achievements = nullptr;

private:
    std::filesystem::path dataDir_;
    eng::FakeGamesService* service_ = nullptr;
};

}  // namespace bb::tradingworld
