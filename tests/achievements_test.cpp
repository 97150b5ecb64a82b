// The achievements manager against a fake games service (signed-out silence,
// reports, the unlocked test, the menu's sign-in), and the local games
// service with its file and its own screens.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "achievements/achievement_ids.h"
#include "achievements/achievements_manager.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "platform/local_games_service.h"
#include "platform/ui.h"
#include "scenes/games_service_ui.h"
#include "scenes/scene_kit.h"
#include "world_catalogues.h"

namespace bb {
namespace {

using tradingworld::TradingWorld;

// Drives the achievements manager through a scripted fake service and the file-backed service
// through a clock the tests move by hand, then joins the two in one test. Requests are not
// answered at once: a frame or a pump delivers the answers, so the tests advance time between
// asking and checking. The menu tests load a small scene whose manager asks for the sign-in and,
// once that is answered, for the list. The local service tests write into a temporary folder, and
// a second service made on the same folder plays the part of the next run.
constexpr int kTestScene = 7;

// ---- the game scene's manager ----

class Achievements_Game : public TradingWorld {};

TEST_F(Achievements_Game, SignedOutEverythingIsSilentlyDropped) {
    service().signedIn = false;
    // Drops whatever building the world has reported, so the empty list checked below speaks for
    // the calls of this test alone.
    service().progressReports.clear();
    achievements->GetAchievement(AchievementIds::achievement_hello, 100);
    achievements->GetAchievement(AchievementIds::achievement_year_2005);
    achievements->UpdateLeaderboard(AchievementIds::leaderboard_time_played, 125.7f);
    achievements->ShowAchievementsUI();
    achievements->ShowLeaderboardUI();
    // A second of engine time brings out a report that was merely put off; a dropped one still
    // leaves nothing behind.
    eng::Engine::get().advance(1);
    EXPECT_TRUE(service().progressReports.empty());
    EXPECT_TRUE(service().scoreReports.empty());
    EXPECT_EQ(service().achievementsShown, 0);
    EXPECT_EQ(service().leaderboardShown, 0);
    // The player is not told either: a signed-out call puts no message on the screen.
    EXPECT_EQ(infoShown(), "");
}

TEST_F(Achievements_Game, SignedInReportsGoToTheService) {
    service().progressReports.clear();
    achievements->GetAchievement(AchievementIds::achievement_year_2010, 100);
    achievements->GetAchievement(AchievementIds::achievement_year_2015);  // no progress: unlocked
    // Asserted rather than expected, because the checks below index both entries.
    ASSERT_EQ(service().progressReports.size(), 2u);
    EXPECT_EQ(service().progressReports[0].id, AchievementIds::achievement_year_2010);
    EXPECT_EQ(service().progressReports[0].value, 100);
    EXPECT_EQ(service().progressReports[1].value, 100);
    achievements->ShowAchievementsUI();
    achievements->ShowLeaderboardUI();
    EXPECT_EQ(service().achievementsShown, 1);
    EXPECT_EQ(service().leaderboardShown, 1);
}

TEST_F(Achievements_Game, ScoresDropTheirFraction) {
    struct ScoreCase {
        float minutes;
        double reported;
    };
    // The fraction is cut towards zero, neither rounded nor floored: 179.9 gives 179 where
    // rounding would give 180, and -2.5 gives -2 where flooring would give -3. A score of 0.9 is
    // still sent, as 0.
    const ScoreCase cases[] = {{125.7f, 125}, {179.9f, 179}, {180, 180}, {0.9f, 0}, {-2.5f, -2}};
    for (const ScoreCase& c : cases) {
        service().scoreReports.clear();
        achievements->UpdateLeaderboard(AchievementIds::leaderboard_time_played, c.minutes);
        ASSERT_EQ(service().scoreReports.size(), 1u) << c.minutes;
        EXPECT_EQ(service().scoreReports[0].id, AchievementIds::leaderboard_time_played);
        EXPECT_EQ(service().scoreReports[0].value, c.reported) << c.minutes;
    }
    // The last case of the loop left its report behind; without this clear the check for NaN would
    // fail on it. NaN has no whole-number value, so no report is made at all.
    service().scoreReports.clear();
    achievements->UpdateLeaderboard(AchievementIds::leaderboard_time_played, std::nanf(""));
    EXPECT_TRUE(service().scoreReports.empty());
}

TEST_F(Achievements_Game, TheGameScenesManagerNeverSignsIn) {
    service().signedIn = false;
    eng::Engine::get().advance(2);
    EXPECT_FALSE(service().signedIn);
    // The list stays unset rather than empty, and an unset list answers every unlocked question
    // with no.
    EXPECT_FALSE(achievements->AchievementsList.has_value());
    EXPECT_FALSE(achievements->IsAchievementUnlocked(AchievementIds::achievement_sandbox));
}

TEST(Achievements_Unlocked, WalksTheWholeListForACompletedEntry) {
    using List = std::vector<eng::AchievementState>;
    struct UnlockedCase {
        const char* what;
        std::optional<List> list;
        const char* id;
        bool unlocked;
    };
    // One completed entry is enough wherever it stands, so a search that stopped at the first
    // match would fail "twice, completed second". Identifiers must match whole and in case:
    // neither "A" nor "ab" counts as "a".
    const UnlockedCase cases[] = {
        {"no list loaded yet", std::nullopt, "a", false},
        {"an empty list", List{}, "a", false},
        {"completed", List{{"b", false, 0}, {"a", true, 100}}, "a", true},
        {"not completed", List{{"a", false, 60}}, "a", false},
        {"twice, completed second", List{{"a", false, 0}, {"a", true, 100}}, "a", true},
        {"twice, completed first", List{{"a", true, 100}, {"a", false, 0}}, "a", true},
        {"differs only in case", List{{"A", true, 100}}, "a", false},
        {"a longer identifier", List{{"ab", true, 100}}, "a", false},
    };
    // No scene and no service take part here: the test puts each list straight into the manager,
    // so only the search itself is under test.
    eng::Object holder("Holder");
    auto* manager = holder.addComponent<AchievementsManager>();
    for (const UnlockedCase& c : cases) {
        manager->AchievementsList = c.list;
        EXPECT_EQ(manager->IsAchievementUnlocked(c.id), c.unlocked) << c.what;
    }
}

// ---- the menu's manager and its controls ----

class Achievements_Menu : public ::testing::Test {
protected:
    void SetUp() override {
        auto& engine = eng::Engine::get();
        engine.reset();
        auto fake = std::make_unique<eng::FakeGamesService>();
        // The plain pointer is taken before the move, since the engine owns the fake from setGames
        // on; fake_ only looks at it.
        fake_ = fake.get();
        engine.setGames(std::move(fake));
        // The fake gets its answers before the scene loads, because loading is what makes the
        // menu's manager ask for the sign-in.
        prepare(*fake_);
        // The builder runs inside loadScene and sets manager_ there, so manager() may be used only
        // after that call.
        engine.registerScene(kTestScene, [this](eng::Scene& scene) {
            eng::Object* canvas = kit::uiObject(&scene.root(), "Canvas", {0, 0, eng::kCanvasWidth, eng::kCanvasHeight});
            eng::Object* controller = scene.create("MenuController");
            manager_ = buildGamesServiceMenuControls(canvas, controller);
        });
        engine.loadScene(kTestScene);
    }
    void TearDown() override { eng::Engine::get().reset(); }
    // SetUp calls this through the virtual call, so a derived fixture can change the answers
    // before anything asks for them. The default is a sign-in that succeeds and a list with one
    // completed and one open entry.
    virtual void prepare(eng::FakeGamesService& fake) {
        fake.signInResult = true;
        fake.achievements = {{AchievementIds::achievement_sandbox, true, 100},
                             {AchievementIds::achievement_hello, false, 0}};
    }
    // Gives the object of that name in the current scene. shown and tap use the result directly,
    // so they need a name the scene holds, and tap needs a button on it.
    eng::Object* find(const std::string& name) const { return eng::Engine::get().scene()->find(name); }
    bool shown(const std::string& name) const { return find(name)->activeSelf(); }
    void tap(const std::string& name) const { find(name)->getComponent<eng::Button>()->click(); }
    eng::FakeGamesService& fake() const { return *fake_; }
    AchievementsManager& manager() const { return *manager_; }

private:
    eng::FakeGamesService* fake_ = nullptr;
    AchievementsManager* manager_ = nullptr;
};

TEST_F(Achievements_Menu, SignsInWhenTheMenuStartsAndLoadsTheList) {
    EXPECT_EQ(manager().sceneID, 0);
    // The service has not answered yet.
    EXPECT_FALSE(fake().signedIn);
    EXPECT_TRUE(shown("SignedOutObj"));
    EXPECT_FALSE(shown("SignedInObj"));
    EXPECT_FALSE(manager().IsAchievementUnlocked(AchievementIds::achievement_sandbox));

    // Each answer takes a frame of its own. The sign-in's answer switches the two panels and asks
    // for the list, which is therefore still unset after this frame and arrives with the next.
    eng::Engine::get().runFrame();  // the sign-in answers, the list is asked for
    EXPECT_TRUE(fake().signedIn);
    EXPECT_TRUE(shown("SignedInObj"));
    EXPECT_FALSE(shown("SignedOutObj"));
    EXPECT_FALSE(manager().AchievementsList.has_value());

    eng::Engine::get().runFrame();  // the list arrives
    ASSERT_TRUE(manager().AchievementsList.has_value());
    EXPECT_TRUE(manager().IsAchievementUnlocked(AchievementIds::achievement_sandbox));
    EXPECT_FALSE(manager().IsAchievementUnlocked(AchievementIds::achievement_hello));
}

TEST_F(Achievements_Menu, SignOutAndSignInAgainWithTheButtons) {
    // Enough frames for both the sign-in and the list, so the test starts from the settled
    // signed-in state.
    eng::Engine::get().advance(0.1);
    tap("SignOutOfGamesServiceButton");
    // No frame runs between the tap and these checks: signing out and switching the panels happen
    // within the click, unlike signing in, which waits for the service's answer.
    EXPECT_FALSE(fake().signedIn);
    EXPECT_TRUE(shown("SignedOutObj"));
    EXPECT_FALSE(shown("SignedInObj"));
    manager().GetAchievement(AchievementIds::achievement_sandbox, 100);
    EXPECT_TRUE(fake().progressReports.empty());

    tap("SignInToGamesServiceButton");
    eng::Engine::get().advance(0.1);
    EXPECT_TRUE(fake().signedIn);
    EXPECT_TRUE(shown("SignedInObj"));
}

TEST_F(Achievements_Menu, TheScreensButtonsOpenTheServicesScreens) {
    // The screens open only for a signed-in player, so the sign-in has to be answered before the
    // buttons are tapped.
    eng::Engine::get().advance(0.1);
    tap("ShowAchievementsUIButton");
    tap("ShowLeaderboardUIButton");
    EXPECT_EQ(fake().achievementsShown, 1);
    EXPECT_EQ(fake().leaderboardShown, 1);
}

TEST_F(Achievements_Menu, AnAnswerAfterTheMenuHasGoneTouchesNothing) {
    // The sign-in is asked for; the scene closes before the service answers.
    eng::Engine::get().closeScene();
    // The service is pumped directly, with the scene and its manager gone. The first pump delivers
    // the sign-in's answer; the second would deliver a list if that answer had still asked for
    // one. The check below shows that the answer did come, so the late callback was really put to
    // the test.
    eng::Engine::get().games().pump();
    eng::Engine::get().games().pump();
    EXPECT_TRUE(fake().signedIn);
}

// Keeps the list of the base fixture and turns only the sign-in's outcome, so a difference in
// behaviour comes from the refusal alone.
class Achievements_MenuFailedSignIn : public Achievements_Menu {
protected:
    void prepare(eng::FakeGamesService& fake) override {
        Achievements_Menu::prepare(fake);
        fake.signInResult = false;
    }
};

TEST_F(Achievements_MenuFailedSignIn, StillLoadsTheListAndShowsTheSignedOutState) {
    eng::Engine::get().advance(0.1);
    EXPECT_FALSE(fake().signedIn);
    EXPECT_TRUE(shown("SignedOutObj"));
    EXPECT_FALSE(shown("SignedInObj"));
    // The list stays as the service returned it.
    ASSERT_TRUE(manager().AchievementsList.has_value());
    // Both entries set in prepare are there: a refused sign-in still leads to the list being asked
    // for, and the manager does not filter it.
    EXPECT_EQ(manager().AchievementsList->size(), 2u);
}

// ---- the local games service ----

class LocalGamesService_Test : public ::testing::Test {
protected:
    void SetUp() override {
        auto& engine = eng::Engine::get();
        engine.reset();
        // mkdtemp writes the unique name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char folder[] = "/tmp/beigebox-games-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir_ = folder;
        engine.setDataFolder(std::make_unique<eng::DataFolder>(dir_));
        engine.registerScene(kTestScene, [](eng::Scene& scene) {
            kit::uiObject(&scene.root(), "Canvas", {0, 0, eng::kCanvasWidth, eng::kCanvasHeight});
        });
        engine.loadScene(kTestScene);
        // The service reads its time from now, so a delay passes only when a test raises now and
        // pumps; nothing here waits in real time.
        service = std::make_unique<eng::LocalGamesService>([this] { return now; });
    }
    void TearDown() override {
        eng::Engine::get().reset();
        std::error_code ignored;
        // The overload with an error code does not throw on a file system error, so a failed
        // clean-up cannot fail the test.
        std::filesystem::remove_all(dir_, ignored);
    }
    // Signs in and lets the answer arrive.
    void signIn() {
        service->authenticate({});
        // Moves the clock by exactly the delay: the answer is due at that moment, not only after
        // it. A failed assertion below leaves this helper but not the test that called it.
        now += eng::LocalGamesService::kSignInDelay;
        service->pump();
        ASSERT_TRUE(service->isSignedIn());
    }
    // Gives the service's answer, or nothing when one pump did not bring it. The callback writes
    // to a local variable by reference, so it has to run before this returns. The clock is not
    // moved, as a report's answer has no delay to wait for.
    std::optional<bool> report(const std::string& id, double progress) {
        std::optional<bool> answer;
        service->reportProgress(id, progress, [&answer](bool ok) { answer = ok; });
        service->pump();
        return answer;
    }
    // The open screen hangs directly under the scene's root; null when none is open.
    eng::Object* screen() const {
        return eng::Engine::get().scene()->root().findChild(eng::LocalGamesService::kScreenName);
    }
    std::string screenText(const std::string& path) const {
        eng::Object* o = screen();
        size_t from = 0;
        while (o && from <= path.size()) {
            const size_t to = path.find('/', from);
            o = o->findChild(path.substr(from, to == std::string::npos ? std::string::npos : to - from));
            // Has to leave before the next line: npos plus one wraps to 0, and the walk would
            // start over from the first name.
            if (to == std::string::npos) break;
            from = to + 1;
        }
        return o && o->getComponent<eng::Label>() ? o->getComponent<eng::Label>()->text : "<none>";
    }
    const eng::DataFolder& data() const { return eng::Engine::get().data(); }

