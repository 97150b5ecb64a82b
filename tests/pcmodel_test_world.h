/*
 * Builds a small hand-made Database and runs the game scene on it. GameWorld's set-up installs the
 * catalogue, resets the engine, gives it a temporary data folder and a fixed seed, lets a subclass
 * fill in the menu parameters and only then loads the scene, from which it borrows its component
 * pointers. Tear-down removes the scene before the catalogue. The make functions fill only some
 * fields of each part and leave the others at their defaults.
 */
#pragma once
// A small catalogue of known parts and the real game scene built on it, for
// the tests of the PC model and the calendar. The scene starts with the menu
// parameters the test sets (by default: the menu did not run, so nothing is
// drawn at start and the test sets the date itself).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "benchmark/benchmark_events.h"
#include "calendar/climate_system.h"
#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/catalogue_store.h"
#include "pcmodel/pc_manager.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "records/menu_params.h"
#include "scenes/game_scene.h"

namespace bb::testworld {

// A picture made of one filled rectangle, enough where only the size matters.
inline Art boxArt(int w, int h, eng::Rgba c) { return Art{w, h, {{0, 0, w, h, c}}}; }

inline PcCase makeCase(int id, int year, int rarity, int bays35, int bays525, int bays525fh, eng::Vec2 offset) {
    PcCase c;
    c.ID = id;
    c.Name = "Case " + std::to_string(id);
    c.yearAvailable = year;
    c.startingPrice = 100;
    c.rarity = rarity;
    c.offsetOnDesk = offset;
    c.art = boxArt(80, 60, {200, 200, 190, 255});
    // Bays are stacked downwards with a gap of one: 5.25 inch bays start at y 6, 14 and 22. The
    // third ends at 29, just above the first full-height bay at 30, so a fourth would overlap it.
    for (int i = 0; i < bays525; ++i) c.bays525.push_back({10, 6 + i * 8, 40, 7});
    for (int i = 0; i < bays525fh; ++i) c.bays525fh.push_back({10, 30 + i * 12, 40, 11});
    for (int i = 0; i < bays35; ++i) c.bays35.push_back({55, 6 + i * 8, 20, 7});
    c.monitorPivot = {0, 0.9f};
    return c;
}

inline PcMonitor makeMonitor(int id, int year, int rarity, int type, int hres, int vres, int hz) {
    PcMonitor m;
    m.ID = id;
    m.Name = "Monitor " + std::to_string(id);
    m.yearAvailable = year;
    m.startingPrice = 50;
    m.rarity = rarity;
    // The screen takes the monitor's own id.
    m.screen = PcScreen{id, "Screen", type, hres, vres, hz};
    m.art = boxArt(60, 50, {60, 60, 70, 255});
    return m;
}

inline PcDrive makeDrive(int id, int type, int year, int discontinued, int rarity) {
    PcDrive d;
    d.ID = id;
    d.Name = "Drive " + std::to_string(id);
    d.Type = type;
    d.yearAvailable = year;
    // A drive's age window is judged by this year as well as by the first one, so both have to be
    // given.
    d.yearDiscontinued = discontinued;
    d.startingPrice = 20;
    d.rarity = rarity;
    d.art = boxArt(20, 6, {90, 90, 90, 255});
    return d;
}

// Parts of 1985 to 1996: in 1995 a window of 0 to 10 years admits all but
// case 2, and in 2000 every window of the dumpster finds something.
inline std::unique_ptr<Database> smallCatalogue() {
    auto db = std::make_unique<Database>();
    // In each list the ids equal the positions, so tests can use one for the other; keep this when
    // adding parts.
    db->PcCases = {makeCase(0, 1990, 5, 2, 1, 0, {0.1f, 0.9f}), makeCase(1, 1985, 3, 1, 2, 1, {0, 1.2f}),
                   makeCase(2, 1996, 2, 1, 1, 0, {0, 1})};
    // The third screen is 1600 wide, beyond the widest overlay, which covers the case without one.
    db->PcMonitors = {makeMonitor(0, 1990, 4, 0, 640, 480, 60), makeMonitor(1, 1992, 2, 1, 1024, 768, 75),
                      makeMonitor(2, 1988, 1, 0, 1600, 1200, 85)};
    // The five types cover every kind of bay: 0 and 2 are 3.5 inch, 1 and 3 are 5.25 inch, 4 is
    // full height.
    db->PcDrives = {makeDrive(0, 0, 1987, 1999, 3), makeDrive(1, 1, 1985, 1995, 2), makeDrive(2, 4, 1980, 1990, 1),
                    makeDrive(3, 2, 1990, 2000, 1), makeDrive(4, 3, 1986, 1996, 2)};
    auto cpu = [](int id, int year, int rarity, float speed, int cores) {
        PcCpu c;
        c.ID = id;
        c.yearAvailable = year;
        c.rarity = rarity;
        c.speed = speed;
        c.cores = cores;
        c.startingPrice = 80;
        return c;
    };
    db->PcCpus = {cpu(0, 1985, 2, 4.77f, 1), cpu(1, 1990, 3, 33, 1), cpu(2, 1994, 1, 1000, 2)};
    auto ram = [](int id, int year, int rarity, float amount) {
        PcRam r;
        r.ID = id;
        r.yearAvailable = year;
        r.rarity = rarity;
        r.amount = amount;
        r.startingPrice = 30;
        return r;
    };
    // One amount each for the KB, MB and GB forms of the text.
    db->PcRams = {ram(0, 1985, 2, 0.64f), ram(1, 1991, 3, 4), ram(2, 1995, 1, 1024)};
    auto gpu = [](int id, int year, int rarity, float memory) {
        PcGpu g;
        g.ID = id;
        g.yearAvailable = year;
        g.rarity = rarity;
        g.memoryAmount = memory;
        g.startingPrice = 40;
        return g;
    };
    db->PcGpus = {gpu(0, 1986, 2, 0.256f), gpu(1, 1993, 2, 2)};
    auto hdd = [](int id, int year, int rarity, float capacity) {
        PcHdd h;
        h.ID = id;
        h.yearAvailable = year;
        h.rarity = rarity;
        h.capacity = capacity;
        h.startingPrice = 60;
        return h;
    };
    // 999 and 1000 lie on either side of the change from MB to GB.
    db->PcHdds = {hdd(0, 1985, 2, 20), hdd(1, 1992, 3, 999), hdd(2, 1995, 1, 1000)};
    return db;
}

// A fresh folder for the game's files, removed with the test.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bb-pcs-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer. If it
        // fails, path_ stays empty, which the fixture checks for.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDataFolder() {
        std::error_code ignored;
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The real game scene on the small catalogue, with a seeded generator.
class GameWorld : public ::testing::Test {
protected:
    void SetUp() override {
        auto db = smallCatalogue();
        // Works on the catalogue while db still owns it; the next statement moves it away.
        buildTemplatesAndSprites(*db);
        setCatalogue(std::move(db));
        eng::Engine::get().reset();
        ASSERT_FALSE(data_.path().empty());
        eng::Engine::get().setDataFolder(std::make_unique<eng::DataFolder>(data_.path()));
        eng::Engine::get().random().setSeed(seed());
        // Runs after the data folder is in place and before the scene loads, so an override can
        // still decide how the game starts.
        prepareMenu(menuParams());
        eng::Engine::get().registerScene(1, buildGameScene);
        eng::Engine::get().loadScene(1);
        // gm::m belongs to the loaded scene, so this and the sibling look-ups have to follow
        // loadScene.
        game = gm::m;
        pcs = game->sibling<PcManager>();
        calendar = game->sibling<timeSystem>();
        events = game->sibling<benchmarkEvents>();
        // loadAction is -1 when no menu ran; a game started or loaded through the menu parameters
        // keeps its own year.
        if (menuParams().loadAction == -1) calendar->year = 1995;
    }
    void TearDown() override {
        // From here on the component pointers below no longer refer to a living scene.
        eng::Engine::get().reset();
        menuParams() = MenuParams{};
        setCatalogue(nullptr);
    }
    // What the menu hands over; by default nothing (no menu ran).
    virtual void prepareMenu(MenuParams& p) { p = MenuParams{}; }
    virtual uint64_t seed() const { return 7; }

    const Database& db() const { return *gm::database; }
    eng::Random& random() const { return eng::Engine::get().random(); }
    eng::Object* slot(const eng::ObjectRef& storage, size_t i) const { return storage->child(i); }
    // An item is the first child of its slot; an empty slot gives null.
    eng::Object* itemIn(const eng::Object* place) const { return place->childCount() ? place->child(0) : nullptr; }
    eng::Object* find(const std::string& path) const { return eng::Engine::get().scene()->find(path); }
    // The text is reported only while the panel is open, so a message left over from before does
    // not count as shown.
    std::string infoShown() const { return game->infoPanel->activeSelf() ? game->infoText->text : std::string(); }
    void hideInfo() const { game->infoPanel->setActive(false); }

    // As a member it outlives TearDown, so the engine is reset before the folder is deleted.
    TempDataFolder data_;
    gm* game = nullptr;
    PcManager* pcs = nullptr;
    timeSystem* calendar = nullptr;
    benchmarkEvents* events = nullptr;
};

}  // namespace bb::testworld
