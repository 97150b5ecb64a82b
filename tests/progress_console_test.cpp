// End to end through the headless console: the progress beside the game.
// The first game's steps tick as they are done, at each difficulty; the
// toasts tell what a tap came to and take no tap; the progress file beside
// the save comes back with the game, and a damaged one costs only itself.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console_game_test.h"
#include "pcmodel/spec_texts.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/tap.h"
#include "platform/ui.h"
#include "progress/progress_tracker.h"

namespace bb {
namespace {

// Plays the first game through console commands and reads the result back from the screen's nodes.
// A test starts a game with startGame(), taps controls by name, lets a little game time run with
// "advance", and then asks the helpers for the list of steps, the pointer's frame or the toast.
// Toasts queue up, so a test that expects a certain one first lets the earlier ones go with
// waitOutToasts(). Where the seeded world decides whether a sale, an order or a payment goes
// through, the test reads the state and checks the outcome that came about.
constexpr const char* kShed = "World/ShedObj/ShedStorage/Slot";
constexpr const char* kDumpster = "World/DumpsterObj/DumpsterStorage/Slot";
constexpr const char* kMoveButtons = "Canvas/PcOptionsWindow/PcPage/PcOptionsMoveButtons/";

class Progress_Console : public ConsoleGameTest {
protected:
    Progress_Console() : ConsoleGameTest(7, "bb-progress-console") {}
    // The menu's choices are set before the scene opens, since the game starts from them. The
    // caller adds difficulty and sbm in params. The short advance runs the first frames, so the
    // screen is filled in before a test reads it.
    void startGame(const std::string& params) {
        run("set-menu loadAction=0 saveName=steps startingYear=1995 " + params);
        run("open-scene 1");
        run("advance 0.05");
    }
    // Asks for activeInHierarchy rather than the node's own flag, so a control inside a closed
    // window counts as hidden.
    bool shown(const std::string& path) { return get(path)["activeInHierarchy"].get<bool>(); }
    // The list's line of a step, found by its words.
    std::string stepLine(const std::string& words) {
        // Nine lines, Step0 to Step8, are enough for the longest list, the one whose header counts
        // to 9.
        for (int i = 0; i < 9; ++i) {
            const std::string line = label("Step" + std::to_string(i));
            if (line.find(words) != std::string::npos) return line;
        }
        // An empty string means that no line has the words. ticked() is then false as well, so a
        // false ticked() alone does not prove that the step is in the list.
        return {};
    }
    // rfind() from position 0 can only match at the very start, which makes it a test for the
    // prefix: the line must begin with the check mark and a blank.
    bool ticked(const std::string& words) { return stepLine(words).rfind("\u2713 ", 0) == 0; }
    // The step pointer's frame stands around the control of that name.
    bool framed(const std::string& name) {
        // Only the top bar of the frame is measured. It must start 14 to the left of the control
        // and 14 above it, and be 28 wider, 14 for each side: a control at x 100 with width 200
        // needs a bar at x 86 with width 228. The values are compared exactly.
        const eng::Json top = get(pathOf("StepPointerTop"));
        const eng::Json target = get(pathOf(name));
        return shown(pathOf("StepPointerTop")) && top["position"][0].get<float>() == target["position"][0].get<float>() - 14 &&
               top["position"][1].get<float>() == target["position"][1].get<float>() - 14 &&
               top["size"][0].get<float>() == target["size"][0].get<float>() + 28;
    }
    // The text has two lines: "Steps", then the count of done steps, the total and an arrow. The
    // arrow points down while the list is closed and up while it is open, so a test that compares
    // the whole header must know which it is.
    std::string header() { return label(pathOf("ToggleFirstStepsListButton") + "/Text"); }
    // A hidden toast gives an empty string, whatever text its label still holds. The other helpers
    // and tests take "empty" to mean that no toast is on screen.
    std::string toast() { return shown("Toast") ? label("ToastText") : std::string(); }
    // Lets the toast on screen go.
    void waitOutToasts() {
        // One round of 2.6 seconds outlasts the two and a half seconds a lone toast stays. The
        // limit of eight rounds ends the loop even if a toast never goes.
        for (int i = 0; i < 8 && !toast().empty(); ++i) run("advance 2.6");
    }
    // Goes on by one week. A message left open is closed first, as it would be in the way of the
    // tap on the button.
    void nextWeek() {
        for (const char* panel : {"Info", "Warning"})
            if (shown(std::string(panel) + "Panel")) run("tap Close" + std::string(panel) + "PanelButton");
        // While the button is not active yet, a minute of game time is let pass before it is
        // tapped.
        if (!get("NextWeekButton")["active"].get<bool>()) run("advance 60");
        run("tap NextWeekButton");
        run("advance 0.05");
    }
    // The first dumpster slot with a PC, over as many weeks as it takes.
    int dumpsterPc() {
        // The dumpster is looked at before each week is passed, so no week goes by if a PC lies
        // there already. Twelve weeks without one give -1, which the callers must check before
        // they build a slot's path from it. Passing weeks also ticks the "Next week" step.
        for (int week = 0; week < 12; ++week) {
            const eng::Json dumpster = run("state")["dumpster"];
            // An empty slot is null and has no type, so the null test has to come first. Type 0 is
            // a PC.
            for (size_t i = 0; i < dumpster.size(); ++i)
                if (!dumpster[i].is_null() && dumpster[i]["type"] == 0) return int(i);
            nextWeek();
        }
        return -1;
    }
};

// Difficulty 1 Easy, 2 Normal (both with the gift in the shed), 3 Hard (none).
class Progress_FirstSteps : public Progress_Console, public ::testing::WithParamInterface<int> {};

// Follows one PC from the dumpster to the counter and checks after each action that its own step
// is ticked, and in places that the next one is not yet. The gift adds a step at the front, so the
// total and the first control pointed at depend on the difficulty.
TEST_P(Progress_FirstSteps, EachStepTicksAsItIsDoneAndTheNextIsPointedAt) {
    const int difficulty = GetParam();
    const bool gift = difficulty != 3;
    startGame("difficulty=" + std::to_string(difficulty) + " sbm=0");
    run("tap CloseHintCardButton");
    const std::string total = gift ? "/9" : "/8";
    ASSERT_TRUE(shown("FirstStepsCard"));
    EXPECT_EQ(header(), "Steps\n0" + total + " \u25BE");
    EXPECT_FALSE(shown("FirstStepsList"));
    run("tap ToggleFirstStepsListButton");
    EXPECT_TRUE(shown("FirstStepsList"));
    EXPECT_EQ(label("Step0"), gift ? "\u2192 See your gift PC in the Shed" : "\u2192 Look in the Dumpster for free PCs");
    run("advance 0.05");
    // The gold frame stands around the control that leads to the next step.
    EXPECT_TRUE(shown("StepPointer"));
    EXPECT_TRUE(framed(gift ? "EnableShedButton" : "EnableDumpsterButton"));
    // Closes the list again. ticked() still works from here on, since it reads the text of the
    // lines and does not ask whether they are shown.
    run("tap ToggleFirstStepsListButton");

    // Counts the steps done so far for the header: with the gift it reaches 2 of 9 after the look
    // into the dumpster, without it 1 of 8.
    int done = 0;
    if (gift) {
        run("tap EnableShedButton");
        run("advance 0.05");
        EXPECT_TRUE(ticked("gift PC"));
        EXPECT_EQ(toast(), "\u2713 See your gift PC in the Shed");
        ++done;
    }
    if (gift) {
        EXPECT_TRUE(framed("EnableDumpsterButton")) << "on to the next step";
    }
    run("tap EnableDumpsterButton");
    run("advance 0.05");
    EXPECT_TRUE(ticked("Dumpster"));
    EXPECT_FALSE(shown("StepPointer")) << "a PC in the world has no control to point at";
    // Opens the list, so the header checked next has the arrow that points up.
    run("tap ToggleFirstStepsListButton");
    ++done;
    EXPECT_EQ(header(), "Steps\n" + std::to_string(done) + total + " \u25B4");
    EXPECT_FALSE(ticked("inspect"));

    const int slot = dumpsterPc();
    ASSERT_GE(slot, 0);
    // dumpsterPc() may have passed weeks in its search, which ticks this step early. That is kept
    // here, so the end of the test knows whether the step can still be seen unticked.
    const bool weekPassed = ticked("Next week");
    run("tap " + itemPath(kDumpster + std::to_string(slot)));
    run("advance 0.05");
    EXPECT_TRUE(ticked("inspect"));
    run("tap " + std::string(kMoveButtons) + "MovePc3Button");
    run("advance 0.05");
    EXPECT_TRUE(ticked("counter"));
    run("tap EnablePcShopButton");
    run("advance 0.1");
    // The ticks before this have told toasts of their own. They must be gone, or the toast read
    // after the sale would be one of them.
    waitOutToasts();
    // Read before the sale, as the items leave the counter with it.
    const float offer = run("state")["counterTotalValue"];
    run("tap PcShopSellButton");
    // The shop refuses a counter worth less than 25: an offer of 24 leaves the step open and
    // brings up a message to close, an offer of 25 sells.
    if (offer >= 25) {
        // The sale is told at once, the step it ticks right after.
        EXPECT_EQ(toast(), "Sold 1 item for " + fixedText(offer, 1));
        // The sale's toast gives way after about a second because another one waits. At 2.6
        // seconds the tick's toast has been up for some 1.6 of its 2.5 seconds, so it can still be
        // read.
        run("advance 2.6");
        EXPECT_TRUE(ticked("Sell"));
        EXPECT_EQ(toast(), "\u2713 Sell it at the counter");
    } else {
        EXPECT_FALSE(ticked("Sell")) << "a refused sale sold nothing";
        run("tap CloseInfoPanelButton");
    }
    if (!weekPassed) {
        EXPECT_FALSE(ticked("Next week"));
        nextWeek();
    }
    EXPECT_TRUE(ticked("Next week"));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Progress_FirstSteps, ::testing::Values(1, 2, 3));

// The list of a sandbox game is one step shorter, 8 instead of 9 with the gift and 7 instead of 8
// without. The last case is a normal game and shows that the step is there when bills are due.
TEST_F(Progress_Console, ASandboxGameHasNoBillsStep) {
    struct Case {
        const char* params;
        const char* header;
    };
    for (const Case& c : {Case{"difficulty=2 sbm=52", "Steps\n0/8 \u25BE"}, Case{"difficulty=3 sbm=52", "Steps\n0/7 \u25BE"},
                          Case{"difficulty=2 sbm=0", "Steps\n0/9 \u25BE"}}) {
        startGame(c.params);
        EXPECT_EQ(header(), c.header) << c.params;
        // Compares two truths: the line must be missing exactly when the case is a sandbox one, so
        // a wrong line fails the test in either direction.
        EXPECT_EQ(stepLine("bills").empty(), std::string(c.params).find("sbm=52") != std::string::npos) << c.params;
    }
}

// Covers the steps that the walk from dumpster to counter does not reach. The order matters: the
// online shop comes first while there is money, then the event, and the bills last, as they need
// weeks to pass.
TEST_F(Progress_Console, TheOnlineShopTheEventAndTheBillsTickTheirSteps) {
    startGame("difficulty=1 sbm=0");
    run("tap CloseHintCardButton");
    // The online shop first, while the money lasts.
    run("tap OpenComputerPanelButton");
    run("advance 0.05");
    EXPECT_FALSE(shown("FirstStepsCard")) << "the desktop fills the screen";
    run("tap OpenWebsite0Button");
    run("advance 0.05");
    run("tap Listing0");
    const float before = run("state")["money"];
    run("tap OrderProductButton");
    const eng::Json parcels = run("state")["parcels"];
    // A parcel in the state tells that the order went through. Without one the shop refused it,
    // and then the money must be untouched and the step still open.
    if (!parcels.empty()) {
        EXPECT_TRUE(ticked("online shop"));
        // The newest parcel is the last in the list. Its weeks go into the expected words, with
        // "week" for 1 and "weeks" for the rest.
        const int weeks = parcels.back()["weeks"];
        run("advance 3");
        EXPECT_EQ(toast(), "Ordered: the parcel comes in " + std::to_string(weeks) + (weeks == 1 ? " week" : " weeks"));
    } else {
        EXPECT_EQ(run("state")["money"].get<float>(), before);
        EXPECT_FALSE(ticked("online shop"));
    }
    // Which windows are still open depends on how the order went, so each is closed only if it is
    // shown, and before the desktop under it.
    if (shown("InfoPanel")) run("tap CloseInfoPanelButton");
    if (shown("ListingWindow")) run("tap CloseListingWindowButton");
    run("tap CloseComputerPanelButton");
    run("advance 0.05");
    EXPECT_TRUE(shown("FirstStepsCard"));

    // On to the first open event, and the gift into the hall.
    for (int week = 0; week < 4 && !run("state")["event"]["open"].get<bool>(); ++week) nextWeek();
    // Four weeks at most are passed in search of an open event. Without one the benchmark step
    // could not be ticked below.
    ASSERT_TRUE(run("state")["event"]["open"].get<bool>());
    run("tap EnableShedButton");
    run("tap " + itemPath(std::string(kShed) + "0"));
    // With no toast left on screen, the one for the move shows at once and can be read without an
    // advance.
    waitOutToasts();
    run("tap " + std::string(kMoveButtons) + "MovePc6Button");
    EXPECT_EQ(toast(), "Moved to Hall");
    // A PC in the hall is not enough: the step is ticked only once the event has been started.
    EXPECT_FALSE(ticked("benchmark"));
    run("tap EnableBenchmarkButton");
    run("tap StartEventButton");
    run("advance 0.05");
    EXPECT_TRUE(ticked("benchmark"));
    run("tap CloseInfoPanelButton");

    // The bills of the month, paid from the mail.
    for (int week = 0; week < 5 && run("state")["billsToPay"].get<float>() <= 0; ++week) {
        nextWeek();
        // nextWeek() closes messages only before it moves on, so a warning that came with the new
        // week is closed here. Otherwise it would still be open after the last round.
        if (shown("WarningPanel")) run("tap CloseWarningPanelButton");
    }
    const float bills = run("state")["billsToPay"];
    ASSERT_GT(bills, 0);
    run("tap EnableRoomButton");
    run("tap OpenMailPanelButton");
    waitOutToasts();
    run("tap PayBillsButton");
    run("advance 0.05");
    // A payment that the money does not cover leaves the bills as they were, and the step must
    // then stay open.
    if (run("state")["billsToPay"].get<float>() == 0) {
        EXPECT_TRUE(ticked("bills"));
    } else {
        EXPECT_FALSE(ticked("bills")) << "not enough money to pay";
    }
}

// A card over the place hides the frame from its first frame, as the frame
// would shine over the card's dimmed backdrop; it is back as the card goes.
// A control on the card itself keeps its frame.
TEST_F(Progress_Console, TheFrameHidesUnderACardAndComesBackAsItCloses) {
    struct Card {
        std::string open, close;
    };
    startGame("difficulty=2 sbm=0");
    run("tap CloseHintCardButton");
    run("tap EnableShedButton");
    run("advance 0.5");
    // The visit to the shed has ticked the gift's step, so the frame stands around the way to the
    // dumpster. Both cards below are opened with this frame showing.
    ASSERT_TRUE(framed("EnableDumpsterButton"));
    const Card cards[] = {{"OpenGameMenuPanelButton", "CloseGameMenuPanelButton"},
                          {itemPath(std::string(kShed) + "0"), "CloseWindowButton"}};
    for (const Card& card : cards) {
        run("tap " + card.open);
        // The wait is kept this short on purpose: after a longer one, a frame that went away late
        // would pass too.
        run("advance 0.02");
        EXPECT_FALSE(shown("StepPointer")) << card.open;
        run("tap " + card.close);
        run("advance 0.02");
        EXPECT_TRUE(framed("EnableDumpsterButton")) << card.close;
    }

    run("tap EnableDumpsterButton");
    const int slot = dumpsterPc();
    ASSERT_GE(slot, 0);
    // Opening the PC ticks the step to inspect one. The next step is to put it on the counter, and
    // its button lies in the window that has just opened.
    run("tap " + itemPath(kDumpster + std::to_string(slot)));
    run("advance 0.5");
    EXPECT_TRUE(framed("MovePc3Button")) << "on the PC's own window";
}

TEST_F(Progress_Console, TheStepsButtonMakesWayForTheComputerInTheSameTap) {
    startGame("difficulty=2 sbm=0");
    run("tap CloseHintCardButton");
    run("advance 0.05");
    ASSERT_TRUE(shown("FirstStepsCard"));
    // No frame between the taps: the desktop's controls under the steps'
    // button are in reach at once, the gamble's Close among them.
    run("tap OpenComputerPanelButton");
    EXPECT_FALSE(shown("FirstStepsCard"));
    run("tap OpenMoneyGambleButton");
    // The reply to the tap is compared as JSON text, hence the quotes inside the string. Any other
    // reply means that the tap did not reach the button.
    EXPECT_EQ(error("tap CloseMoneyGambleButton"), "\"ok\"") << "not covered by the steps' button";
    EXPECT_FALSE(shown("MoneyGamble"));
    run("tap CloseComputerPanelButton");
    EXPECT_TRUE(shown("FirstStepsCard")) << "and back as the desktop goes";
}

// The steps' button stands clear of every control of every place, on every
// shape of phone; the list it opens and the toasts take no tap at all.
class Progress_Shapes : public Progress_Console, public ::testing::WithParamInterface<float> {
protected:
    // The height is set after the base's SetUp() and before the tests call startGame(), so the
    // game opens on a screen of that shape.
    void SetUp() override {
        Progress_Console::SetUp();
        eng::setCanvasHeight(GetParam());
    }
};

// A rectangle on the canvas with y growing downwards. Edges that only touch do not meet: a box
// from 0 to 100 and one from 100 to 200 stand clear of each other.
struct Box {
    float left, top, right, bottom;
    bool meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// A node's position is taken as its top left corner: position 10, 20 with size 30, 40 gives the
// edges 10, 20, 40, 60.
Box boxOf(const eng::Json& node) {
    const float x = node["position"][0], y = node["position"][1];
    return {x, y, x + node["size"][0].get<float>(), y + node["size"][1].get<float>()};
}

// Walks the whole tree under the node and adds to out without clearing it, so the buttons of
// several trees can be gathered in one list. A button inside a hidden parent is left out.
void collectButtons(const eng::Json& node, std::vector<eng::Json>& out) {
    if (node.contains("button") && node["activeInHierarchy"].get<bool>()) out.push_back(node);
    for (const eng::Json& child : node["children"]) collectButtons(child, out);
}

TEST_P(Progress_Shapes, TheStepsButtonCoversNoControlOfAnyPlace) {
    startGame("difficulty=2 sbm=0");
    // Measured once and held against the buttons of all six places, each opened in turn.
    const Box steps = boxOf(get(pathOf("ToggleFirstStepsListButton")));
    const std::vector<std::pair<std::string, std::string>> places = {
        {"EnableRoomButton", "RoomPanel"},         {"EnableShedButton", "ShedPanel"},
        {"EnableDumpsterButton", "DumpsterPanel"}, {"EnablePcShopButton", "PcShopPanel"},
        {"EnableOutsideButton", "OutsidePanel"},   {"EnableBenchmarkButton", "BenchmarkPanel"}};
    for (const auto& [button, panel] : places) {
        run("tap " + button);
        run("advance 0.1");
        std::vector<eng::Json> buttons;
        collectButtons(run("tree " + panel), buttons);
        // The top bar stays the same list of controls beside every place, so it is gathered along
        // with the place's own panel.
        collectButtons(run("tree TopBar"), buttons);
        // The steps' button must not be part of either tree, as it would then meet itself.
        for (const eng::Json& b : buttons)
            EXPECT_FALSE(steps.meets(boxOf(b))) << panel << ": " << b["name"].get<std::string>();
    }
}

// The three canvas heights apply to both tests of Progress_Shapes, also to the one that is defined
// further down.
INSTANTIATE_TEST_SUITE_P(Phones, Progress_Shapes, ::testing::Values(1920.0f, 2340.0f, 2520.0f));

// The card of a window: its shown children together.
Box cardOf(const eng::Json& window) {
    // Starts inside out, so the first child's edges replace all four values. A window with no
    // shown child keeps this box, which meets nothing.
    Box card{1e9f, 1e9f, -1e9f, -1e9f};
    for (const eng::Json& child : window["children"]) {
        // Only direct children that are active and have a size count. The window's own box is not
        // used.
        if (!child["active"].get<bool>() || !child.contains("size")) continue;
        const Box b = boxOf(child);
        card = {std::min(card.left, b.left), std::min(card.top, b.top), std::max(card.right, b.right),
                std::max(card.bottom, b.bottom)};
    }
    return card;
}

// A toast told while a window is open, or just before it opens, stands
// clear of the window's card, its title and Close; beside a card as tall as
// the screen it waits, and shows once the card goes.
TEST_P(Progress_Shapes, AToastStandsClearOfTheOpenCardOrWaitsForIt) {
    startGame("difficulty=2 sbm=0");
    run("tap CloseHintCardButton");
    waitOutToasts();
    const float height = GetParam();
    // The test tells its toasts through the tracker itself, so it can choose the moment, before or
    // after the window opens. The scene is not opened again below, so the reference holds for the
    // whole test.
    auto& tracker = *eng::Engine::get().scene()->find("GameManager")->getComponent<ProgressTracker>();
    struct Case {
        std::vector<std::string> open;
        std::string window;
        std::vector<std::string> close;
        bool roomBeside;
    };
    const std::string gift = itemPath(std::string(kShed) + "0");
    // Each case lists its closing taps from the top window down, the reverse of the way it opened
    // them. The goals and the ledger are the two cards that leave no room beside them.
    const std::vector<Case> cases = {
        {{"OpenGameMenuPanelButton"}, "GameMenuPanel", {"CloseGameMenuPanelButton"}, true},
        {{"OpenGameMenuPanelButton", "OpenSettingsWindowButton"}, "SettingsWindow", {"CloseSettingsWindowButton", "CloseGameMenuPanelButton"}, true},
        {{"OpenGameMenuPanelButton", "OpenGoalsWindowButton"}, "GoalsWindow", {"CloseGoalsWindowButton", "CloseGameMenuPanelButton"}, false},
        {{"OpenGameMenuPanelButton", "OpenLedgerWindowButton"}, "LedgerWindow", {"CloseLedgerWindowButton", "CloseGameMenuPanelButton"}, false},
        {{"EnableRoomButton", "OpenMailPanelButton"}, "MailPanel", {"CloseMailPanelButton"}, true},
        {{"EnableShedButton", gift}, "PcOptionsWindow", {"CloseWindowButton"}, true},
        {{"EnableBenchmarkButton", "StartEventButton"}, "InfoPanel", {"CloseInfoPanelButton"}, true},
    };
    // Seven windows, each with the toast told while it is open and then before it opens: 14 rounds
    // for each height.
    for (const bool toldFirst : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.window + (toldFirst ? ", told before it opened" : ", told while open"));
            if (toldFirst) tracker.tell("A result");
            for (const std::string& tap : c.open) run("tap " + tap);
            if (!toldFirst) tracker.tell("A result");
            run("advance 0.05");
            ASSERT_TRUE(shown(c.window));
            const Box card = cardOf(run("tree " + pathOf(c.window)));
            // Holds in both directions: with room the toast must show, and without room it must be
            // gone, even if it was on screen before the window opened.
            EXPECT_EQ(toast().empty(), !c.roomBeside);
            if (!toast().empty()) {
                const Box plate = boxOf(get("Toast"));
                EXPECT_FALSE(plate.meets(card)) << "toast " << plate.top << "-" << plate.bottom << ", card " << card.top
                                                << "-" << card.bottom;
                // Moving out of the card's way must not push the toast off the screen at the top
                // or the bottom.
                EXPECT_GE(plate.top, 0);
                EXPECT_LE(plate.bottom, height);
            }
            for (const std::string& tap : c.close) run("tap " + tap);
            run("advance 0.05");
            EXPECT_EQ(toast(), "A result") << "a toast that waited is shown whole";
            const Box home = boxOf(get("Toast"));
            // With the card gone the toast has to be back at exactly 390, also if it had moved
            // aside for the card.
            EXPECT_EQ(home.top, 240 + 150) << "back under the top bar";
            // Leaves no toast for the next round, which expects its own "A result" first.
            waitOutToasts();
        }
}

TEST_F(Progress_Console, ToastsTakeNoTapComeInTurnAndGoByThemselves) {
    startGame("difficulty=2 sbm=0");
    run("tap CloseHintCardButton");
    run("tap EnableShedButton");
    run("advance 0.05");
    ASSERT_EQ(toast(), "\u2713 See your gift PC in the Shed");
    // A finger anywhere on the toast reaches what lies under it.
    for (const char* over : {"Toast", "FirstStepsList"}) {
        if (std::string(over) == "FirstStepsList") run("tap ToggleFirstStepsListButton");
        const eng::Json plate = get(pathOf(over));
        ASSERT_TRUE(plate["activeInHierarchy"].get<bool>()) << over;
        // Nine points are tried, three across and three down. On a plate at x 100 with width 200
        // they lie at x 120, 200 and 280.
        for (float fx : {0.1f, 0.5f, 0.9f})
            for (float fy : {0.2f, 0.5f, 0.8f}) {
                const eng::Vec2 at{plate["position"][0].get<float>() + fx * plate["size"][0].get<float>(),
                                   plate["position"][1].get<float>() + fy * plate["size"][1].get<float>()};
                // Asks what a tap would hit without making it, so nothing in the game changes
                // between the points.
                const auto hit = eng::hitTest(*eng::Engine::get().scene(), eng::Engine::get().camera(), at);
                if (!hit) continue;
                // A hit on the text inside the toast would count as the toast's too, so the check
                // goes up through all parents.
                for (const eng::Object* o = hit->object; o; o = o->parent())
                    EXPECT_NE(o->name(), over) << "a tap at " << at.x << ", " << at.y << " is taken by " << hit->object->path();
            }
        if (std::string(over) == "FirstStepsList") run("tap ToggleFirstStepsListButton");
    }
    // What lies under the toast is in reach while it shows: the shed's gift.
    run("tap " + itemPath(std::string(kShed) + "0"));
    run("advance 0.05");
    run("tap " + std::string(kMoveButtons) + "MovePc3Button");
    run("advance 0.05");
    EXPECT_EQ(toast(), "\u2713 See your gift PC in the Shed") << "one at a time";
    // Each makes way for the next after a second; the last stays its time.
    std::vector<std::string> told;
    // Looks every tenth of a second and notes a toast only when its text changes. Three toasts of
    // about a second and a last one of 2.5 make some 5.5 seconds, within the 8 seconds that 80
    // rounds allow.
    for (int i = 0; i < 80 && !toast().empty(); ++i) {
        if (told.empty() || told.back() != toast()) told.push_back(toast());
        run("advance 0.1");
    }
    // The move is told by the tap itself and the step it ticks comes after, so "Moved to Counter"
    // stands before the counter's step.
    EXPECT_EQ(told, (std::vector<std::string>{"\u2713 See your gift PC in the Shed", "\u2713 Tap a PC to inspect it",
                                              "Moved to Counter", "\u2713 Put a PC on the shop's counter"}));
    EXPECT_FALSE(shown("Toast"));

    run("tap EnableDumpsterButton");
    run("advance 0.05");
    EXPECT_EQ(toast(), "\u2713 Look in the Dumpster for free PCs");
    // With the 0.05 from above the toast has been up for 2.35 seconds, just under its time. The
    // 0.3 that follows makes 2.65, just over it.
    run("advance 2.3");
    EXPECT_EQ(toast(), "\u2713 Look in the Dumpster for free PCs") << "alone, a toast stays two and a half seconds";
    run("advance 0.3");
    EXPECT_EQ(toast(), "");
}

// Two steps are done before the save, so a header of 2/9 proves that the file was read and 0/9
// that the list began anew.
TEST_F(Progress_Console, TheProgressFileComesBackWithTheSaveAndADamagedOneCostsOnlyItself) {
    startGame("difficulty=2 sbm=0");
    run("tap CloseHintCardButton");
    run("tap EnableShedButton");
    run("advance 0.05");
    run("tap EnableDumpsterButton");
    run("advance 0.05");
    run("tap OpenGameMenuPanelButton");
    run("tap SaveButton");
    // Has the pending writes done before the test looks into the folder on disk.
    eng::Engine::get().data().flush();
    ASSERT_TRUE(std::filesystem::exists(dir_ / "steps.progress.json"));

    run("set-menu loadAction=1 saveName=steps");
    run("open-scene 1");
    run("advance 0.05");
    EXPECT_EQ(header(), "Steps\n2/9 \u25BE");
    // Steps that come back with the file are not told a second time.
    EXPECT_EQ(toast(), "");

    // The text is valid JSON, but stepsDone is not what the game expects there. One bad field is
    // enough for the whole file to be set aside.
    ASSERT_TRUE(eng::Engine::get().data().writeText("steps.progress.json", "{\"stepsDone\": 7}"));
    run("set-menu loadAction=1 saveName=steps");
    run("open-scene 1");
    run("advance 0.05");
    EXPECT_EQ(run("state")["saveName"], "steps") << "the game itself loads";
    EXPECT_EQ(header(), "Steps\n0/9 \u25BE");
    EXPECT_EQ(toast(), "Your collection book and ledger could not be read: they start anew");

    // Deleting the save in the menu takes its progress with it.
    run("open-scene 0");
    run("tap RefreshSavesButton");
    run("tap SaveEntry0");
    run("tap OpenDeleteSaveConfirmWindowButton");
    run("tap DeleteSaveButton");
    // The files are looked for on disk, so the deletion has to be carried out first.
    eng::Engine::get().data().flush();
    EXPECT_FALSE(std::filesystem::exists(dir_ / "steps.kvts"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "steps.progress.json"));
}

}  // namespace
}  // namespace bb
