// A save cut short at any moment: a child process saves the game in a loop,
// each save a different state, and is killed at a random moment (its data
// folder's writer thread in the middle of a write, or between two), many
// times over. Every time, the save file must read as a save and be exactly
// one of the states that were saved, never older than the one found before;
// and the game loads it.
//
// BEIGEBOX_CRASH_KILLS=N sets the number of kills (scripts/reliability.sh
// runs a long series).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/catalogue_store.h"
#include "persistence/save_file.h"
#include "persistence/save_load_man.h"
#include "persistence/save_names.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "records/menu_params.h"
#include "scenes/scenes.h"
#include "trading/post_delivery.h"

namespace bb {
namespace {

constexpr int kShortRunKills = 150;
constexpr const char* kName = "Crash";
// The child stops by itself should the parent never kill it.
constexpr int kMostSavesOfAChild = 200000;
// Kills come within this many microseconds of the child's start.
constexpr int kLongestLife = 25000;

int killCount() {
    const char* text = std::getenv("BEIGEBOX_CRASH_KILLS");
    return text && *text ? std::atoi(text) : kShortRunKills;
}

class Reliability_CrashSafety : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "beigebox-crash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        auto& engine = eng::Engine::get();
        engine.reset();
        engine.setDataFolder(std::make_unique<eng::DataFolder>(dir_));
        auto app = std::make_unique<eng::DesktopAppServices>();
        app->launchBrowser = false;
        engine.setApp(std::move(app));
        engine.random().setSeed(5);
        registerScenes();
        menuParams() = MenuParams{};
        menuParams().loadAction = 0;
        menuParams().saveName = kName;
        engine.loadScene(1);
        engine.advance(0.1);
        ASSERT_NE(gm::m, nullptr);
    }
    void TearDown() override {
        eng::Engine::get().reset();
        menuParams() = MenuParams{};
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // State k of the game: its money tells k, and the parcels make the
    // texts of neighbouring states differ in length too.
    static void setState(int k) {
        gm& game = *gm::m;
        game.money = float(k) + 0.5f;
        game.sibling<timeSystem>()->week = 1 + k % 4;
        postDelivery& parcels = *game.sibling<postDelivery>();
        parcels.packages->clear();
        parcels.packageDeliveryTime->clear();
        for (int i = 0; i < k % 7; ++i) {
            auto monitor = std::make_shared<PcData>();
            monitor->type = 1;
            monitor->pcMonitor = (k + i) % 5;
            monitor->pcDrive525.fill(-1);
            monitor->pcDrive525fh.fill(-1);
            monitor->pcDrive35.fill(-1);
            parcels.packages->push_back(monitor);
            parcels.packageDeliveryTime->push_back(k % 3 - i);
        }
    }

    static std::string expectedText(int k) {
        setState(k);
        SaveScript& save = *gm::m->saveScript;
        UpdateValues(save, *gm::m);
        return saveText(save);
    }

    static SaveLoadMan& saves() { return *gm::m->sibling<SaveLoadMan>(); }

    // Saves states from `first` on, until killed.
    [[noreturn]] static void saveInALoop(int first) {
        for (int k = first; k < first + kMostSavesOfAChild; ++k) {
            setState(k);
            saves().Save();
        }
        ::_exit(0);
    }

    std::string savedText() const { return eng::Engine::get().data().readText(saveFileName(kName)).value_or(""); }

    std::filesystem::path dir_;
};

TEST_F(Reliability_CrashSafety, EveryKilledSaveLeavesOneOfTheSavedStatesWhole) {
    setState(0);
    ASSERT_TRUE(saves().Save());
    std::mt19937 random(2024);
    int found = 0, newer = 0;
    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        // A forked child has none of its parent's threads: the parent's
        // writes are done before, and the child's own writer starts with its
        // first save.
        eng::Engine::get().data().flush();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveInALoop(found + 1);
        ::usleep(std::uniform_int_distribution<useconds_t>(0, kLongestLife)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";

        const std::string text = savedText();
        SaveScript read;
        const SaveReadResult result = readSaveText(text, read);
        ASSERT_TRUE(result.ok) << "kill " << kill << ": " << result.error << "\n" << text;
        ASSERT_TRUE(result.notes.empty()) << "kill " << kill << ": " << result.notes.front();
        const int k = int(read.money);
        ASSERT_EQ(read.money, float(k) + 0.5f) << "kill " << kill;
        ASSERT_GE(k, found) << "kill " << kill << " brought back an older save";
        ASSERT_EQ(text, expectedText(k)) << "kill " << kill << ": the file is not state " << k << " whole";
        if (k > found) ++newer;
        found = k;
    }
    RecordProperty("kills", kills);
    std::printf("crash safety: %d kills survived, %d of them during a series of new saves\n", kills, newer);
    EXPECT_GT(newer, kills / 4) << "most kills came before the child saved anything";

    // The game itself continues from what the last kill left.
    menuParams().loadAction = 1;
    eng::Engine::get().loadScene(1);
    eng::Engine::get().advance(0.1);
    EXPECT_EQ(gm::m->money, float(found) + 0.5f);
    EXPECT_EQ(gm::m->sibling<postDelivery>()->packages->size(), size_t(found % 7));
}

}  // namespace
}  // namespace bb
