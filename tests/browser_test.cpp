// The in-game computer's two window-switching apps: at most one page shown,
// a game's world objects shown exactly with its page; and the desktop that
// holds them in the game scene.

#include <gtest/gtest.h>

#include "computer/game_browser.h"
#include "computer/internet_browser.h"
#include "pcmodel/spec_texts.h"
#include "world_catalogues.h"
#include "pcmodel/pc_script.h"

namespace bb {
namespace {

using computerworld::ComputerWorld;

// A launcher with two games and a browser with three websites, on objects of their own.
class Browsers : public ::testing::Test {
protected:
    // Builds the two apps by hand, without the game scene. A page's place among its siblings is
    // the index used to open it, so the order of the addChild calls matters.
    void SetUp() override {
        root = std::make_unique<eng::Object>("Apps");
        browser.websites = root->addChild("Websites");
        for (int i = 0; i < 3; ++i) browser.websites->addChild("Site" + std::to_string(i));
        browser.homePage = root->addChild("WebHome");
        launcher.games = root->addChild("Games");
        launcher.gamesObjs = root->addChild("GamesObjs");
        // Game i and Field i share an index, which is how a page is matched with its world
        // objects.
        for (int i = 0; i < 2; ++i) {
            launcher.games->addChild("Game" + std::to_string(i));
            launcher.gamesObjs->addChild("Field" + std::to_string(i));
        }
        launcher.homePage = root->addChild("GameHome");
    }
    // Which children of a container are shown, as a string of 0 and 1.
    static std::string shown(const eng::ObjectRef& container) {
        std::string s;
        // Reads each child's own flag, not its parents', in child order: with three sites, "001"
        // means that only site 2 is shown.
        for (const auto& c : container->children()) s += c->activeSelf() ? '1' : '0';
        return s;
    }
    // Owns the whole tree that both apps refer to. Declared before them, it is destroyed after
    // them.
    std::unique_ptr<eng::Object> root;
    InternetBrowser browser;
    GameBrowser launcher;
};

TEST_F(Browsers, TheWebBrowserShowsOnePageAtATime) {
    browser.openWebsite(0);
    EXPECT_EQ(shown(browser.websites), "100");
    EXPECT_FALSE(browser.homePage->activeSelf());
    // Opened straight from site 0, with no close between, so opening a page must itself hide the
    // previous one.
    browser.openWebsite(2);
    EXPECT_EQ(shown(browser.websites), "001");
    browser.openHomePage();
    EXPECT_EQ(shown(browser.websites), "000");
    EXPECT_TRUE(browser.homePage->activeSelf());
    browser.closeEverything();
    EXPECT_EQ(shown(browser.websites), "000");
    EXPECT_FALSE(browser.homePage->activeSelf());
    browser.closeEverything();
    EXPECT_EQ(shown(browser.websites), "000") << "closing nothing changes nothing";
}

TEST_F(Browsers, AGamesWorldObjectsAreShownWithItsPage) {
    launcher.openGame(0);
    // The second game opens over the first. "01" in both containers shows that page and field
    // changed together.
    launcher.openGame(1);
    EXPECT_EQ(shown(launcher.games), "01");
    EXPECT_EQ(shown(launcher.gamesObjs), "01");
    EXPECT_FALSE(launcher.homePage->activeSelf());
    launcher.openHomePage();
    EXPECT_EQ(shown(launcher.games), "00");
    EXPECT_EQ(shown(launcher.gamesObjs), "00");
    EXPECT_TRUE(launcher.homePage->activeSelf());
    launcher.closeEverything();
    EXPECT_FALSE(launcher.homePage->activeSelf());
    // Closing again with nothing open must leave all four pages and fields hidden.
    launcher.closeEverything();
    EXPECT_EQ(shown(launcher.games) + shown(launcher.gamesObjs), "0000");
}

// ---- the desktop in the game scene ----

class Desktop : public ComputerWorld {
protected:
    // Clicks as a player could: a button that is not interactable fails the test. The assertion
    // leaves only this helper, so the calling test goes on with its next step.
    void click(const std::string& path) const {
        eng::Button* b = find(path)->getComponent<eng::Button>();
        ASSERT_TRUE(b->isInteractable()) << path;
        b->click();
    }
    // Looks through the parents too, so a page switched on inside a closed window counts as not
    // shown.
    bool shownInScene(const std::string& path) const { return find(path)->activeInHierarchy(); }
    // Full paths, because both apps have a Pages/HomePage and the short name would not tell them
    // apart.
    const std::string web = "Canvas/RoomPanel/ComputerPanel/InternetBrowser";
    const std::string games = "Canvas/RoomPanel/ComputerPanel/GameBrowser";
};

TEST_F(Desktop, TheComputerOpensAndClosesFromTheRoom) {
    EXPECT_FALSE(shownInScene("ComputerPanel"));
    click("OpenComputerPanelButton");
    EXPECT_TRUE(shownInScene("ComputerPanel"));
    EXPECT_TRUE(shownInScene("ComputerWorld"));
    EXPECT_TRUE(shownInScene(web + "/Pages/HomePage")) << "first the web browser's home page";
    click("CloseComputerPanelButton");
    EXPECT_FALSE(shownInScene("ComputerPanel"));
    EXPECT_FALSE(shownInScene("ComputerWorld"));
    find("InGameComputer")->getComponent<eng::Tappable>()->tap();
    EXPECT_TRUE(shownInScene("ComputerPanel")) << "the computer on the desk opens it too";
}

// Follows the way from a monitor in the shed to the desktop: the tap opens the actions view, and
// its button leaves the shed for the room and opens the computer.
TEST_F(Desktop, AMonitorOnAWorkingPcOpensTheComputer) {
    PcData pc = computerworld::pcRecord(db(), computerworld::ids::kCaseNew, computerworld::ids::kPartNew);
    // The monitor is set in the record before spawning, so that it arrives attached to the PC and
    // can be fetched from the monitor pivot.
    pc.pcMonitor = computerworld::ids::kMonitorNew;
    pcs->spawnFromPcData(pc, pcs->pcPivot[0].get(), true);
    eng::Object* monitor = pcs->deskPc(0)->getComponent<PcScript>()->MonitorPivot->child(0);
    // Leaves the room for the shed first. Otherwise the later checks on room and shed would hold
    // without the button doing anything.
    game->disableAll();
    game->enableShed();
    monitor->getComponent<MonitorScript>()->ClickedOnMonitor();
    ASSERT_TRUE(game->monitorActionsView->activeInHierarchy());
    click("UseThisPcButton");
    EXPECT_FALSE(game->_pcOptionsWindow->activeSelf());
    EXPECT_TRUE(game->roomObj->activeSelf());
    EXPECT_FALSE(game->shedObj->activeSelf());
    EXPECT_TRUE(shownInScene("ComputerPanel"));
}

TEST_F(Desktop, EveryPageHasItsWayThere) {
    click("OpenComputerPanelButton");
    for (int site = 0; site < 3; ++site) {
        // Each round starts from the home page, so each site is reached from there and not from
        // the site before it.
        click(web + "/TitleBar/OpenHomePageButton");
        click("OpenWebsite" + std::to_string(site) + "Button");
        const auto& pages = find(web + "/Pages/Websites")->children();
        // Compares every page with the site just opened: for site 1 the flags must be 0, 1, 0.
        for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i]->activeSelf(), int(i) == site) << site;
        EXPECT_FALSE(shownInScene(web + "/Pages/HomePage"));
    }
    click("OpenGameBrowserButton");
    // Opening the game browser must hide the web browser, as the two apps share the computer's
    // panel.
    EXPECT_FALSE(shownInScene(web));
    EXPECT_TRUE(shownInScene(games + "/Pages/HomePage"));
    click("OpenGame0Button");
    EXPECT_TRUE(shownInScene("PaddleBall"));
    EXPECT_TRUE(shownInScene("PaddleBallField"));
    EXPECT_FALSE(shownInScene(games + "/Pages/HomePage"));
    // Goes from one game to the other without closing the first, so its page and its field must
    // both be hidden by the switch.
    click("OpenMoneyGambleButton");
    EXPECT_TRUE(shownInScene("MoneyGamble"));
    EXPECT_FALSE(shownInScene("PaddleBall"));
    EXPECT_FALSE(shownInScene("PaddleBallField")) << "a game left behind stops";
    click("CloseMoneyGambleButton");
    EXPECT_FALSE(shownInScene("MoneyGamble"));
}

