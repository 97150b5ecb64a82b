// The money gamble in the real game scene: the odds by seeded draws, the
// result and balance lines, and when a ruinous loss reports its achievement.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "achievements/achievement_ids.h"
#include "trading/money_gamble.h"
#include "world_catalogues.h"

namespace bb {
namespace {

using computerworld::ComputerWorld;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A second generator with the same seed replays the draws, so the table below states the odds on
// its own: of the values 0 to 99, one is a jackpot, four a big win, forty a win and fifty-five a
// loss.
TEST(Gamble_Odds, EachPlayIsTheRowOfTheFirstDrawAndAnAmountOfItsRange) {
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        eng::Engine::get().random().setSeed(seed);
        const MoneyGamble::Outcome got = MoneyGamble::draw();
        eng::Random r(seed);
        // The upper bound is exclusive, so 99 is the highest value. This draw has to come before
        // the amount's, or the two sequences no longer match.
        const int a = r.intRange(0, 100);
        MoneyGamble::Outcome expected;
        if (a == 99)
            expected = {true, r.intRange(1000, 10000)};
        else if (a >= 95)
            expected = {true, r.intRange(500, 1000)};
        else if (a >= 55)
            expected = {true, r.intRange(50, 200)};
        else
            expected = {false, r.intRange(100, 1000)};
        EXPECT_EQ(got.won, expected.won) << seed;
        EXPECT_EQ(got.amount, expected.amount) << seed;
        // The count is 2 for every seed, so seeding also has to start it again from zero.
        EXPECT_EQ(eng::Engine::get().random().drawCount(), 2u) << "two draws a play";
    }
    // The engine's generator is shared, so its last seed and draw count are cleared for the tests
    // that follow.
    eng::Engine::get().reset();
}

TEST(Gamble_Odds, ManyPlaysLoseAboutTheExpectedAmount) {
    eng::Engine::get().random().setSeed(1234);
    constexpr int kPlays = 100000;
    int jackpots = 0, bigWins = 0, wins = 0, losses = 0;
    double total = 0;
    for (int i = 0; i < kPlays; ++i) {
        const MoneyGamble::Outcome o = MoneyGamble::draw();
        if (!o.won) {
            ++losses;
            ASSERT_GE(o.amount, 100);
            // An outcome does not tell its row, but the ranges of the wins do not overlap, so the
            // amount does. A win of 200 to 499 belongs to no row and fails the last branch.
            ASSERT_LE(o.amount, 999);
        } else if (o.amount >= 1000) {
            ++jackpots;
            ASSERT_LE(o.amount, 9999);
        } else if (o.amount >= 500) {
            ++bigWins;
        } else {
            ++wins;
            ASSERT_GE(o.amount, 50);
            ASSERT_LE(o.amount, 199);
        }
        total += o.won ? o.amount : -o.amount;
    }
    // Within about four standard deviations of 1, 4, 40 and 55 in 100.
    EXPECT_NEAR(jackpots, 1000, 130);
    EXPECT_NEAR(bigWins, 4000, 250);
    EXPECT_NEAR(wins, 40000, 650);
    EXPECT_NEAR(losses, 55000, 650);
    // One play deviates by about 759, so the mean of 100000 plays deviates by about 2.4; 12 is
    // some five times that.
    EXPECT_NEAR(total / kPlays, -167.45, 12);
    eng::Engine::get().reset();
}

class Gamble : public ComputerWorld {
protected:
    // The base has to build the scene first, since find() searches it. The pointer is only
    // borrowed from that scene.
    void SetUp() override {
        ComputerWorld::SetUp();
        gamble = find("MoneyGamble")->getComponent<MoneyGamble>();
    }
    // The frame after the clicks lets the app start, which is when it first writes the balance.
    void openApp() const {
        find("OpenComputerPanelButton")->getComponent<eng::Button>()->click();
        find("OpenMoneyGambleButton")->getComponent<eng::Button>()->click();
        frame();
    }
    // Seeds the generator so that the next play gives what `wanted` asks for,
    // whether the play button is tapped (its click draws from the looks' own
    // generator, not this one) or the play is called.
    MoneyGamble::Outcome seedFor(const std::function<bool(const MoneyGamble::Outcome&)>& wanted) const {
        for (uint64_t seed = 1; seed < 200000; ++seed) {
            random().setSeed(seed);
            const MoneyGamble::Outcome o = MoneyGamble::draw();
            if (!wanted(o)) continue;
            // The trial draw has used up the numbers of this seed, so it is seeded again for the
            // real play to repeat them.
            random().setSeed(seed);
            return o;
        }
        // The test is marked as failed but goes on with a default outcome, so later expectations
        // may fail as well.
        ADD_FAILURE() << "no seed gives that play";
        return {};
    }
    // Counting the reports, not just looking for one, also catches an achievement reported twice.
    size_t ruins() const {
        const std::vector<std::string> ids = reported();
        return size_t(std::count(ids.begin(), ids.end(), AchievementIds::achievement_gambling_addiction));
    }
    std::string result() const { return gamble->rewardText->text; }
    std::string balance() const { return gamble->bankBalance->text; }

