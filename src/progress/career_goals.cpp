/*
 * Defines the career goals as a table and measures a progress record against it. A goal's key
 * selects its count in goalCount, tiersReached compares that count with the three thresholds, and
 * tierKey and tierTitle name the tier reached. Nothing is stored here: every result is worked out
 * from the record and the catalogue passed in.
 */
#include "progress/career_goals.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace bb {

namespace {

const char* const kTierNames[] = {"I", "II", "III"};

// Searches from the front and returns a pointer into `defs`, valid only while that vector is
// unchanged, or null for an unknown ID.
template <class Def>
const Def* byId(const std::vector<Def>& defs, int id) {
    for (const Def& d : defs)
        if (d.ID == id) return &d;
    return nullptr;
}

// Integer division drops the last digit: 1994 / 10 is 199, and times 10 gives 1990.
int decadeOf(int year) { return year / 10 * 10; }

size_t partsHeld(const ProgressRecord& r) {
    size_t n = 0;
    for (const auto& ids : r.held) n += ids.size();
    return n;
}

}  // namespace

std::vector<int> decadesHeld(const ProgressRecord& record, const Database& db) {
    std::set<int> decades;
    // An ID that is no longer in the catalogue is skipped. The set keeps each decade once and in
    // ascending order, so cases of 1991 and 1998 count as one.
    for (int id : record.held[size_t(PartKind::Case)])
        if (const PcCase* c = byId(db.PcCases, id)) decades.insert(decadeOf(c->yearAvailable));
    return {decades.begin(), decades.end()};
}

std::vector<int> cataloguesDecades(const Database& db) {
    std::set<int> decades;
    for (const PcCase& c : db.PcCases) decades.insert(decadeOf(c.yearAvailable));
    return {decades.begin(), decades.end()};
}

std::vector<CareerGoal> careerGoals(const Database& db) {
    const double decades = double(std::max<size_t>(cataloguesDecades(db).size(), 3));
    // The keys must match those compared in goalCount, and they also form the tier keys. The last
    // decades tier follows the catalogue: one spanning six decades gives 2, 4 and 6.
    return {
        {"money", "Money reached", "money", {500, 2000, 10000}},
        {"wins", "Benchmark events won", "won", {1, 5, 20}},
        {"kinds", "Kinds of event won", "kinds", {2, 3, 4}},
        {"decades", "A PC of every decade", "decades", {2, 4, decades}},
        {"build", "Fastest PC built by swapping", "MHz", {100, 1000, 4000}},
        {"reminders", "Months without a reminder", "months", {3, 6, 12}},
        {"book", "Parts in the collection", "parts", {25, 100, 250}},
    };
}

double goalCount(const CareerGoal& goal, const ProgressRecord& r, const Database& db) {
    const std::string key = goal.key;
    if (key == "money") return r.mostMoney;
    if (key == "wins") return r.eventsWon;
    if (key == "kinds") return double(r.eventKindsWon.size());
    if (key == "decades") return double(decadesHeld(r, db).size());
    if (key == "build") return r.fastestBuild;
    if (key == "reminders") return r.longestWithoutReminder;
    if (key == "book") return double(partsHeld(r));
    // A key without a branch above counts as 0 and so reaches no tier.
    return 0;
}

int tiersReached(const CareerGoal& goal, double count) {
    int n = 0;
    // A count equal to the threshold reaches it: 5 events won against 1, 5 and 20 gives 2.
    for (double t : goal.tiers) n += count >= t ? 1 : 0;
    return n;
}

std::string tierKey(const CareerGoal& goal, int tier) { return std::string(goal.key) + "." + std::to_string(tier); }

std::string tierTitle(const CareerGoal& goal, int tier) {
    // Tiers count from 1 and the names from 0; the clamp keeps an out-of-range tier within the
    // array, so 0 reads "I" and 7 reads "III".
    return std::string(goal.title) + " " + kTierNames[std::clamp(tier, 1, 3) - 1];
}

}  // namespace bb
