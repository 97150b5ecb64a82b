#pragma once
// The career goals: each counts one thing the player has done and opens up
// in three tiers, each harder than the last.

#include <array>
#include <string>
#include <vector>

#include "pcmodel/database.h"
#include "progress/progress_record.h"

namespace bb {

struct CareerGoal {
    const char* key;
    const char* title;
    // What the count is, after the number: "money", "wins", "decades".
    const char* unit;
    std::array<double, 3> tiers;
};

// The goals, in the order the Goals screen shows them. The decades goal's
// last tier is every decade of the catalogue.
std::vector<CareerGoal> careerGoals(const Database& db);

// Where the player stands on one goal.
double goalCount(const CareerGoal& goal, const ProgressRecord& record, const Database& db);
// How many tiers the count reaches (0 to 3).
int tiersReached(const CareerGoal& goal, double count);
// The record's key of a goal's tier (1 to 3): "money.2".
std::string tierKey(const CareerGoal& goal, int tier);
// "Money reached II".
std::string tierTitle(const CareerGoal& goal, int tier);

// The decade (1990 for 1994) of every case the player has held, and of the catalogue's.
std::vector<int> decadesHeld(const ProgressRecord& record, const Database& db);
std::vector<int> cataloguesDecades(const Database& db);

}  // namespace bb
