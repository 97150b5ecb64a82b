#pragma once
// The seasons: from the calendar's month and week the climate picks a season
// colour that tints the scenery, computes the temperature shown on the
// thermometer and shows the decorations in December. Each year has its own
// temperature offset, so one winter is colder than another.

#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace bb {

// A colour through the year, from keys at positions 0 to 1: linear between
// keys, the end keys' colours beyond them.
struct ColorGradient {
    struct Key {
        float time;
        eng::Color color;
    };
    std::vector<Key> keys;  // in increasing time
    eng::Color evaluate(float t) const;
};

// A value through the year, from keys at positions 0 to 1: linear between
// keys, the end keys' values beyond them.
struct Curve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;  // in increasing time
    float evaluate(float t) const;
};

class climateSystem : public eng::Cloneable<climateSystem> {
public:
    // The season colour, 0 = start of January, 1 = end of December.
    ColorGradient seasonColors;
    // The temperature's shape: 0.5 is 0 degrees, 1 the year's highest, 0 its lowest.
    Curve seasonTemp;
    // Degrees, as last computed.
    float temperature = 0;
    // The year's offset, a whole number from -5 to 4; the calendar draws a
    // new one at every new year.
    float yearTemp = 0;
    // Scenery tinted with the season colour (through its sprite).
    std::vector<eng::ObjectRef> objsEffectedByColor;
    // Shown in December only.
    std::vector<eng::ObjectRef> christmasObjs;

    // The thermometer's range; the temperature itself may go beyond it.
    static constexpr float kThermometerMin = -40;
    static constexpr float kThermometerMax = 40;

    // Second start-up phase, after the calendar has set the date.
    void start() override;
    // Recomputes colour, temperature, thermometer and decorations from the
    // calendar's current month and week; at scene start and once a week.
    void updateClimate();
    void newRandomYearTemp();

    // Where a week lies in the year: ((month - 1) * 4 + week) / 48, kept within 0 to 1.
    static float yearPosition(int month, int week);
    // The temperature for a curve value: (yearTemp + 30) * (curve - 0.5) * 2.
    static float temperatureFor(float yearTemp, float curveValue);

    void remapReferences(const eng::RefRemap& r) override {
        for (auto& o : objsEffectedByColor) r.remap(o);
        for (auto& o : christmasObjs) r.remap(o);
    }
};

}  // namespace bb
