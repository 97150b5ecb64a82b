#pragma once
// The real game scene on a catalogue of round prices with something in every
// age band of 2005 except old monitors, for the tests of the online shop, the
// parcels, the in-game computer's apps and the money gamble. The data folder
// is a fresh temporary one, the games service a fake that is signed in, and
// the scene starts as if no menu ran, in 2005 unless a test says otherwise.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "achievements/achievements_manager.h"
#include "calendar/time_system.h"
#include "computer/game_browser.h"
#include "computer/internet_browser.h"
#include "computer/mini_game01_ball.h"
#include "computer/mini_game01_script.h"
#include "core/gm.h"
#include "pcmodel/catalogue_store.h"
#include "pcmodel/item_record.h"
#include "pcmodel/pc_manager.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "records/menu_params.h"
#include "scenes/game_scene.h"
#include "trading/money_gamble.h"
#include "trading/online_pc_shop.h"
#include "trading/post_delivery.h"

namespace bb::computerworld {

inline constexpr int kYear = 2005;

namespace ids {
// Cases: new in 2005 (one 5.25-inch and one 3.5-inch bay, no full-height
// bay), used, old and vintage at once (1992), and vintage only.
inline constexpr int kCaseNew = 0;      // 2005, 100
inline constexpr int kCaseUsed = 1;     // 1998, 80, two 5.25-inch bays
inline constexpr int kCaseOld = 2;      // 1992, 60, one full-height and one 3.5-inch bay
inline constexpr int kCaseVintage = 3;  // 1984, 40, two full-height bays
// Monitors: none from 1990 to 1995, so the old band has none.
inline constexpr int kMonitorNew = 0;      // 2001, 50
inline constexpr int kMonitorUsed = 1;     // 1997, 30
inline constexpr int kMonitorVintage = 2;  // 1986, 20
inline constexpr int kDrive35 = 0;
inline constexpr int kDrive525 = 1;
inline constexpr int kDrive525fh = 2;
// Processors, memory, graphics and disks: one of 2005, one of 1990, one of 1998.
inline constexpr int kPartNew = 0;
inline constexpr int kPartOld = 1;
inline constexpr int kPartUsed = 2;
}  // namespace ids

inline Art box(int w, int h, eng::Rgba c) { return Art{w, h, {{0, 0, w, h, c}}}; }

inline PcCase makeCase(int id, int year, float price, int bays525, int bays525fh, int bays35) {
    PcCase c;
    c.ID = id;
    c.Name = "Case " + std::to_string(id);
    c.yearAvailable = year;
    c.startingPrice = price;
    c.rarity = 1;
    c.offsetOnDesk = {0, 0};
    c.picturePosition = {0.25f, 0};
    c.art = box(40, 60, {200, 196, 180, 255});
    for (int i = 0; i < bays525; ++i) c.bays525.push_back({4, 4 + i * 8, 30, 7});
    for (int i = 0; i < bays525fh; ++i) c.bays525fh.push_back({4, 20 + i * 14, 30, 13});
    for (int i = 0; i < bays35; ++i) c.bays35.push_back({4, 48 + i * 6, 20, 5});
    c.monitorPivot = {0.25f, 1.3f};
    return c;
}

inline PcMonitor makeMonitor(int id, int year, float price, int hres, int vres, int hz) {
    PcMonitor m;
    m.ID = id;
    m.Name = "Monitor " + std::to_string(id);
    m.yearAvailable = year;
    m.startingPrice = price;
    m.rarity = 1;
    m.screen = PcScreen{id, "Screen", 0, hres, vres, hz};
    m.art = box(50, 40, {60, 60, 70, 255});
    m.glass = {5, 5, 40, 28};
    return m;
}

inline PcDrive makeDrive(int id, int type, int year, int discontinued) {
    PcDrive d;
    d.ID = id;
    d.Name = "Drive " + std::to_string(id);
    d.Type = type;
    d.yearAvailable = year;
    d.yearDiscontinued = discontinued;
    d.startingPrice = 500;  // never counted in a price
    d.rarity = 1;
    d.art = box(30, 6, {90, 90, 90, 255});
    return d;
}

template <class Part>
Part part(int id, int year, float price) {
    Part p;
    p.ID = id;
    p.Name = "Part " + std::to_string(id);
    p.yearAvailable = year;
    p.startingPrice = price;
    p.rarity = 1;
    return p;
}

inline std::unique_ptr<Database> computerCatalogue() {
    auto db = std::make_unique<Database>();
    db->PcCases = {makeCase(0, 2005, 100, 1, 0, 1), makeCase(1, 1998, 80, 2, 0, 0), makeCase(2, 1992, 60, 0, 1, 1),
                   makeCase(3, 1984, 40, 0, 2, 0)};
    db->PcMonitors = {makeMonitor(0, 2001, 50, 1024, 768, 75), makeMonitor(1, 1997, 30, 800, 600, 60),
                      makeMonitor(2, 1986, 20, 640, 480, 60)};
    db->PcDrives = {makeDrive(0, 0, 1985, 2010), makeDrive(1, 1, 1985, 2010), makeDrive(2, 4, 1980, 1995)};
    auto cpu = [](int id, int year, float price, float speed, int cores) {
        auto c = part<PcCpu>(id, year, price);
        c.speed = speed;
        c.cores = cores;
        return c;
    };
    db->PcCpus = {cpu(0, 2005, 30, 3400, 2), cpu(1, 1990, 20, 33, 1), cpu(2, 1998, 25, 4.77f, 1)};
    auto ram = [](int id, int year, float price, float amount) {
        auto r = part<PcRam>(id, year, price);
        r.amount = amount;
        return r;
    };
    db->PcRams = {ram(0, 2005, 20, 512), ram(1, 1990, 10, 4), ram(2, 1998, 15, 0.64f)};
    auto gpu = [](int id, int year, float price, float memory) {
        auto g = part<PcGpu>(id, year, price);
        g.memoryAmount = memory;
        return g;
    };
    db->PcGpus = {gpu(0, 2005, 40, 256), gpu(1, 1990, 5, 0.256f), gpu(2, 1998, 12, 8)};
    auto hdd = [](int id, int year, float price, float capacity) {
        auto h = part<PcHdd>(id, year, price);
        h.capacity = capacity;
        return h;
    };
    db->PcHdds = {hdd(0, 2005, 50, 200000), hdd(1, 1990, 10, 40), hdd(2, 1998, 25, 4000)};
    return db;
}

// A complete PC of the given parts (one ID for the processor, memory,
// graphics and disk), with a drive in every bay its case has.
inline PcData pcRecord(const Database& db, int caseId, int partsId) {
    PcData r;
    r.type = 0;
    r.pcCase = caseId;
    r.pcCpu = r.pcRam = r.pcGpu = r.pcHdd = partsId;
    r.pcDrive525.fill(-1);
    r.pcDrive525fh.fill(-1);
    r.pcDrive35.fill(-1);
    const PcCase& c = *db.GetPcCase(caseId);
    for (size_t i = 0; i < c.bays525.size(); ++i) r.pcDrive525[i] = ids::kDrive525;
    for (size_t i = 0; i < c.bays525fh.size(); ++i) r.pcDrive525fh[i] = ids::kDrive525fh;
    for (size_t i = 0; i < c.bays35.size(); ++i) r.pcDrive35[i] = ids::kDrive35;
    return r;
}

// A monitor as the world's items describe it: no drives at all.
inline PcData monitorRecord(int monitorId) {
    PcData r;
    r.type = 1;
    r.pcMonitor = monitorId;
    r.pcDrive525.fill(-1);
    r.pcDrive525fh.fill(-1);
    r.pcDrive35.fill(-1);
    return r;
}

class ComputerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        auto db = computerCatalogue();
        buildTemplatesAndSprites(*db);
        changeTemplates(*db);
        setCatalogue(std::move(db));
        eng::Engine& engine = eng::Engine::get();
        engine.reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "bb-computer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine.setDataFolder(std::make_unique<eng::DataFolder>(dir_));
        engine.random().setSeed(seed());
        service().signedIn = true;
        prepareMenu(menuParams());
        engine.registerScene(1, buildGameScene);
        engine.loadScene(1);
        game = gm::m;
        pcs = game->sibling<PcManager>();
        calendar = game->sibling<timeSystem>();
        post = game->sibling<postDelivery>();
        shop = game->onlinePcShop.get();
        if (menuParams().loadAction == -1) calendar->year = kYear;
    }
    void TearDown() override {
        eng::Engine::get().reset();
        menuParams() = MenuParams{};
        setCatalogue(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    virtual void prepareMenu(MenuParams& p) { p = MenuParams{}; }
    virtual uint64_t seed() const { return 5; }
    // A test may add to the templates before the scene is built.
    virtual void changeTemplates(Database&) {}

    eng::FakeGamesService& service() const { return dynamic_cast<eng::FakeGamesService&>(eng::Engine::get().games()); }
    std::vector<std::string> reported() const {
        std::vector<std::string> out;
        for (const auto& r : service().progressReports) out.push_back(r.id);
        return out;
    }
    const Database& db() const { return *gm::database; }
    eng::Random& random() const { return eng::Engine::get().random(); }
    eng::Object* find(const std::string& path) const { return eng::Engine::get().scene()->find(path); }
    std::string infoShown() const { return game->infoPanel->activeSelf() ? game->infoText->text : std::string(); }
    void hideInfo() const { game->infoPanel->setActive(false); }
    void frame() const { eng::Engine::get().runFrame(); }
    void setMoney(float m) const {
        game->money = m;
        game->updateMoneyValue();
    }
    // The records of the shed's items, slot by slot (type -2 for an empty slot).
    std::vector<PcData> shedContents() const {
        std::vector<PcData> out;
        for (const auto& slot : game->shedStorage->children()) {
            PcData empty;
            empty.type = -2;
            out.push_back(slot->childCount() ? describeItem(*slot->child(0)) : empty);
        }
        return out;
    }
    // Fills every shed slot but the last `free` ones with a monitor.
    void fillShed(size_t free) const {
        const size_t n = game->shedStorage->childCount();
        for (size_t i = 0; i + free < n; ++i)
            pcs->spawnFromPcData(monitorRecord(ids::kMonitorUsed), game->shedStorage->child(i), false);
    }

    std::filesystem::path dir_;
    gm* game = nullptr;
    PcManager* pcs = nullptr;
    timeSystem* calendar = nullptr;
    postDelivery* post = nullptr;
    OnlinePcShop* shop = nullptr;
};

}  // namespace bb::computerworld
