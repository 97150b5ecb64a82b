#pragma once
// The real scenes on a small catalogue of known parts, for every test that
// plays the game through its objects: a fresh data folder removed with the
// test, a fake games service, links that are only recorded, a seeded
// generator and a captured log. Which catalogue, seed and starting date a
// test plays with is its world (see world_catalogues.h); the fixture and its
// helpers are the same for all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "achievements/achievements_manager.h"
#include "benchmark/benchmark_events.h"
#include "calendar/climate_system.h"
#include "calendar/time_system.h"
#include "core/gm.h"
#include "core/mm.h"
#include "pcmodel/catalogue_store.h"
#include "pcmodel/item_record.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/pc_script.h"
#include "persistence/save_load_man.h"
#include "platform/app_services.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "records/menu_params.h"
#include "refusal_check.h"
#include "scenes/scenes.h"
#include "trading/online_pc_shop.h"
#include "trading/pc_shop.h"
#include "trading/post_delivery.h"

namespace bb::testworld {

inline Art boxArt(int w, int h, eng::Rgba c) { return Art{w, h, {{0, 0, w, h, c}}}; }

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

// A fresh folder for the game's files, removed with the test.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "beigebox-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDataFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What a world starts from.
struct World {
    std::unique_ptr<Database> (*catalogue)() = nullptr;
    uint64_t seed = 0;
    bool signedIn = false;
    // The game scene opens at the start of each test; else the test opens
    // the scene it needs.
    bool opensGame = true;
    // The date set when no menu ran (0: the scene's own), and the difficulty
    // (0: the scene's own).
    int year = 0, month = 0, week = 0, difficulty = 0;
};

class GameWorld : public ::testing::Test {
protected:
    explicit GameWorld(World world) : world_(world) {}

    void SetUp() override {
        auto db = world_.catalogue();
        buildTemplatesAndSprites(*db);
        changeTemplates(*db);
        setCatalogue(std::move(db));
        engine().reset();
        ASSERT_FALSE(folder_.path().empty());
        dataDir = folder_.path();
        startApp();
        refusalsAtStart_ = eng::refusalCount();
        eng::setLogCapture(true);
        if (!world_.opensGame) return;
        openGame();
        if (menuParams().loadAction == -1) setStartingDate();
    }
    void TearDown() override {
        expectNoRefusalsSince(refusalsAtStart_);
        eng::setLogCapture(false);
        engine().reset();
        menuParams() = MenuParams{};
        setCatalogue(nullptr);
    }
    // What the menu hands over; by default nothing (no menu ran).
    virtual void prepareMenu(MenuParams&) {}
    virtual uint64_t seed() const { return world_.seed; }
    // A test may add to the templates before the scene is built.
    virtual void changeTemplates(Database&) {}

    // The services of a run of the app on the test's data folder.
    void startApp() {
        engine().setDataFolder(std::make_unique<eng::DataFolder>(dataDir));
        auto fake = std::make_unique<eng::FakeGamesService>();
        fake->signedIn = world_.signedIn;
        service_ = fake.get();
        engine().setGames(std::move(fake));
        auto links = std::make_unique<eng::DesktopAppServices>();
        links->launchBrowser = false;
        app = links.get();
        engine().setApp(std::move(links));
        engine().random().setSeed(seed());
        menuParams() = MenuParams{};
        prepareMenu(menuParams());
        registerScenes();
    }
    // The app ends at once, whatever it was doing, and starts again.
    void restartApp() {
        engine().reset();
        startApp();
    }

    eng::Engine& engine() const { return eng::Engine::get(); }
    eng::DataFolder& data() const { return engine().data(); }
    eng::Scene& scene() const { return *engine().scene(); }
    eng::Random& random() const { return engine().random(); }
    const Database& db() const { return *gm::database; }
    eng::FakeGamesService& service() const { return *service_; }
    std::vector<std::string> reported() const {
        std::vector<std::string> list;
        for (const auto& r : service_->progressReports) list.push_back(r.id);
        return list;
    }