TEST_F(Desktop, AGameStopsWhileTheComputerIsClosedAndGoesOnWhenOpened) {
    click("OpenComputerPanelButton");
    click("OpenGameBrowserButton");
    click("OpenGame0Button");
    frame();
    click("StartButton");
    eng::Engine::get().advance(0.5);
    eng::Object* ball = find("PaddleBallField")->findChild("Ball");
    // A copy of the position, so it keeps the old value while the ball moves on.
    const eng::Vec3 at = ball->localPosition();
    // Proves that the ball was moving. For a ball that never started, the standstill below would
    // mean nothing.
    EXPECT_GT(at.x, 0);
    click("CloseComputerPanelButton");
    eng::Engine::get().advance(1);
    // A whole second with the computer closed must not move the ball at all, hence the exact
    // comparison.
    EXPECT_EQ(ball->localPosition(), at);
    click("OpenComputerPanelButton");
    eng::Engine::get().advance(0.1);
    // The ball goes on from where it stopped, still to the right, without another click on the
    // start button.
    EXPECT_GT(ball->localPosition().x, at.x);
}

}  // namespace
}  // namespace bb

// The game's own pages say what the rules do.
namespace bb {
namespace {

class Desktop_Pages : public computerworld::ComputerWorld {
protected:
    // Reads the page's text without opening the computer, so these tests need no clicks.
    std::string body(const std::string& site) const {
        return labelText("Canvas/RoomPanel/ComputerPanel/InternetBrowser/Pages/Websites/" + site + "/Body");
    }
    static bool says(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

// Ties the page to the rules: each event is really opened, and the prize it sets must be the one
// printed for its week.
TEST_F(Desktop_Pages, TheNewsGivesEachEventsWeekAndPrize) {
    const std::string news = body("NewsWebsite");
    EXPECT_TRUE(says(news, "close when week 2 or 4 begins")) << news;
    EXPECT_FALSE(says(news, "end of the week after"));
    const struct {
        // A pointer to the method that opens the event, so that one loop can run all four kinds.
        void (benchmarkEvents::*open)();
        int week, month;
        const char* name;
    } kinds[] = {{&benchmarkEvents::highEndEventRefresh, 1, 1, "frames per second in week 1 (prize "},
                 {&benchmarkEvents::lowEndEventRefresh, 3, 1, "potato race in week 3 (prize "},
                 {&benchmarkEvents::bestPcEventRefresh, 1, 2, "ultimate PC in week 1 (prize "},
                 {&benchmarkEvents::priceForPerfEventRefresh, 3, 2, "price for performance in week 3 (prize "}};
    for (const auto& k : kinds) {
        (events->*k.open)();
        // The comma ends the number: without it, a prize of 50 would also be found at the start of
        // 500.
        EXPECT_TRUE(says(news, k.name + generalText(events->prize) + ",")) << k.name;
        // Checks only that the week named on the page opens some event; which kind opens is tested
        // in calendar_week_test.cpp.
        EXPECT_NE(timeSystem::weeklyEventOf(k.week, k.month), WeeklyEvent::Close);
    }
    EXPECT_EQ(timeSystem::weeklyEventOf(2, 1), WeeklyEvent::Close);
    EXPECT_EQ(timeSystem::weeklyEventOf(4, 2), WeeklyEvent::Close);
}

TEST_F(Desktop_Pages, TheTipsTeachTheValueTheCounterAndTheBills) {
    const std::string tips = body("TipsWebsite");
    EXPECT_FALSE(says(tips, "premium")) << "every part loses value each year";
    // The example printed on the page, worked out by the game's own function: half after one year,
    // a tenth after nine. A new rule for values fails here until the page is rewritten.
    EXPECT_EQ(valueInYear(100, 1990, 1991), 50);
    EXPECT_EQ(valueInYear(100, 1990, 1999), 10);
    EXPECT_TRUE(says(tips, "A case of 100 from 1990 is worth 50 in 1991 and 10 in 1999")) << tips;
    // These are matched as text only. The limits of 250 and 400 themselves are tested in
    // bills_test.cpp.
    for (const char* rule : {"offers two thirds of what your items are worth", "below an offer of 25 per item",
                             "At 250 you get a reminder", "From 400 they take everything in your shed"})
        EXPECT_TRUE(says(tips, rule)) << rule;
}

}  // namespace
}  // namespace bb