    MoneyGamble* gamble = nullptr;
};

TEST_F(Gamble, TheBalanceIsWrittenWhenTheAppFirstStartsAndAfterPlays) {
    setMoney(87.5f);
    openApp();
    EXPECT_EQ(balance(), "Your bank balance: 87.5");
    EXPECT_FALSE(gamble->rewardPanel->activeSelf());
    setMoney(120);
    EXPECT_EQ(balance(), "Your bank balance: 87.5") << "money changed elsewhere is not written";
    const MoneyGamble::Outcome o = seedFor([](const auto& p) { return p.won && p.amount < 500; });
    find("PlayGambleButton")->getComponent<eng::Button>()->click();
    // The first play of a game asks once what it may cost.
    EXPECT_FALSE(gamble->rewardPanel->activeSelf());
    find("ConfirmGambleButton")->getComponent<eng::Button>()->click();
    EXPECT_TRUE(gamble->rewardPanel->activeSelf());
    EXPECT_EQ(result(), "You won " + std::to_string(o.amount) + "!");
    EXPECT_EQ(game->money, 120.0f + float(o.amount));
    EXPECT_EQ(balance(), "Your bank balance: " + std::to_string(120 + o.amount));
    // The two labels differ in form: after a win of 50 the app writes 170 and the game's money
    // label 170.0.
    EXPECT_EQ(game->moneyText->text, std::to_string(120 + o.amount) + ".0");
}

TEST_F(Gamble, TheBalanceIsInPlainDigits) {
    // A shortest-form conversion such as std::to_chars would turn this value into 1e+05.
    setMoney(100000);
    openApp();
    EXPECT_EQ(balance(), "Your bank balance: 100000");
}

TEST_F(Gamble, ALossIsTakenAtAnyBalance) {
    setMoney(-40);
    const MoneyGamble::Outcome o = seedFor([](const auto& p) { return !p.won && p.amount < 500; });
    // Called directly, the play needs neither the open app nor an answer to the first play's
    // question.
    gamble->playGamble();
    EXPECT_EQ(result(), "You lost " + std::to_string(o.amount) + "!");
    EXPECT_EQ(game->money, -40.0f - float(o.amount));
    EXPECT_EQ(ruins(), 0u);
}

TEST_F(Gamble, AWinFromANegativeBalanceAddsToIt) {
    setMoney(-50);
    const MoneyGamble::Outcome o = seedFor([](const auto& p) { return p.won; });
    gamble->playGamble();
    EXPECT_EQ(game->money, -50.0f + float(o.amount));
}

// The bounds choose the loss to seed for, and `moneyLeft` fixes the balance the play has to start
// from.
struct Ruin {
    const char* what;
    int lossAtLeast, lossAtMost;
    float moneyLeft;  // after the loss; infinity for unlimited money
    bool sandbox;
    bool reported;
};

class Gamble_Ruin : public Gamble, public ::testing::WithParamInterface<Ruin> {};

TEST_P(Gamble_Ruin, ABigLossThatEmptiesTheAccount) {
    const Ruin& c = GetParam();
    if (c.sandbox) game->saveScript->sbm = 52;
    // The loss has to be known before the money is set, as the opening balance is worked out from
    // it. Bounds of 499 to 499 match about one seed in 1600, well within the seeds tried.
    const MoneyGamble::Outcome o =
        seedFor([&c](const auto& p) { return !p.won && p.amount >= c.lossAtLeast && p.amount <= c.lossAtMost; });
    // With 499 lost and -399 to be left, the play starts at 100. Infinity less any loss stays
    // infinity, so that case needs no sum.
    setMoney(std::isinf(c.moneyLeft) ? kInfinity : c.moneyLeft + float(o.amount));
    gamble->playGamble();
    if (std::isinf(c.moneyLeft)) {
        // std::isinf also holds for negative infinity, hence the check of the sign.
        EXPECT_TRUE(std::isinf(game->money) && game->money > 0) << c.what;
        EXPECT_EQ(balance(), "Your bank balance: Infinity");
    } else {
        EXPECT_EQ(game->money, c.moneyLeft) << c.what;
    }
    EXPECT_EQ(ruins(), c.reported ? 1u : 0u) << c.what;
}

// The cases sit on both sides of each limit: leaving 0 counts as ruin and leaving 1 does not, and
// a loss of 499 is too small even when it leaves a debt. The last two show that a sandbox game and
// unlimited money report nothing.
INSTANTIATE_TEST_SUITE_P(Losses, Gamble_Ruin,
                         ::testing::Values(Ruin{"500 or more leaving exactly 0", 500, 999, 0, false, true},
                                           Ruin{"500 or more leaving a debt", 500, 999, -1, false, true},
                                           Ruin{"500 or more leaving something", 500, 999, 1, false, false},
                                           Ruin{"499 leaving a debt", 499, 499, -399, false, false},
                                           Ruin{"a sandbox game", 500, 999, 0, true, false},
                                           Ruin{"unlimited money", 500, 999, kInfinity, false, false}));

}  // namespace
}  // namespace bb