    double now = 0;
    std::unique_ptr<eng::LocalGamesService> service;

private:
    std::filesystem::path dir_;
};

TEST_F(LocalGamesService_Test, SignInCompletesALittleLater) {
    std::optional<bool> result;
    service->authenticate([&result](bool ok) { result = ok; });
    service->pump();
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(service->isSignedIn());
    now += eng::LocalGamesService::kSignInDelay;
    service->pump();
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_TRUE(service->isSignedIn());
}

TEST_F(LocalGamesService_Test, ASettingKeepsThePlayerSignedOut) {
    // The service was made in SetUp, before this file existed, so the setting has to take effect
    // on a service that is already running.
    data().writeText(eng::LocalGamesService::kFileName, R"({"signInAllowed": false})");
    std::optional<bool> result;
    service->authenticate([&result](bool ok) { result = ok; });
    now += 1;
    service->pump();
    // The caller is told of the refusal with false; the request is not left unanswered.
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_FALSE(service->isSignedIn());
}

TEST_F(LocalGamesService_Test, ASignOutIsRememberedUntilThePlayerAsksToSignIn) {
    signIn();
    service->signOut();
    EXPECT_FALSE(service->isSignedIn());
    EXPECT_FALSE(service->signInAllowed());

    // Stands for the next run: it shares only the data folder with the first service, so it can
    // know of the sign-out only from the file.
    eng::LocalGamesService later([this] { return now; });
    later.authenticate({});
    now += 1;
    later.pump();
    EXPECT_FALSE(later.isSignedIn());

    // authenticate is the game's own attempt and respects the remembered sign-out; requestSignIn
    // is the player's wish and lifts it, so signInAllowed is true again afterwards.
    later.requestSignIn({});
    now += 1;
    later.pump();
    EXPECT_TRUE(later.isSignedIn());
    EXPECT_TRUE(later.signInAllowed());
}

TEST_F(LocalGamesService_Test, ProgressIsKeptAtItsHighestAndAnUnlockStays) {
    signIn();
    const std::string id = AchievementIds::achievement_win_a_benchmark;
    EXPECT_EQ(report(id, 40), std::optional<bool>(true));
    EXPECT_EQ(report(id, 100), std::optional<bool>(true));
    // A lower report is accepted and answered with true, yet changes nothing: 40, 100 and 30 leave
    // 100.
    EXPECT_EQ(report(id, 30), std::optional<bool>(true));
    EXPECT_EQ(service->progressOf(id), 100);

    std::vector<eng::AchievementState> list;
    service->loadAchievements([&list](std::vector<eng::AchievementState> l) { list = std::move(l); });
    service->pump();
    // The list holds every achievement the service knows, those without progress included, so just
    // the one reported at 100 may be completed.
    ASSERT_EQ(list.size(), eng::LocalGamesService::achievements().size());
    for (const auto& entry : list) EXPECT_EQ(entry.completed, entry.id == id) << entry.id;

    // Kept in the data folder for the next run.
    eng::LocalGamesService later([this] { return now; });
    EXPECT_EQ(later.progressOf(id), 100);
}

TEST_F(LocalGamesService_Test, RefusesReportsWhileSignedOutAndForUnknownItems) {
    EXPECT_EQ(report(AchievementIds::achievement_hello, 100), std::optional<bool>(false));
    EXPECT_EQ(service->progressOf(AchievementIds::achievement_hello), 0);
    signIn();
    EXPECT_EQ(report("no.such.achievement", 100), std::optional<bool>(false));
    // A refused report leaves no trace under the unknown identifier, which reads as 0 like any
    // achievement without progress.
    EXPECT_EQ(service->progressOf("no.such.achievement"), 0);
    std::optional<bool> answer;
    service->reportScore(10, "no.such.board", [&answer](bool ok) { answer = ok; });
    service->pump();
    EXPECT_EQ(answer, std::optional<bool>(false));
}

TEST_F(LocalGamesService_Test, KeepsThePlayersBestScore) {
    signIn();
    const std::string board = AchievementIds::leaderboard_time_played;
    // -1 means no score yet, which keeps it apart from a real score of 0.
    EXPECT_EQ(service->bestScoreOf(board), -1);
    // The best goes 125, 125, 130, 130. An empty callback is allowed, and the score can be read
    // without a pump, since only the answer waits for one.
    for (long long score : {125LL, 100LL, 130LL, 7LL}) service->reportScore(score, board, {});
    EXPECT_EQ(service->bestScoreOf(board), 130);
}

TEST_F(LocalGamesService_Test, ABadFileIsNoProgressAndNoCrash) {
    // Three depths of damage: text that is no JSON, JSON whose top is not an object, and an object
    // whose known keys hold the wrong types. Each reads as the defaults: sign-in allowed, no
    // score, no progress.
    for (const char* text : {"not json at all", "[1, 2]", R"({"signInAllowed": "yes", "achievements": [1],
                               "leaderboards": {"bbx.lb.01": "many"}})"}) {
        data().writeText(eng::LocalGamesService::kFileName, text);
        EXPECT_TRUE(service->signInAllowed()) << text;
        EXPECT_EQ(service->bestScoreOf(AchievementIds::leaderboard_time_played), -1) << text;
        EXPECT_EQ(service->progressOf(AchievementIds::achievement_hello), 0) << text;
    }
}

TEST_F(LocalGamesService_Test, TheGamesIdentifiersAreTheServices) {
    std::set<std::string> registered;
    for (const auto& a : eng::LocalGamesService::achievements()) registered.insert(a.id);
    for (const char* id :
         {AchievementIds::achievement_hello, AchievementIds::achievement_year_2005, AchievementIds::achievement_year_2010,
          AchievementIds::achievement_year_2015, AchievementIds::achievement_year_2020,
          AchievementIds::achievement_creator_is_here, AchievementIds::achievement_sandbox,
          AchievementIds::achievement_tax_evasion_gone_wrong, AchievementIds::achievement_win_a_benchmark,
          AchievementIds::achievement_lose_a_benchmark, AchievementIds::achievement_gambling_addiction})
        EXPECT_EQ(registered.count(id), 1u) << id;
    // With the eleven names above all found, a size of eleven means the service registers no
    // others. A new achievement has to be added on both sides, and to this list and count.
    EXPECT_EQ(registered.size(), 11u);
    ASSERT_EQ(eng::LocalGamesService::leaderboards().size(), 1u);
    EXPECT_EQ(eng::LocalGamesService::leaderboards()[0].id, AchievementIds::leaderboard_time_played);
}

TEST_F(LocalGamesService_Test, TheAchievementsScreenListsEachWithItsState) {
    service->showAchievementsUI();
    EXPECT_EQ(screen(), nullptr);  // signed out: no screen
    signIn();
    report(AchievementIds::achievement_hello, 100);
    // Half-way progress is stored but still shows as "Locked" and is not counted, hence "1 of 11"
    // below. The row numbers follow the service's own order, from 0 to 10.
    report(AchievementIds::achievement_sandbox, 50);
    service->showAchievementsUI();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screenText("Title"), "Achievements");
    EXPECT_EQ(screenText("Summary"), "1 of 11 unlocked");
    EXPECT_EQ(screenText("Achievement0/Name"), "Hello");
    EXPECT_EQ(screenText("Achievement0/Description"), "Start a game");
    EXPECT_EQ(screenText("Achievement0/Status"), "Unlocked");
    EXPECT_EQ(screenText("Achievement6/Name"), "Sandbox");
    EXPECT_EQ(screenText("Achievement6/Status"), "Locked");
    EXPECT_EQ(screenText("Achievement10/Status"), "Locked");

