/*
 * Builds a fixed catalogue in memory and a test fixture that runs the app's scenes against it.
 * SetUp installs the catalogue and starts the app on a temporary folder; a test then opens the
 * game or the menu, works it through object paths and compares records, labels, log lines or
 * files. The engine and the catalogue are shared by the whole process, so TearDown has to undo
 * both. The fixture's plain pointers are borrowed from the engine's services and from the loaded
 * scene, and go stale when those are replaced.
 */
#pragma once
// The real scenes on a small catalogue of known parts, with a fresh data
// folder, a fake games service and links that are only recorded: the tests of
// saving, loading, the settings, the main menu and part swapping.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/climate_system.h"
#include "calendar/time_system.h"
#include "core/gm.h"
#include "core/mm.h"
#include "pcmodel/catalogue_store.h"
#include "pcmodel/item_record.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/pc_script.h"
#include "persistence/save_load_man.h"
#include "persistence/settings.h"
#include "platform/app_services.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "records/menu_params.h"
#include "scenes/scenes.h"
#include "trading/post_delivery.h"

namespace bb::savetest {

// IDs of the catalogue below.
namespace ids {
// Each kind of part counts from zero on its own. The catalogue lists its parts in this same order,
// so an ID is also the part's position in its list; keep both in step when adding a part.
inline constexpr int kCaseBig = 0;    // 1990: two 3.5" bays, two 5.25", one full height
inline constexpr int kCaseSmall = 1;  // 1992: one 3.5" bay, one 5.25"
inline constexpr int kMonitorVga = 0;
inline constexpr int kMonitorXga = 1;
inline constexpr int kDrive35 = 0;
inline constexpr int kDrive525 = 1;
inline constexpr int kDrive525fh = 2;
inline constexpr int kDrive35Other = 3;
inline constexpr int kDrive525Other = 4;
inline constexpr int kCpu33 = 0;    // 33 MHz, 1 core
inline constexpr int kCpu1000 = 1;  // 1000 MHz, 2 cores
inline constexpr int kRam4 = 0;     // 4 MB
inline constexpr int kRam16 = 1;    // 16 MB
inline constexpr int kGpu64 = 0;    // 64 MB
inline constexpr int kHdd40 = 0;    // 40 MB
inline constexpr int kHdd999 = 1;   // 999 MB
}  // namespace ids

// One rectangle of a single colour covering the whole picture.
inline Art boxArt(int w, int h, eng::Rgba c) { return Art{w, h, {{0, 0, w, h, c}}}; }

inline std::unique_ptr<Database> knownCatalogue() {
    auto db = std::make_unique<Database>();
    // Bays of a kind are stacked downwards: two 5.25" bays start at y 6 and 14, the first full
    // height bay at 30. With a step of 8, a fourth 5.25" bay would also start at 30 and overlap
    // it.
    auto pcCase = [](int id, int year, int bays35, int bays525, int bays525fh, eng::Vec2 offset) {
        PcCase c;
        c.ID = id;
        c.Name = "Case " + std::to_string(id);
        c.yearAvailable = year;
        c.startingPrice = 100;
        c.rarity = 1;
        c.offsetOnDesk = offset;
        c.art = boxArt(80, 60, {200, 200, 190, 255});
        for (int i = 0; i < bays525; ++i) c.bays525.push_back({10, 6 + i * 8, 40, 7});
        for (int i = 0; i < bays525fh; ++i) c.bays525fh.push_back({10, 30 + i * 12, 40, 11});
        for (int i = 0; i < bays35; ++i) c.bays35.push_back({55, 6 + i * 8, 20, 7});
        c.monitorPivot = {0, 0.9f};
        return c;
    };
    // The bay counts are passed as 3.5", 5.25", full height. The big case takes 2, 2, 1 and the
    // small one 1, 1, 0.
    db->PcCases = {pcCase(ids::kCaseBig, 1990, 2, 2, 1, {0.1f, 0.9f}), pcCase(ids::kCaseSmall, 1992, 1, 1, 0, {0, 1.2f})};
    auto monitor = [](int id, int hres, int vres) {
        PcMonitor m;
        m.ID = id;
        m.Name = "Monitor " + std::to_string(id);
        m.yearAvailable = 1990;
        m.startingPrice = 50;
        m.rarity = 1;
        m.screen = PcScreen{id, "Screen", 0, hres, vres, 60};
        m.art = boxArt(60, 50, {60, 60, 70, 255});
        return m;
    };
    db->PcMonitors = {monitor(ids::kMonitorVga, 640, 480), monitor(ids::kMonitorXga, 1024, 768)};
    auto drive = [](int id, int type, eng::Rgba color) {
        PcDrive d;
        d.ID = id;
        d.Name = "Drive " + std::to_string(id);
        d.Type = type;
        d.yearAvailable = 1985;
        d.yearDiscontinued = 2010;
        d.startingPrice = 20;
        d.rarity = 1;
        d.art = boxArt(20, 6, color);
        return d;
    };
    // The second argument is the drive's type, which is not its ID: IDs 0 to 4 have types 0, 1, 4,
    // 2, 3.
    db->PcDrives = {drive(ids::kDrive35, 0, {90, 90, 90, 255}), drive(ids::kDrive525, 1, {120, 90, 90, 255}),
                    drive(ids::kDrive525fh, 4, {90, 120, 90, 255}), drive(ids::kDrive35Other, 2, {90, 90, 120, 255}),
                    drive(ids::kDrive525Other, 3, {120, 120, 90, 255})};
    auto cpu = [](int id, float speed, int cores) {
        PcCpu c;
        c.ID = id;
        c.yearAvailable = 1985;
        c.rarity = 1;
        c.speed = speed;
        c.cores = cores;
        c.startingPrice = 80;
        return c;
    };
    db->PcCpus = {cpu(ids::kCpu33, 33, 1), cpu(ids::kCpu1000, 1000, 2)};
    auto ram = [](int id, float amount) {
        PcRam r;
        r.ID = id;
        r.yearAvailable = 1985;
        r.rarity = 1;
        r.amount = amount;
        r.startingPrice = 30;
        return r;
    };
    db->PcRams = {ram(ids::kRam4, 4), ram(ids::kRam16, 16)};
    PcGpu gpu;
    gpu.ID = ids::kGpu64;
    gpu.yearAvailable = 1985;
    gpu.rarity = 1;
    gpu.memoryAmount = 64;
    gpu.startingPrice = 40;
    db->PcGpus = {gpu};
    auto hdd = [](int id, float capacity) {
        PcHdd h;
        h.ID = id;
        h.yearAvailable = 1985;
        h.rarity = 1;
        h.capacity = capacity;
        h.startingPrice = 60;
        return h;
    };
    db->PcHdds = {hdd(ids::kHdd40, 40), hdd(ids::kHdd999, 999)};
    return db;
}

// A PC record with every drive entry beyond the case's bays at -1.
inline PcData pcRecord(int pcCase, int cpu, int ram, int gpu, int hdd, std::vector<int> d35, std::vector<int> d525,
                       std::vector<int> d525fh, int monitor = -1) {
    // The case is not looked up here, so the caller passes as many drives as it has bays. With d35
    // = {0, 3} the 3.5" entries become 0, 3, -1 and so on. A list must not be longer than the
    // record's array, as the index is unchecked.
    PcData r;
    r.type = 0;
    r.pcCase = pcCase;
    r.pcCpu = cpu;
    r.pcRam = ram;
    r.pcGpu = gpu;
    r.pcHdd = hdd;
    r.pcDrive35.fill(-1);
    r.pcDrive525.fill(-1);
    r.pcDrive525fh.fill(-1);
    for (size_t i = 0; i < d35.size(); ++i) r.pcDrive35[i] = d35[i];
    for (size_t i = 0; i < d525.size(); ++i) r.pcDrive525[i] = d525[i];
    for (size_t i = 0; i < d525fh.size(); ++i) r.pcDrive525fh[i] = d525fh[i];
    r.pcMonitor = monitor;
    return r;
}

// The case and the inner parts keep the defaults of PcData; type 1 is what sets this apart from
// the PC record above.
inline PcData monitorRecord(int monitor) {
    PcData r;
    r.type = 1;
    r.pcDrive35.fill(-1);
    r.pcDrive525.fill(-1);
    r.pcDrive525fh.fill(-1);
    r.pcMonitor = monitor;
    return r;
}

// Both scenes as the app registers them, on the known catalogue.
class SaveWorld : public ::testing::Test {
protected:
    void SetUp() override {
        auto db = knownCatalogue();
        // The templates are built while db still owns the catalogue; after the move below it is
        // null.
        buildTemplatesAndSprites(*db);
        setCatalogue(std::move(db));
        auto& engine = eng::Engine::get();
        engine.reset();
        // mkdtemp writes the final name over the six X, so this must be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/beigebox-saves-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        dataDir = folder;
        startApp();
        eng::setLogCapture(true);
    }
    // The services of a run of the app on the test's data folder.
    void startApp() {
        // Also run by restartApp, so whatever a fresh process would have anew is set here,
        // including the menu's choices, which are global and would otherwise carry over.
        auto& engine = eng::Engine::get();
        engine.setDataFolder(std::make_unique<eng::DataFolder>(dataDir));
        auto fake = std::make_unique<eng::FakeGamesService>();
        // Taken before the move: the engine owns the service from then on, and this pointer lasts
        // only until the engine drops it.
        service = fake.get();
        engine.setGames(std::move(fake));
        auto app = std::make_unique<eng::DesktopAppServices>();
        app->launchBrowser = false;
        // The local variable hides the field of the same name, hence the this->.
        this->app = app.get();
        engine.setApp(std::move(app));
        // A fixed seed makes the random draws repeat from run to run, and again after restartApp.
        engine.random().setSeed(17);
        menuParams() = MenuParams{};
        registerScenes();
    }
    // The app ends at once, whatever it was doing, and starts again.
    void restartApp() {
        // The folder and the catalogue stay, so the new run finds the files of the last one. The
        // scene pointers still refer to the old run until openGame or openMenu sets them again.
        eng::Engine::get().reset();
        startApp();
    }
    void TearDown() override {
        eng::setLogCapture(false);
        // The engine is reset while the catalogue and the folder still exist, since both are in
        // use until then.
        eng::Engine::get().reset();
        menuParams() = MenuParams{};
        setCatalogue(nullptr);
        // With an error code remove_all reports failure instead of throwing, so a failed clean-up
        // does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    eng::Engine& engine() const { return eng::Engine::get(); }
    eng::DataFolder& data() const { return engine().data(); }
    eng::Scene& scene() const { return *engine().scene(); }
    eng::Object* find(const std::string& path) const { return scene().find(path); }
    template <class T>
    T* control(const std::string& path) const {
        // Null both when the path finds nothing and when the object lacks that component.
        eng::Object* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // A player's tap on a button: only when it is shown and usable.
    bool tap(const std::string& path) const {
        // Returns false without clicking when the button is missing, hidden (itself or through a
        // parent) or disabled, so a test can also assert that a button cannot be used.
        auto* b = control<eng::Button>(path);
        if (!b || !b->gameObject().activeInHierarchy() || !b->isInteractable()) return false;
        b->click();
        return true;
    }
    std::string labelText(const std::string& path) const {
        auto* l = control<eng::Label>(path);
        // A missing label yields a text naming the path, so a failed comparison shows which one
        // was not found.
        return l ? l->text : "<no label " + path + ">";
    }
    bool shown(const std::string& path) const {
        eng::Object* o = find(path);
        return o && o->activeInHierarchy();
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : eng::capturedLog())
            if (l == line) return true;
        return false;
    }
    bool loggedStartingWith(const std::string& start) const {
        // rfind from position 0 can match only at the very start, which makes this a prefix test.
        for (const std::string& l : eng::capturedLog())
            if (l.rfind(start, 0) == 0) return true;
        return false;
    }

    // ---- the game scene ----
    void openGame() {
        // The menu's choices must be filled in before this, as openNewGame and openSavedGame do.
        engine().loadScene(1);
        bindGame();
    }
    // Call this by hand when a test reaches the game scene by another way than openGame, for
    // example through a menu button; otherwise the pointers are null or belong to an earlier
    // scene.
    void bindGame() {
        game = gm::m;
        pcs = game->sibling<PcManager>();
        calendar = game->sibling<timeSystem>();
        climate = game->sibling<climateSystem>();
        parcels = game->sibling<postDelivery>();
        saves = game->sibling<SaveLoadMan>();
    }
    // A game of the given name, as the menu starts it.
    void openNewGame(const std::string& name, int difficulty = 2) {
        MenuParams& p = menuParams();
        p.loadAction = 0;
        p.saveName = name;
        p.difficulty = difficulty;
        openGame();
    }
    void openSavedGame(const std::string& name) {
        // Action 1 loads, 0 starts anew. The difficulty is left as it was.
        menuParams().loadAction = 1;
        menuParams().saveName = name;
        openGame();
    }
    // Removes every item the start of a new game drew, so a test begins from nothing.
    void clearWorld() const {
        // The slots stay and only their contents go. Each loop takes the first child until none is
        // left, so it relies on destroy removing the child from its parent at once.
        for (const eng::ObjectRef* storage : {&game->shedStorage, &game->dumpsterStorage, &game->pcShopStorage,
                                              &game->pcShopCounterStorage, &game->benchmarkStorage})
            for (const auto& slot : (*storage)->children())
                while (slot->childCount() > 0) eng::destroy(slot->child(0));
        for (const eng::ObjectRef& position : pcs->pcPivot)
            while (position->childCount() > 0) eng::destroy(position->child(0));
    }
    eng::Object* slot(const eng::ObjectRef& storage, size_t i) const { return storage->child(i); }
    eng::Object* itemIn(const eng::Object* place) const {
        return place && place->childCount() ? place->child(0) : nullptr;
    }
    eng::Object* place(const PcData& record, eng::Object* where, bool isDesk = false) const {
        // The place should be empty: the first child is returned, which in an occupied slot need
        // not be the new item.
        pcs->spawnFromPcData(record, where, isDesk);
        return itemIn(where);
    }
    // What stands in each slot of a storage: its record, or type -2 for a free slot.
    std::vector<PcData> contents(const eng::ObjectRef& storage) const {
        // One entry per slot in slot order, so the index is the slot number: a PC, a free slot and
        // a monitor give types 0, -2, 1.
        std::vector<PcData> out;
        for (const auto& s : storage->children()) {
            PcData free;
            free.type = -2;
            out.push_back(s->childCount() ? describeItem(*s->child(0)) : free);
        }
        return out;
    }
    // Text left in a closed panel does not count; a closed panel gives an empty string.
    std::string infoShown() const { return game->infoPanel->activeSelf() ? game->infoText->text : std::string(); }

    // ---- the menu scene ----
    void openMenu() {
        engine().loadScene(0);
        menu = mm::mmm;
    }

    // The files as the disk has them, once the folder's background writes are done.
    std::string fileText(const std::string& name) const {
        // Without the flush a save still being written could be missed. A missing file reads as
        // empty text, so use fileExists to tell the two apart.
        data().flush();
        std::ifstream in(dataDir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeFile(const std::string& name, const std::string& text) const {
        // Flushed first so that a pending write cannot land on top of the test's text. The stream
        // is a temporary, closed at the end of its statement, so the file is complete on return.
        data().flush();
        std::ofstream(dataDir / name, std::ios::binary) << text;
    }
    bool fileExists(const std::string& name) const {
        data().flush();
        return std::filesystem::exists(dataDir / name);
    }

    std::filesystem::path dataDir;
    // Owned by the engine and replaced on each startApp.
    eng::FakeGamesService* service = nullptr;
    eng::DesktopAppServices* app = nullptr;
    // Set by bindGame and owned by the game scene; null until a game is opened.
    gm* game = nullptr;
    PcManager* pcs = nullptr;
    timeSystem* calendar = nullptr;
    climateSystem* climate = nullptr;
    postDelivery* parcels = nullptr;
    SaveLoadMan* saves = nullptr;
    mm* menu = nullptr;
};

}  // namespace bb::savetest
