// The seasons in the real game scene: where a week lies in the year, the
// temperature and the thermometer, the tinted scenery and December's
// decorations, and the look of the scene's own year.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui.h"
#include "world_catalogues.h"

namespace bb {
namespace {

using namespace tradingworld;

// Checks the climate component on two levels: plain TESTs call its static formulas and the curve
// types with tables of values, while tests on this fixture drive the game scene. The fixture's
// helpers set the calendar and read back the thermometer, decorations and season colour. A date
// reaches the display through updateClimate(), nextWeek() or start(), so a test sets the date
// first, makes one of those calls, then looks.
class Climate : public TradingWorld {
protected:
    // Writes the calendar's fields and nothing else; the scene keeps its old look until the
    // climate is updated.
    void setDate(int month, int week) const {
        calendar->month = month;
        calendar->week = week;
    }
    float thermometer() const { return game->thermometerSlider->value(); }
    // Not the opposite of decorationsHidden(): a half-shown set fails both, and an empty list
    // passes both.
    bool decorationsShown() const {
        for (const auto& o : climate->christmasObjs)
            if (!o->activeSelf()) return false;
        return true;
    }
    bool decorationsHidden() const {
        for (const auto& o : climate->christmasObjs)
            if (o->activeSelf()) return false;
        return true;
    }
    // The season colour the scene's gradient gives a week, with the curve's temperature.
    eng::Color colourOf(int month, int week) const {
        return climate->seasonColors.evaluate(climateSystem::yearPosition(month, week));
    }
    // Reads the current yearTemp at each call, so the expected value follows whatever offset the
    // test or the game has just set.
    float temperatureOf(int month, int week) const {
        return climateSystem::temperatureFor(climate->yearTemp,
                                             climate->seasonTemp.evaluate(climateSystem::yearPosition(month, week)));
    }
};

TEST(Climate_Year, AWeeksPlaceInTheYear) {
    struct PositionCase {
        int month, week;
        float t;
    };
    // Four weeks to a month, 48 to a year: month 6 week 2 is (5 * 4 + 2) / 48 = 22/48. Months
    // outside the year are held at its ends: 13 gives 1 and 0 gives 0.
    const PositionCase cases[] = {{1, 1, 1.0f / 48}, {1, 4, 4.0f / 48}, {6, 2, 22.0f / 48},
                                  {12, 4, 1},        {13, 1, 1},        {0, 1, 0}};
    for (const PositionCase& c : cases)
        EXPECT_FLOAT_EQ(climateSystem::yearPosition(c.month, c.week), c.t) << c.month << "/" << c.week;
}

TEST(Climate_Year, TheTemperatureSwingsByTheYearsOffset) {
    struct TemperatureCase {
        float yearTemp, curve, temperature;
    };
    // The offset widens or narrows the swing instead of shifting it: (2 * curve - 1) * (30 +
    // offset). So 4 gives 34 at the top and -34 at the bottom, -5 gives 25 and -25, and a curve of
    // 0.5 is 0 degrees.
    const TemperatureCase cases[] = {{4, 1, 34}, {-5, 0, -25}, {0, 0.5f, 0}, {0, 0.75f, 15}, {-5, 1, 25}, {4, 0, -34}};
    for (const TemperatureCase& c : cases)
        EXPECT_FLOAT_EQ(climateSystem::temperatureFor(c.yearTemp, c.curve), c.temperature)
            << c.yearTemp << " " << c.curve;
}

TEST(Climate_Curves, KeysAreJoinedByStraightLinesAndHeldBeyondTheEnds) {
    // Halfway between the keys gives 0.5; position 0 lies before the first key and takes its
    // value, 0.
    const Curve curve{{{0.25f, 0}, {0.75f, 1}}};
    EXPECT_FLOAT_EQ(curve.evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.evaluate(0.75f), 1);
    EXPECT_FLOAT_EQ(curve.evaluate(1), 1);
    const ColorGradient gradient{{{0, eng::Color{0, 0, 1, 1}}, {1, eng::Color{1, 0, 0, 1}}}};
    const eng::Color middle = gradient.evaluate(0.5f);
    EXPECT_FLOAT_EQ(middle.r, 0.5f);
    EXPECT_FLOAT_EQ(middle.b, 0.5f);
    EXPECT_EQ(gradient.evaluate(2), (eng::Color{1, 0, 0, 1}));
}

TEST_F(Climate, TheThermometerStopsAtPlusAndMinus40) {
    struct ClampCase {
        float yearTemp, curve, temperature, thermometer;
    };
    // The temperature itself is not limited: a curve of 2 with offset 4 gives 3 * 34 = 102, and
    // just the reading stops at 40. The 39.6 case shows that a value right below the limit passes
    // unchanged.
    const ClampCase cases[] = {
        {4, 1, 34, 34}, {-5, 0, -25, -25}, {4, 2, 102, 40}, {0, -1, -90, -40}, {0, 1.16f, 39.6f, 39.6f}};
    for (const ClampCase& c : cases) {
        climate->yearTemp = c.yearTemp;
        // A curve with a single key has the same value everywhere, so the date doesn't matter
        // here.
        climate->seasonTemp = Curve{{{0, c.curve}}};
        climate->updateClimate();
        EXPECT_FLOAT_EQ(climate->temperature, c.temperature) << c.curve;
        EXPECT_FLOAT_EQ(thermometer(), c.thermometer) << c.curve;
    }
}

TEST_F(Climate, TheThermometerIsReadNotMoved) {
    EXPECT_FALSE(game->thermometerSlider->interactable);
    EXPECT_EQ(game->thermometerSlider->minValue, -40);
    EXPECT_EQ(game->thermometerSlider->maxValue, 40);
    EXPECT_EQ(game->thermometerSlider->gameObject().name(), "ThermometerSlider");
}

TEST_F(Climate, DecorationsShowInDecemberOnly) {
    // Without objects in the list both decoration checks would pass and the loop would prove
    // nothing.
    ASSERT_GE(climate->christmasObjs.size(), 3u);
    for (int month = 1; month <= 12; ++month)
        for (int week = 1; week <= 4; ++week) {
            setDate(month, week);
            climate->updateClimate();
            if (month == 12)
                EXPECT_TRUE(decorationsShown()) << month << "/" << week;
            else
                EXPECT_TRUE(decorationsHidden()) << month << "/" << week;
        }
}

TEST_F(Climate, DecorationsComeWithDecembersFirstWeekAndGoWithJanuarys) {
    setDate(11, 4);
    // No updateClimate() here: moving the calendar on must refresh the scene by itself.
    calendar->nextWeek();
    EXPECT_TRUE(decorationsShown());
    setDate(12, 4);
    calendar->nextWeek();
    EXPECT_EQ(calendar->month, 1);
    EXPECT_TRUE(decorationsHidden());
}

TEST_F(Climate, EveryOutdoorPlaceIsTintedWithTheSeason) {
    setDate(5, 2);
    climate->updateClimate();
    const eng::Color may = colourOf(5, 2);
    std::vector<std::string> places;
    for (const auto& o : climate->objsEffectedByColor) {
        auto* sprite = o->getComponent<eng::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << o->path();
        EXPECT_EQ(sprite->color, may) << o->path();
        // Cuts the path before its second slash, leaving the root and the place below it; a path
        // with fewer slashes stays whole.
        places.push_back(o->path().substr(0, o->path().find('/', o->path().find('/') + 1)));
    }
    // Guards against a list that is empty or lacks one of these places, which the loop above would
    // not notice.
    for (const char* place : {"World/OutsideObj", "World/DumpsterObj"})
        EXPECT_NE(std::find(places.begin(), places.end(), place), places.end()) << place;
}

TEST_F(Climate, TheScenesYearLooksLikeANorthernOne) {
    const eng::Color january = colourOf(1, 2), may = colourOf(5, 2), july = colourOf(7, 3), october = colourOf(10, 3);
    EXPECT_GT(january.b, january.r);  // snowy blue
    EXPECT_GT(january.b, january.g);
    EXPECT_GT(may.g, may.r);  // green spring
    EXPECT_GT(may.g, may.b);
    EXPECT_GT(july.r, july.b);  // warm summer
    EXPECT_GT(july.g, july.b);
    EXPECT_GT(october.r, october.g);  // orange autumn
    EXPECT_GT(october.g, october.b);
    // With no offset the swing is 30 degrees each way, so the limits below test the curve alone:
    // under -10 needs a curve value below 1/3, over 15 one above 0.75.
    climate->yearTemp = 0;
    EXPECT_LT(temperatureOf(1, 3), -10);
    EXPECT_GT(temperatureOf(7, 3), 15);
    EXPECT_LT(temperatureOf(3, 1), 0);
    EXPECT_GT(temperatureOf(5, 1), 0);
    // The coldest month is a winter one, the warmest a summer one.
    int coldest = 1, warmest = 1;
    // Strict comparisons keep the earlier month on a tie.
    for (int month = 2; month <= 12; ++month) {
        if (temperatureOf(month, 2) < temperatureOf(coldest, 2)) coldest = month;
        if (temperatureOf(month, 2) > temperatureOf(warmest, 2)) warmest = month;
    }
    EXPECT_TRUE(coldest == 1 || coldest == 2 || coldest == 12) << coldest;
    EXPECT_TRUE(warmest >= 6 && warmest <= 8) << warmest;
}

TEST_F(Climate, StartingByWhatTheMenuChose) {
    auto& menu = menuParams();
    climate->yearTemp = 1;
    game->saveScript->yearTemp = 3;
    setDate(12, 1);

    menu.loadAction = -1;
    climate->start();
    EXPECT_EQ(climate->yearTemp, 1);
    EXPECT_TRUE(decorationsHidden());  // not even the display is updated

    menu.loadAction = 1;
    climate->start();
    EXPECT_EQ(climate->yearTemp, 3);
    EXPECT_TRUE(decorationsShown());

    menu.loadAction = 0;
    // A copy of the generator, so drawing from it tells the next number without using it up;
    // start() must make this its first draw.
    eng::Random foresight = random();
    climate->start();
    EXPECT_EQ(climate->yearTemp, float(foresight.intRange(-5, 5)));
    EXPECT_FLOAT_EQ(climate->temperature, temperatureOf(12, 1));
}

TEST_F(Climate, ANewYearDrawsANewOffsetBeforeItsFirstWeekIsShown) {
    setDate(12, 4);
    for (int year = 0; year < 30; ++year) {
        calendar->month = 12;
        calendar->week = 4;
        calendar->nextWeek();
        EXPECT_EQ(climate->yearTemp, std::round(climate->yearTemp));
        EXPECT_GE(climate->yearTemp, -5);
        EXPECT_LE(climate->yearTemp, 4);
        // The expected value uses the new offset, so a temperature worked out before the draw
        // would not match.
        EXPECT_FLOAT_EQ(climate->temperature, temperatureOf(1, 1));
    }
}

TEST_F(Climate, RandomOffsetsAreWholeNumbersFromMinus5To4) {
    // One counter for each offset from -5 to 4, at index offset + 5; the range is asserted before
    // indexing, as a stray value would write outside the vector.
    std::vector<int> seen(10, 0);
    for (int i = 0; i < 400; ++i) {
        climate->newRandomYearTemp();
        const int offset = int(climate->yearTemp);
        ASSERT_EQ(float(offset), climate->yearTemp);
        ASSERT_GE(offset, -5);
        ASSERT_LE(offset, 4);
        ++seen[size_t(offset + 5)];
    }
    // With ten equally likely values, 400 draws leave one out with a chance far below one in a
    // billion.
    for (int count : seen) EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace bb
