// Faults that the fuzz targets and the soak test found, each kept as the
// smallest case that showed it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "app/console.h"
#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/database.h"
#include "persistence/save_file.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "records/menu_params.h"
#include "scenes/scenes.h"

namespace bb {
namespace {

TEST(Reliability_SaveFile, AYearTheCalendarCouldNotFollowIsReadAsItsLastYear) {
    SaveScript save;
    const SaveReadResult r = readSaveText(R"({"year":2147483647,"month":12,"week":4})", save);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(save.year, 1000000);
    EXPECT_EQ(r.notes, std::vector<std::string>{"year 2147483647 is beyond 1000000 and is read as 1000000"});

    SaveScript last;
    EXPECT_TRUE(readSaveText(R"({"year":1000000})", last).notes.empty());
    EXPECT_EQ(last.year, 1000000);
}

TEST(Reliability_Catalogue, ANumberBeyondAnyDoubleIsRefusedWithAMessage) {
    for (const char* text : {R"({"PcCases": [{"ID": 3e4147}]})", R"({"PcCases": -1e999})"}) {
        std::string error;
        EXPECT_EQ(loadCatalogue(text, "big.json", error), nullptr) << text;
        EXPECT_EQ(error, "big.json: not valid JSON: a number is too large to read") << text;
    }
}

// Both scenes of the game on a data folder of its own, driven by the console.
class Reliability_Console : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "beigebox-findings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        auto& engine = eng::Engine::get();
        engine.reset();
        engine.setDataFolder(std::make_unique<eng::DataFolder>(dir_));
        auto app = std::make_unique<eng::DesktopAppServices>();
        app->launchBrowser = false;
        engine.setApp(std::move(app));
        menuParams() = MenuParams{};
        registerScenes();
    }
    void TearDown() override {
        eng::Engine::get().reset();
        menuParams() = MenuParams{};
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string run(const std::string& line) { return console_.execute(line); }
    void writeFile(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(eng::Engine::get().data().writeText(name, text));
    }

    std::filesystem::path dir_;
    Console console_{eng::Engine::get()};
};

// The list of saves was filled and tapped within one frame: the entry still
// had its template's name and loaded a game that does not exist.
TEST_F(Reliability_Console, ASaveEntryTappedBeforeItsFirstFrameLoadsItsOwnSave) {
    writeFile("Alpha.kvts", R"({"saveName":"Alpha","difficulty":1,"money":77.0,"year":1996,"month":3,"week":2})");
    eng::Engine::get().loadScene(0);
    EXPECT_EQ(run("tap RefreshSavesButton"), "\"ok\"");
    EXPECT_EQ(run("tap SaveEntry0"), "\"ok\"");
    EXPECT_EQ(menuParams().saveName, "Alpha");
    EXPECT_EQ(run("tap LoadButton"), "\"ok\"");
    EXPECT_EQ(run("advance 0.1"), "\"ok\"");
    ASSERT_NE(gm::m, nullptr);
    EXPECT_EQ(gm::m->money, 77.0f);
    EXPECT_EQ(gm::m->sibling<timeSystem>()->year, 1996);
}

// A game scene built after another closed its windows through the manager of
// the scene that was gone: a read of freed memory at every second game scene
// (the address sanitizer's report). A manager gone leaves no pointer behind.
TEST_F(Reliability_Console, TheSecondGameSceneReachesOnlyItsOwnManager) {
    EXPECT_EQ(run("set-menu loadAction=0 saveName=First"), "\"ok\"");
    EXPECT_EQ(run("open-scene 1"), "\"ok\"");
    EXPECT_EQ(run("advance 0.1"), "\"ok\"");
    EXPECT_EQ(run("open-scene 0"), "\"ok\"");
    EXPECT_EQ(run("advance 0.1"), "\"ok\"");
    EXPECT_EQ(gm::m, nullptr) << "the game scene is gone, and so is its manager";
    EXPECT_EQ(run("set-menu loadAction=0 saveName=Second"), "\"ok\"");
    EXPECT_EQ(run("open-scene 1"), "\"ok\"");
    EXPECT_EQ(run("advance 0.1"), "\"ok\"");
    ASSERT_NE(gm::m, nullptr);
    EXPECT_EQ(gm::m->saveScript->saveName, "Second");
    EXPECT_EQ(eng::Json::parse(run("get PcOptionsWindow"))["active"], false) << "closed while its scene was built";
}

}  // namespace
}  // namespace bb
