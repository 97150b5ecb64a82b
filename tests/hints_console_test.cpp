// End to end through the headless console: what tells a new player what to
// do. The first game's hint card until it is read, the place bar's badges
// for parcels waiting, an open event and bills near the seizure line, and
// the thermometer's reading with a fill from cold to warm.

#include <cmath>
#include <string>

#include "calendar/time_system.h"
#include "console_game_test.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace bb {
namespace {

// Each test opens a game through startGame with its own menu parameters, presses buttons by name,
// and reads the outcome back through shown, label and the console's state. Where a test must force
// a value or read a raw colour, component reaches past the console into the engine running in the
// same process. Time moves only when a command moves it, so a short advance stands between most
// changes and the badge checks that follow.
class Hints_Console : public ConsoleGameTest {
protected:
    Hints_Console() : ConsoleGameTest(3, "bb-hints-console") {}
    // The menu's values are set before the scene is opened, because the new game starts from them.
    // Callers supply at least difficulty and sbm in params. Nothing is reset here, so a second
    // call in one test plays a later game on the same data.
    void startGame(const std::string& params) {
        run("set-menu loadAction=0 saveName=hints startingYear=1995 " + params);
        run("open-scene 1");
        run("advance 0.05");
    }
    // Reads activeInHierarchy, so an object under a hidden parent counts as hidden too.
    bool shown(const std::string& path) { return get(path)["activeInHierarchy"].get<bool>(); }
    // Null when the object or the component is absent. The pointer belongs to the open scene, so
    // fetch it after startGame, not before.
    template <class T>
    T* component(const std::string& name) {
        eng::Object* o = eng::Engine::get().scene()->find(name);
        return o ? o->getComponent<T>() : nullptr;
    }
};

TEST_F(Hints_Console, TheFirstGamesHintCardStaysUntilItIsRead) {
    startGame("difficulty=2 sbm=0");
    ASSERT_TRUE(shown("HintCard"));
    EXPECT_EQ(label(pathOf("HintCard") + "/Hint0"), "\u2192 Your first PC is a gift: it waits in the Shed.");
    EXPECT_EQ(label(pathOf("HintCard") + "/Hint1"), "\u2192 Tap a PC or a monitor to see it and move it.");
    EXPECT_EQ(label(pathOf("HintCard") + "/Hint2"), "\u2192 Parcels you order wait by the door here.");
    // It leaves the places and the items in reach.
    run("tap EnableShedButton");
    // A visit to the shed and back must not count as having read the card.
    run("tap EnableRoomButton");
    EXPECT_TRUE(shown("HintCard")) << "until it is read";
    run("tap CloseHintCardButton");
    EXPECT_FALSE(shown("HintCard"));

    // Same fixture and same data: closing the card in the first game has to carry over to this
    // one.
    startGame("difficulty=2 sbm=0");
    EXPECT_FALSE(shown("HintCard")) << "a later game";
}

TEST_F(Hints_Console, TheFirstHintTellsWhereTheFirstPcIs) {
    const struct {
        int difficulty;
        bool gift;
        const char* hint;
    } cases[] = {{1, true, "\u2192 Your first PC is a gift: it waits in the Shed."},
                 {2, true, "\u2192 Your first PC is a gift: it waits in the Shed."},
                 {3, false, "\u2192 No gift this time: find a PC in the Dumpster."}};
    // The card is never closed in this loop, which is why it comes up again for the second and
    // third game.
    for (const auto& c : cases) {
        startGame("difficulty=" + std::to_string(c.difficulty) + " sbm=0");
        ASSERT_TRUE(shown("HintCard")) << c.difficulty;
        EXPECT_EQ(label(pathOf("HintCard") + "/Hint0"), c.hint) << c.difficulty;
        // Ties the wording to the world: slot 0 of the shed is filled when the hint promises a
        // gift, and null at difficulty 3.
        EXPECT_EQ(run("state")["shed"][0].is_null(), !c.gift) << c.difficulty;
    }
}

TEST_F(Hints_Console, TheHallsButtonCarriesABadgeWhileAnEventIsOpen) {
    startGame("difficulty=2 sbm=52 im=on");
    EXPECT_FALSE(shown("EventBadge"));
    // Two presses lead from week 1 to week 3, where an event opens; the third press below enters
    // week 4, which ends it.
    run("tap NextWeekButton");
    run("tap NextWeekButton");
    run("advance 0.05");
    ASSERT_TRUE(run("state")["event"]["open"].get<bool>());
    EXPECT_TRUE(shown("EventBadge"));
    EXPECT_EQ(label("EventBadgeText"), "\u2605 Open");
    run("tap NextWeekButton");
    run("advance 0.05");
    EXPECT_FALSE(shown("EventBadge"));
}

TEST_F(Hints_Console, TheRoomsButtonCountsParcelsWaitingAndWarnsOfBills) {
    startGame("difficulty=2 sbm=52 im=on");
    EXPECT_FALSE(shown("ParcelsBadge"));
    EXPECT_FALSE(shown("BillsBadge"));
    run("tap OpenComputerPanelButton");
    run("tap OpenWebsite0Button");
    run("advance 0.05");
    run("tap Listing0");
    run("tap OrderProductButton");
    run("tap CloseInfoPanelButton");
    run("tap CloseComputerPanelButton");
    // Stops at the first week with a parcel, so the test does not depend on the exact delivery
    // time, only on it being four weeks at most.
    for (int week = 0; week < 4 && !shown("ParcelsBadge"); ++week) {
        run("tap NextWeekButton");
        run("advance 0.05");
    }
    ASSERT_TRUE(shown("ParcelsBadge"));
    EXPECT_EQ(label("ParcelsBadgeText"), "\u2709 1");

    auto* calendar = component<timeSystem>("GameManager");
    ASSERT_NE(calendar, nullptr);
    // Sets the debt directly to test both sides of the limit: one below it shows nothing, the
    // limit itself already warns.
    calendar->billsToPay = timeSystem::kBillsReminderFrom - 1;
    run("advance 0.05");
    EXPECT_FALSE(shown("BillsBadge"));
    calendar->billsToPay = timeSystem::kBillsReminderFrom;
    run("advance 0.05");
    EXPECT_TRUE(shown("BillsBadge"));
    EXPECT_EQ(label("BillsBadgeText"), "\u26A0 Bills");

    // Both badges of the room's button are read whole: neither covers the other.
    const eng::Json bills = get("BillsBadge"), parcels = get("ParcelsBadge");
    // Compares the right edge of the bills badge with the left edge of the parcels badge: at x 10
    // and 50 wide, the other must start at 60 or later.
    EXPECT_LE(bills["position"][0].get<float>() + bills["size"][0].get<float>(), parcels["position"][0].get<float>());
}

TEST_F(Hints_Console, TheThermometerReadsInDegreesAndItsFillGoesFromColdToWarm) {
    startGame("difficulty=2 sbm=52 im=on");
    auto* slider = component<eng::Slider>("ThermometerSlider");
    ASSERT_NE(slider, nullptr);
    bool sawCold = false, sawWarm = false;
    // Four weeks to a month makes 48 presses a full year, enough to pass through both winter and
    // summer.
    for (int week = 0; week < 48; ++week) {
        const float t = run("state")["temperature"];
        const long whole = std::lround(t);
        // The sign comes from the rounded number, so -0.4 reads as 0 without a minus, while -2.5
        // rounds away from zero to 3 with one. The minus is U+2212, not a hyphen.
        EXPECT_EQ(label("ThermometerText"), (whole < 0 ? "\u2212" : "") + std::to_string(std::labs(whole)) + " \u00B0C");
        if (t < -5) {
            sawCold = true;
            EXPECT_GT(slider->fillColor.b, slider->fillColor.r) << t;
        }
        if (t > 20) {
            sawWarm = true;
            EXPECT_GT(slider->fillColor.r, slider->fillColor.b) << t;
        }
        run("tap NextWeekButton");
    }
    // Without these two checks a year of mild weather would pass with no colour ever compared.
    EXPECT_TRUE(sawCold);
    EXPECT_TRUE(sawWarm);
}

}  // namespace
}  // namespace bb
