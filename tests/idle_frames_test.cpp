// The window skips the frames of a game at rest (no input, nothing that
// moves, no routine due) instead of running them: in every place of the game
// those frames must change nothing but the clock.

#include <string>
#include <utility>

#include "console_game_test.h"
#include "platform/data_folder.h"
#include "records/menu_params.h"
#include "scenes/scenes.h"

namespace bb {
namespace {

constexpr uint64_t kRestingFrames = 600;

class Idle_RestingFrames : public ConsoleGameTest, public ::testing::WithParamInterface<const char*> {
protected:
    Idle_RestingFrames() : ConsoleGameTest(23, "bb-idle-frames") {}

    // A new game shown in the place of `button`, then left alone for the
    // resting frames, run or skipped; what the console sees afterwards.
    eng::Json restIn(const std::string& button, bool skip, const std::string& folder) {
        eng::Engine& engine = eng::Engine::get();
        engine.reset();
        menuParams() = MenuParams{};
        std::filesystem::create_directories(dir_ / folder);
        engine.setDataFolder(std::make_unique<eng::DataFolder>(dir_ / folder));
        engine.random().setSeed(23);
        registerScenes();
        run("set-menu loadAction=0 saveName=rest difficulty=2 startingYear=1998 sbm=0");
        run("open-scene 1");
        run("tap " + button);
        run("advance 1");
        if (skip) {
            engine.skipFrames(kRestingFrames - 1);
            engine.runFrame();
        } else {
            for (uint64_t i = 0; i < kRestingFrames; ++i) engine.runFrame();
        }
        return {{"tree", run("tree")},
                {"state", run("state")},
                {"time", engine.time()},
                {"physicsSteps", engine.physicsStepCount()}};
    }
};

TEST_P(Idle_RestingFrames, SkippingThemChangesNothingButTheClock) {
    const eng::Json ran = restIn(GetParam(), false, "ran");
    const eng::Json skipped = restIn(GetParam(), true, "skipped");
    ASSERT_FALSE(ran["tree"].empty());
    EXPECT_EQ(ran["time"], skipped["time"]);
    EXPECT_EQ(ran["physicsSteps"], skipped["physicsSteps"]);
    EXPECT_EQ(ran["state"], skipped["state"]);
    EXPECT_TRUE(ran["tree"] == skipped["tree"]) << "the scene's objects differ";
}

INSTANTIATE_TEST_SUITE_P(Places, Idle_RestingFrames,
                         ::testing::Values("EnableRoomButton", "EnableShedButton", "EnableDumpsterButton",
                                           "EnablePcShopButton", "EnableOutsideButton", "EnableBenchmarkButton"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace bb
