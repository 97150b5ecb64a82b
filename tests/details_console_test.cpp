// End to end through the headless console: small things a player notices.
// The money label's colours are the palette's tones and come with a sign in
// the text; words on gold buttons are dark enough to read.

#include <cmath>
#include <string>

#include "console_game_test.h"
#include "core/gm.h"
#include "scenes/scene_kit.h"

namespace bb {
namespace {

class Details_Console : public ConsoleGameTest {
protected:
    Details_Console() : ConsoleGameTest(3, "bb-details-console") {}
    static eng::Json colorOf(eng::Color c) { return eng::Json({c.r, c.g, c.b, c.a}); }
    // The relative luminance of a colour given as [r, g, b, a] from 0 to 1.
    static double luminance(const eng::Json& c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2]);
    }
    static double contrast(const eng::Json& a, const eng::Json& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
};

TEST_F(Details_Console, TheMoneyLabelsColoursAreThePalettesAndComeWithTheirText) {
    struct Case {
        const char* params;
        eng::Color color;
        const char* textStarts;
    };
    const Case cases[] = {{"difficulty=2 sbm=52 im=on", gm::kUnlimitedMoneyColor, "Infinity"},
                          {"difficulty=1 sbm=0", gm::kMoneyColor, ""},
                          {"difficulty=3 sbm=0", gm::kNoMoneyColor, "-"}};
    for (const Case& c : cases) {
        run(std::string("set-menu loadAction=0 saveName=colours startingYear=1995 ") + c.params);
        run("open-scene 1");
        const eng::Json money = get("MoneyText");
        EXPECT_EQ(money["color"], colorOf(c.color)) << c.params;
        EXPECT_EQ(money["label"].get<std::string>().rfind(c.textStarts, 0), 0u) << c.params;
        EXPECT_GE(contrast(money["color"], get("TopBar")["color"]), 4.5) << c.params;
    }
    // Not the pure colours of a screen's test card.
    EXPECT_NE(gm::kMoneyColor, eng::colors::green);
    EXPECT_NE(gm::kNoMoneyColor, eng::colors::red);
    EXPECT_NE(gm::kUnlimitedMoneyColor, eng::colors::cyan);
}

TEST_F(Details_Console, WordsOnGoldButtonsRead) {
    run("set-menu loadAction=0 saveName=gold difficulty=2 startingYear=1995 sbm=52 im=on");
    run("open-scene 1");
    EXPECT_GE(contrast(get(pathOf("PlayGambleButton") + "/Text")["color"], colorOf(kit::palette::accent)), 4.5);
    // The hall's start button is gold only while an event is open; its
    // words read on the grey it waits in, too.
    const std::string start = pathOf("StartEventButton");
    ASSERT_FALSE(run("state")["event"]["open"].get<bool>());
    EXPECT_EQ(get(start)["color"], colorOf(kit::palette::close));
    EXPECT_GE(contrast(get(start + "/Text")["color"], colorOf(kit::palette::close)), 4.5);
    for (int week = 0; week < 4 && !run("state")["event"]["open"].get<bool>(); ++week) {
        run("advance 61");
        run("tap NextWeekButton");
    }
    ASSERT_TRUE(run("state")["event"]["open"].get<bool>());
    run("advance 0.1");
    EXPECT_EQ(get(start)["color"], colorOf(kit::palette::accent));
    EXPECT_GE(contrast(get(start + "/Text")["color"], colorOf(kit::palette::accent)), 4.5);
}

}  // namespace
}  // namespace bb
