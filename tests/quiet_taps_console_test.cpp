// End to end through the headless console: a seeded world depends only on
// what the player does to it. Every control clicks with a pitch of its own,
// yet touching controls that change nothing (the menu's, the place bar's)
// before a week passes leaves that week's rivals, dumpster and stock as they
// would have been without a single tap.

#include <string>
#include <vector>

#include "console_game_test.h"
#include "platform/audio.h"
#include "platform/engine.h"

namespace bb {
namespace {

class QuietTaps_Console : public ConsoleGameTest {
protected:
    QuietTaps_Console() : ConsoleGameTest(11, "bb-quiet-taps-console") {}

    // A fresh game of the same seed and data folder, as a new run would be.
    void restart() {
        TearDown();
        SetUp();
    }
    // A normal game started from the menu as a player does it, its first
    // weeks passed; `fidget` taps that many menu and place-bar controls
    // before each press.
    eng::Json twoWeeksWith(int fidget) {
        run("open-scene 0");
        run("advance 0.1");
        for (int i = 0; i < fidget; ++i) {
            run("tap OpenNewGamePanelButton");
            run("tap CloseNewGamePanelButton");
        }
        run("tap OpenNewGamePanelButton");
        run("type NameInputField quiet");
        run("tap NewButton");
        // Until the week that opens an event, so that its rivals are drawn too.
        eng::Json state;
        for (int week = 0; week < 4; ++week) {
            run("advance 61");
            for (int i = 0; i < fidget; ++i) {
                for (const char* place : kPlaceBar) run(std::string("tap ") + place);
            }
            run("tap NextWeekButton");
            state = run("state");
            if (state["event"]["open"].get<bool>()) break;
        }
        return state;
    }
    size_t clicksHeard() {
        auto& plays = dynamic_cast<eng::RecordingAudio&>(eng::Engine::get().audio()).plays;
        size_t pitches = 0;
        for (const auto& p : plays) pitches += p.clip == "click" && p.pitch != 1.0f;
        return pitches;
    }

    static constexpr const char* kPlaceBar[] = {"EnableShedButton",    "EnableDumpsterButton", "EnablePcShopButton",
                                                "EnableOutsideButton", "EnableBenchmarkButton", "EnableRoomButton"};
};

TEST_F(QuietTaps_Console, TheSameSeedGivesTheSameWorldWhateverControlsWereTouched) {
    const eng::Json still = twoWeeksWith(0);
    ASSERT_TRUE(still["event"]["open"].get<bool>()) << "the week's event and its rivals are part of the world";
    restart();
    const eng::Json fidgeted = twoWeeksWith(4);
    EXPECT_GE(clicksHeard(), 4u * 2 + 4u * 6) << "every tap still clicks at a pitch of its own";
    for (const char* key : {"money", "year", "month", "week", "yearTemp", "temperature", "dumpster", "stock",
                            "hall", "shed", "event", "parcels"}) {
        EXPECT_EQ(fidgeted[key], still[key]) << key;
    }
}

TEST_F(QuietTaps_Console, AClickSoundsAtAPitchFromNinetyToOneHundredTenPercent) {
    run("open-scene 0");
    run("advance 0.1");
    auto& plays = dynamic_cast<eng::RecordingAudio&>(eng::Engine::get().audio()).plays;
    plays.clear();
    for (int i = 0; i < 20; ++i) {
        run("tap OpenNewGamePanelButton");
        run("tap CloseNewGamePanelButton");
    }
    std::vector<float> pitches;
    for (const auto& p : plays) pitches.push_back(p.pitch);
    ASSERT_EQ(pitches.size(), 40u);
    float lo = 2, hi = 0;
    for (float p : pitches) lo = std::min(lo, p), hi = std::max(hi, p);
    EXPECT_GE(lo, 0.9f);
    EXPECT_LE(hi, 1.1f);
    EXPECT_GT(hi - lo, 0.1f) << "the pitch is drawn, not fixed";
    EXPECT_EQ(eng::Engine::get().random().drawCount(), 0u) << "not one draw of the world's generator";
}

}  // namespace
}  // namespace bb