    // ---- controls, as a player finds them ----
    eng::Object* find(const std::string& path) const { return scene().find(path); }
    template <class T>
    T* control(const std::string& path) const {
        eng::Object* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // A player's tap on a button: only when it is shown and usable.
    bool tap(const std::string& path) const {
        auto* b = control<eng::Button>(path);
        if (!b || !b->gameObject().activeInHierarchy() || !b->isInteractable()) return false;
        b->click();
        return true;
    }
    std::string labelText(const std::string& path) const {
        auto* l = control<eng::Label>(path);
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
        for (const std::string& l : eng::capturedLog())
            if (l.rfind(start, 0) == 0) return true;
        return false;
    }
    void frame() const { engine().runFrame(); }

    // ---- the game scene ----
    void openGame() {
        engine().loadScene(1);
        bindGame();
    }
    void bindGame() {
        game = gm::m;
        pcs = game->sibling<PcManager>();
        calendar = game->sibling<timeSystem>();
        climate = game->sibling<climateSystem>();
        events = game->sibling<benchmarkEvents>();
        shop = game->sibling<pcShop>();
        onlineShop = game->onlinePcShop.get();
        parcels = game->sibling<postDelivery>();
        achievements = game->sibling<AchievementsManager>();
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
        menuParams().loadAction = 1;
        menuParams().saveName = name;
        openGame();
    }
    // Removes every item the start of a new game drew, so a test begins from nothing.
    void clearWorld() const {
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
    // Builds the item of a record in a storage slot, or on a desk position.
    eng::Object* place(const PcData& record, eng::Object* where, bool isDesk = false) const {
        pcs->spawnFromPcData(record, where, isDesk);
        return itemIn(where);
    }
    // What stands in each slot of a storage: its record, or type -2 for a free slot.
    std::vector<PcData> contents(const eng::ObjectRef& storage) const {
        std::vector<PcData> out;
        for (const auto& s : storage->children()) {
            PcData free;
            free.type = -2;
            out.push_back(s->childCount() ? describeItem(*s->child(0)) : free);
        }
        return out;
    }
    size_t itemsIn(const eng::ObjectRef& storage) const {
        size_t n = 0;
        for (const auto& s : storage->children()) n += s->childCount() > 0 ? 1 : 0;
        return n;
    }
    std::string infoShown() const { return game->infoPanel->activeSelf() ? game->infoText->text : std::string(); }
    std::string warningShown() const {
        return game->warningPanel->activeSelf() ? game->warningText->text : std::string();
    }
    void hideInfo() const { game->infoPanel->setActive(false); }
    void showOnly(void (gm::*enable)()) const {
        game->disableAll();
        (game->*enable)();
    }
    void setMoney(float m) const {
        game->money = m;
        game->updateMoneyValue();
    }

    // ---- the menu scene ----
    void openMenu() {
        engine().loadScene(0);
        menu = mm::mmm;
    }

    // ---- the files, as the disk has them once the folder's background writes are done ----
    std::string fileText(const std::string& name) const {
        data().flush();
        std::ifstream in(dataDir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeFile(const std::string& name, const std::string& text) const {
        data().flush();
        std::ofstream(dataDir / name, std::ios::binary) << text;
    }
    bool fileExists(const std::string& name) const {
        data().flush();
        return std::filesystem::exists(dataDir / name);
    }

    std::filesystem::path dataDir;
    eng::DesktopAppServices* app = nullptr;
    gm* game = nullptr;
    PcManager* pcs = nullptr;
    timeSystem* calendar = nullptr;
    climateSystem* climate = nullptr;
    benchmarkEvents* events = nullptr;
    pcShop* shop = nullptr;
    OnlinePcShop* onlineShop = nullptr;
    postDelivery* parcels = nullptr;
    AchievementsManager* achievements = nullptr;
    SaveLoadMan* saves = nullptr;
    mm* menu = nullptr;

private:
    void setStartingDate() const {
        if (world_.year) calendar->year = world_.year;
        if (world_.month) calendar->month = world_.month;
        if (world_.week) calendar->week = world_.week;
        if (world_.difficulty) game->saveScript->difficulty = world_.difficulty;
    }

    World world_;
    uint64_t refusalsAtStart_ = 0;
    TempDataFolder folder_;
    eng::FakeGamesService* service_ = nullptr;
};

}  // namespace bb::testworld