    // Opening it again replaces it; its close button takes it away.
    service->showAchievementsUI();
    // Counted by hand because findChild gives a single object and would not reveal a second screen
    // of the same name.
    size_t screens = 0;
    for (const auto& child : eng::Engine::get().scene()->root().children())
        screens += child->name() == eng::LocalGamesService::kScreenName ? 1 : 0;
    EXPECT_EQ(screens, 1u);
    screen()->findChild(eng::LocalGamesService::kCloseButtonName)->getComponent<eng::Button>()->click();
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(LocalGamesService_Test, TheLeaderboardScreenShowsThePlayersBest) {
    signIn();
    service->showLeaderboardUI();
    EXPECT_EQ(screenText("Title"), "Leaderboards");
    EXPECT_EQ(screenText("Leaderboard0/Name"), "Time played");
    EXPECT_EQ(screenText("Leaderboard0/Score"), "No score yet");
    service->reportScore(125, AchievementIds::leaderboard_time_played, {});
    // An open screen does not follow new scores; showing it again builds it anew with the score
    // just reported.
    service->showLeaderboardUI();
    EXPECT_EQ(screenText("Leaderboard0/Score"), "125 minutes");
}

// ---- the game with the local service ----

class Achievements_LocalService : public TradingWorld {};

TEST_F(Achievements_LocalService, ReportsOfASignedInPlayerAreStoredAndSignedOutOnesDropped) {
    auto local = std::make_unique<eng::LocalGamesService>();
    eng::LocalGamesService* service = local.get();
    // The world is already built with its fake service. Swapping it here works because the manager
    // goes to the engine's current service at each call. The plain pointer stays usable while the
    // engine owns the service.
    eng::Engine::get().setGames(std::move(local));
    achievements->GetAchievement(AchievementIds::achievement_year_2020, 100);
    EXPECT_EQ(service->progressOf(AchievementIds::achievement_year_2020), 0);

    service->authenticate({});
    // Lets the engine's own frames pump the service past its sign-in delay; this test sets no
    // clock and calls no pump itself.
    eng::Engine::get().advance(1);
    ASSERT_TRUE(service->isSignedIn());
    achievements->GetAchievement(AchievementIds::achievement_year_2020, 100);
    // The stored value is there right after the report. The earlier, dropped one was not kept for
    // later: this 100 comes from the second call.
    EXPECT_EQ(service->progressOf(AchievementIds::achievement_year_2020), 100);
}

}  // namespace
}  // namespace bb
