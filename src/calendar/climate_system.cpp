/*
 * Turns the calendar's date into weather. The month and week become a position from 0 to 1 in the
 * year, the colour and temperature keys are read at that position, and the results go to the
 * thermometer, the tinted sprites and the Christmas objects. The year's offset enters the
 * temperature, so start() draws or restores it before the first update.
 */
#include "calendar/climate_system.h"

#include <algorithm>

#include "calendar/time_system.h"
#include "core/gm.h"
#include "platform/engine.h"
#include "platform/picture.h"
#include "records/menu_params.h"

namespace bb {

namespace {

constexpr float kWeeksInYear = 48;
constexpr int kDecember = 12;
// A year's offset is drawn from -5 to 4.
constexpr int kOffsetFrom = -5;
constexpr int kOffsetEnd = 5;
constexpr float kBaseAmplitude = 30;

float lerp(float a, float b, float f) { return a + (b - a) * f; }

// The two keys around t and how far t lies between them; the callers have
// made sure there is at least one key.
template <class Key>
std::pair<const Key*, float> around(const std::vector<Key>& keys, float t) {
    if (t <= keys.front().time) return {&keys.front(), 0.0f};
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const float span = keys[i].time - a.time;
        // With keys at 0.25 and 0.75, t = 0.6 gives the first key and 0.35 / 0.5 = 0.7.
        return {&a, span > 0 ? (t - a.time) / span : 1.0f};
    }
    return {&keys.back(), 0.0f};
}

}  // namespace

eng::Color ColorGradient::evaluate(float t) const {
    if (keys.empty()) return eng::colors::white;
    auto [a, f] = around(keys, t);
    // The last key has no successor, so a + 1 must not be read for it.
    if (f == 0 || a == &keys.back()) return a->color;
    const eng::Color& from = a->color;
    const eng::Color& to = (a + 1)->color;
    return {lerp(from.r, to.r, f), lerp(from.g, to.g, f), lerp(from.b, to.b, f), lerp(from.a, to.a, f)};
}

float Curve::evaluate(float t) const {
    // With 0.5, temperatureFor gives 0 degrees whatever the year's offset.
    if (keys.empty()) return 0.5f;
    auto [a, f] = around(keys, t);
    if (f == 0 || a == &keys.back()) return a->value;
    return lerp(a->value, (a + 1)->value, f);
}

float climateSystem::yearPosition(int month, int week) {
    // Week 1 of January gives 1/48 and week 4 of December 48/48, so a valid date never gives
    // exactly 0.
    return std::clamp(float((month - 1) * 4 + week) / kWeeksInYear, 0.0f, 1.0f);
}

float climateSystem::temperatureFor(float yearTemp, float curveValue) {
    // The offset widens or narrows the swing instead of shifting it: 4 gives 34 to -34 degrees, -5
    // gives 25 to -25.
    return (yearTemp + kBaseAmplitude) * ((curveValue - 0.5f) * 2);
}

void climateSystem::start() {
    switch (menuParams().loadAction) {
        case 0: newRandomYearTemp(); break;
        case 1: yearTemp = gm::m ? gm::m->saveScript->yearTemp : yearTemp; break;
        default: return;
    }
    updateClimate();
}

void climateSystem::newRandomYearTemp() {
    yearTemp = float(eng::Engine::get().random().intRange(kOffsetFrom, kOffsetEnd));
}

void climateSystem::updateClimate() {
    // Without a calendar on this object the climate is that of the first week of January.
    const auto* calendar = gameObject().getComponent<timeSystem>();
    const int month = calendar ? calendar->month : 1;
    const int week = calendar ? calendar->week : 1;
    const float t = yearPosition(month, week);
    const eng::Color color = seasonColors.evaluate(t);
    temperature = temperatureFor(yearTemp, seasonTemp.evaluate(t));
    if (gm::m && gm::m->thermometerSlider)
        gm::m->thermometerSlider->setValue(std::clamp(temperature, kThermometerMin, kThermometerMax));
    for (const auto& o : objsEffectedByColor)
        if (auto* sprite = o ? o->getComponent<eng::SpriteRenderer>() : nullptr) sprite->color = color;
    const bool december = month == kDecember;
    for (const auto& o : christmasObjs)
        if (o) o->setActive(december);
}

}  // namespace bb
