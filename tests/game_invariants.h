#pragma once
// What must hold after anything a player does, in either scene: checked by
// the soak test after every action and by the fuzz targets after every input.
// Each function returns the broken rules as sentences; none means all hold.

#include <cmath>
#include <string>
#include <vector>

#include "calendar/time_system.h"
#include "core/gm.h"
#include "persistence/save_file.h"
#include "persistence/save_names.h"
#include "platform/data_folder.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "trading/post_delivery.h"

namespace bb::invariants {

inline bool isNumberedPlace(const std::string& name) {
    for (const char* prefix : {"Slot", "DeskPosition"}) {
        const std::string p = prefix;
        if (name.size() > p.size() && name.compare(0, p.size(), p) == 0 &&
            name.find_first_not_of("0123456789", p.size()) == std::string::npos)
            return true;
    }
    return false;
}

// A slot or desk position holds at most one item, a monitor pivot at most one monitor.
inline void checkPlaces(const eng::Object& o, std::vector<std::string>& broken) {
    const bool isPlace = isNumberedPlace(o.name()) || o.name() == "MonitorPivot";
    if (isPlace && o.childCount() > 1)
        broken.push_back(o.path() + " holds " + std::to_string(o.childCount()) + " items");
    for (const auto& child : o.children()) checkPlaces(*child, broken);
}

// Which game is open. A game the player started has finite money, or endless
// money when started with unlimited money, and a date of the calendar. A
// game read from a file that anyone may have written has whatever the file
// says (the game copes with any stored date), but money that is a number.
enum class Game { Ordinary, UnlimitedMoney, FromAnyFile };

inline bool moneyFits(float money, Game game) {
    switch (game) {
        case Game::Ordinary: return std::isfinite(money);
        case Game::UnlimitedMoney: return std::isinf(money) && money > 0;
        case Game::FromAnyFile: return !std::isnan(money);
    }
    return false;
}

inline bool isCalendarDate(const timeSystem& calendar) {
    return calendar.week >= 1 && calendar.week <= 4 && calendar.month >= 1 && calendar.month <= 12 &&
           calendar.year >= 1900 && calendar.year <= 9999;
}

// The game scene's own rules: money, the date, the parcel lists.
inline void checkGame(const gm& game, Game kind, std::vector<std::string>& broken) {
    if (!moneyFits(game.money, kind))
        broken.push_back("the money is " + gm::moneyLabelText(game.money) +
                         (kind == Game::UnlimitedMoney ? " in a game of unlimited money" : ""));
    const auto* calendar = game.sibling<timeSystem>();
    if (calendar && kind != Game::FromAnyFile) {
        if (!isCalendarDate(*calendar))
            broken.push_back("the date is year " + std::to_string(calendar->year) + " month " +
                             std::to_string(calendar->month) + " week " + std::to_string(calendar->week));
        if (!std::isfinite(calendar->billsToPay)) broken.push_back("the bills are not a finite amount");
    }
    if (const auto* parcels = game.sibling<postDelivery>()) {
        if (!parcels->packages || !parcels->packageDeliveryTime)
            broken.push_back("a parcel list is missing");
        else if (parcels->packages->size() != parcels->packageDeliveryTime->size())
            broken.push_back(std::to_string(parcels->packages->size()) + " parcels but " +
                             std::to_string(parcels->packageDeliveryTime->size()) + " delivery times");
    }
}

// Every save in the data folder reads as a save.
inline void checkSaves(const eng::DataFolder& data, std::vector<std::string>& broken) {
    for (const std::string& file : data.list(kSavePattern)) {
        const auto text = data.readText(file);
        SaveScript read;
        if (!text) {
            broken.push_back(file + " cannot be read");
            continue;
        }
        const SaveReadResult result = readSaveText(*text, read);
        if (!result.ok) broken.push_back(file + " is no save: " + result.error);
    }
}

// All of the above for the open scene; `game` says which game is open, if any.
inline std::vector<std::string> brokenRules(const eng::Scene& scene, const eng::DataFolder& data, Game game) {
    std::vector<std::string> broken;
    checkPlaces(scene.root(), broken);
    if (scene.index() == 1 && gm::m) checkGame(*gm::m, game, broken);
    checkSaves(data, broken);
    return broken;
}

}  // namespace bb::invariants
