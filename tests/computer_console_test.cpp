// End to end through the headless console, on the game's own catalogue: the
// in-game computer used as a player would use it. Every band of the online
// shop browsed, a PC ordered, waited for and unpacked; a paddle-ball match
// played to 10 with the held buttons; a gamble.


#include <filesystem>
#include <regex>
#include <string>

#include "console_game_test.h"

namespace bb {
namespace {

// Plays the game purely through console commands and checks it through label texts and the JSON of
// objects and game state. A test calls startGame once, then opens each panel before tapping what
// is inside it. Commands act on the same running game, so every step builds on the money, parcels
// and open windows left by the steps before.
class Computer_Console : public ConsoleGameTest {
protected:
    Computer_Console() : ConsoleGameTest(17, "bb-computer-console") {}
    bool active(const std::string& path) { return get(path)["activeInHierarchy"].get<bool>(); }
    void startGame(const std::string& params) {
        run("set-menu loadAction=0 " + params);
        run("open-scene 1");
        run("advance 0.1");
    }
    // Taps only while the panel is showing, so it can follow steps that may or may not raise a
    // message, such as a new week.
    void closeInfo() {
        if (active("InfoPanel")) run("tap CloseInfoPanelButton");
    }
};

TEST_F(Computer_Console, EveryBandIsBrowsedAndAnOrderedPcArrivesInTheShed) {
    startGame("saveName=shopper difficulty=1 startingYear=2006 sbm=52 im=on");
    run("tap OpenComputerPanelButton");
    run("tap OpenWebsite0Button");
    run("advance 0.05");
    // regex_match needs the whole label to fit: "120.5" passes, while "120", "120.50" and "Sold"
    // fail.
    const std::regex price(R"(\d+\.\d)");
    const char* categories[] = {"PCs", "Monitors"};
    const char* bands[] = {"new", "used", "old", "vintage"};
    for (int c = 0; c < 2; ++c) {
        run("tap SetProductCategory" + std::to_string(c) + "Button");
        for (int s = 0; s < 4; ++s) {
            run("tap SetProductSubCategory" + std::to_string(s) + "Button");
            EXPECT_EQ(label("ShopViewText"), std::string("Showing: ") + categories[c] + ", " + bands[s]);
            for (int i = 0; i < 6; ++i) {
                // The full path is needed because each of the six listings has its own Price and
                // Picture child.
                const std::string slot = pathOf("Listing" + std::to_string(i));
                EXPECT_TRUE(std::regex_match(label(slot + "/Price"), price)) << c << s << i;
                EXPECT_TRUE(get(slot)["button"]["interactable"].get<bool>());
                EXPECT_FALSE(get(slot + "/Picture")["children"].empty()) << "a picture in every slot";
            }
        }
    }

    // The loops end on vintage monitors, so go back to new PCs before ordering.
    run("tap SetProductCategory0Button");
    run("tap SetProductSubCategory0Button");
    const std::string slot = pathOf("Listing2");
    // Read before ordering, because the slot's label turns to "Sold" afterwards.
    const std::string asked = label(slot + "/Price");
    run("tap Listing2");
    EXPECT_TRUE(active("ListingWindow"));
    EXPECT_EQ(label(pathOf("ListingWindow") + "/Content/PriceText"), asked);
    // rfind with position 0 returns 0 only when the text starts with this prefix; what follows
    // depends on the PC listed.
    EXPECT_EQ(label(pathOf("ListingWindow") + "/Content/SpecificationText").rfind("Specification:\nCPU: ", 0), 0u);
    run("tap OrderProductButton");
    EXPECT_EQ(label("InfoText"), "Thank you for purchasing, expect it delivered shortly!");
    closeInfo();
    EXPECT_FALSE(active("ListingWindow"));
    EXPECT_EQ(label(slot + "/Price"), "Sold");
    EXPECT_EQ(error("tap Listing2"), "error: Listing2 is not interactable");

    eng::Json state = run("state");
    // Fatal on failure, because the next lines index the first parcel.
    ASSERT_EQ(state["parcels"].size(), 1u);
    // Kept separately because state is read again after unpacking, when the parcel is gone.
    const eng::Json ordered = state["parcels"][0]["record"];
    EXPECT_EQ(ordered["type"], 0);
    const int weeks = state["parcels"][0]["weeks"].get<int>();
    ASSERT_GE(weeks, 1);
    ASSERT_LE(weeks, 3);
    // JSON has no infinite number, so the balance comes as text; paying for the PC leaves it
    // unchanged.
    EXPECT_EQ(state["money"], "Infinity");

    run("tap CloseComputerPanelButton");
    // With weeks at 2, the package must be absent before both taps and present after the second.
    for (int week = 1; week <= weeks; ++week) {
        EXPECT_FALSE(active("PackageObj")) << "week " << week;
        run("tap NextWeekButton");
        closeInfo();
    }
    EXPECT_TRUE(active("PackageObj"));
    EXPECT_EQ(label("PackageText"), "X1\nPackages");
    run("tap PackageObj");
    EXPECT_EQ(label("PackageDescText"), "Package contents: Computer");
    run("tap UnpackPackageButton");
    EXPECT_FALSE(active("PackagePanel"));
    EXPECT_FALSE(active("PackageObj"));
    state = run("state");
    EXPECT_TRUE(state["parcels"].empty());
    // Whole records are compared, and exactly one match rules out both a lost PC and a doubled
    // one.
    int found = 0;
    for (const eng::Json& item : state["shed"])
        if (item == ordered) ++found;
    EXPECT_EQ(found, 1) << "the ordered PC stands in the shed";
}

TEST_F(Computer_Console, AMatchIsWonWithTheHeldButtonsAndThenAGamble) {
    startGame("saveName=player difficulty=1 startingYear=1998");
    const float money = run("state")["money"].get<float>();
    run("tap OpenComputerPanelButton");
    run("tap OpenGameBrowserButton");
    run("tap OpenGame0Button");
    run("advance 0.05");
    run("tap StartButton");
    EXPECT_FALSE(active("StartButton"));
    EXPECT_TRUE(active("ResetButton"));
    // Follow the ball's height with the up and down buttons, as a player would.
    std::string held;
    // At most 9000 steps of 0.0333 seconds, about 300 seconds of play. Either final message ends
    // the loop before closeInfo can dismiss it, and a loss then fails the check for the win.
    for (int i = 0; i < 30 * 300 && label("InfoText") != "You won 10!"; ++i) {
        if (label("InfoText") == "You lost!") break;
        closeInfo();
        const float ball = get("Ball")["position"][1].get<float>();
        const float paddle = get("Player")["position"][1].get<float>();
        // The 0.1 margin stops the paddle jittering: with the paddle at 1.0, a ball at 1.25 holds
        // up, while one at 1.05 holds nothing.
        const std::string want = ball > paddle + 0.1f   ? "PlayerMoveUpButton"
                                 : ball < paddle - 0.1f ? "PlayerMoveDownButton"
                                                        : "";
        // A hold lasts across frames, so commands go out only on a change, and the old button is
        // released before the other is pressed.
        if (want != held) {
            if (!held.empty()) run("release " + held);
            if (!want.empty()) run("hold " + want);
            held = want;
        }
        run("advance 0.0333");
    }
    EXPECT_EQ(label("InfoText"), "You won 10!");
    EXPECT_EQ(label("ScoreText"), "0 - 0");
    EXPECT_FLOAT_EQ(run("state")["money"].get<float>(), money + 10);
    if (!held.empty()) run("release " + held);
    closeInfo();

    run("tap OpenMoneyGambleButton");
    run("advance 0.05");
    // The cast drops any fraction, as the label shows whole money: 500 before the match gives 510
    // here.
    EXPECT_EQ(label("BankBalance"), "Your bank balance: " + std::to_string(int(money + 10)));
    run("tap PlayGambleButton");
    // The first play of a game says what one play can cost, and waits for a yes.
    EXPECT_FALSE(active("RewardPanel"));
    EXPECT_TRUE(active("ConfirmGamblePanel"));
    // Asking for the yes must not touch the money.
    EXPECT_FLOAT_EQ(run("state")["money"].get<float>(), money + 10);
    run("tap ConfirmGambleButton");
    EXPECT_TRUE(active("RewardPanel"));
    std::smatch m;
    const std::string result = label("RewardText");
    // Fatal on failure, because stoi would throw on the empty group of a failed match.
    ASSERT_TRUE(std::regex_match(result, m, std::regex(R"(You (won|lost) (\d+)!)"))) << result;
    const int amount = std::stoi(m[2]);
    const float after = run("state")["money"].get<float>();
    // From 510, "You won 40!" must leave 550 and "You lost 40!" 470.
    EXPECT_FLOAT_EQ(after, money + 10 + (m[1] == "won" ? amount : -amount));
    EXPECT_EQ(label("BankBalance").rfind("Your bank balance: ", 0), 0u);
    run("tap CloseRewardPanelButton");
    EXPECT_FALSE(active("RewardPanel"));
}

}  // namespace
}  // namespace bb
