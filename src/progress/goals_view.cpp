/*
 * Turns the progress record into the text and bars of the career goals, and redraws them once the
 * tracker's change count moves. Each refresh recounts every goal that has a row, derives the tiers
 * reached from that count, and writes marks, words and bar from the two. Rows and goals are paired
 * by index.
 */
#include "progress/goals_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/gm.h"
#include "progress/career_goals.h"
#include "progress/progress_tracker.h"

namespace bb {

namespace {

std::string whole(double v) { return std::to_string(std::llround(std::floor(v))); }

// "★★☆ 2 of 3": the stars and the words, so that the count never rests on a shape alone.
std::string tierMarks(int reached) {
    std::string marks;
    for (int t = 0; t < 3; ++t) marks += t < reached ? "\u2605" : "\u2606";
    return marks + " " + std::to_string(reached) + " of 3";
}

std::string countText(const CareerGoal& goal, double count, int reached) {
    // With every tier reached there is no next tier to read, so this must return before the lookup
    // below.
    if (reached >= 3) return whole(count) + " " + goal.unit + ": every tier reached";
    return whole(std::max(0.0, count)) + " of " + whole(goal.tiers[size_t(reached)]) + " " + goal.unit;
}

// How far the count is from the last tier reached to the next.
float towardNext(const CareerGoal& goal, double count, int reached) {
    if (reached >= 3) return 1;
    // With tiers 10, 50 and 100, a count of 30 with one tier reached runs from 10 to 50 and gives
    // 0.5. Tiers must rise, as their gap is the divisor.
    const double from = reached > 0 ? goal.tiers[size_t(reached - 1)] : 0;
    const double to = goal.tiers[size_t(reached)];
    return float(std::clamp((count - from) / (to - from), 0.0, 1.0));
}

}  // namespace

void GoalsView::update(float) {
    if (tracker && tracker->changes() != shownChanges_) refresh();
}

void GoalsView::refresh() {
    // Leaving before the change count is stored makes update try again on the next frame.
    if (!tracker || !gm::database) return;
    shownChanges_ = tracker->changes();
    const std::vector<CareerGoal> goals = careerGoals(*gm::database);
    for (size_t i = 0; i < rows.size() && i < goals.size(); ++i) {
        const CareerGoal& goal = goals[i];
        const double count = goalCount(goal, tracker->record, *gm::database);
        const int reached = tiersReached(goal, count);
        Row& row = rows[i];
        if (row.title) row.title->text = goal.title;
        if (row.tiers) row.tiers->text = tierMarks(reached);
        if (row.count) row.count->text = countText(goal, count, reached);
        if (auto* rt = row.fill ? row.fill->getComponent<eng::RectTransform>() : nullptr)
            rt->rect.w = std::max(1.0f, row.barWidth * towardNext(goal, count, reached));
    }
}

void GoalsView::remapReferences(const eng::RefRemap& r) {
    r.remap(tracker);
    for (Row& row : rows) {
        r.remap(row.title);
        r.remap(row.tiers);
        r.remap(row.count);
        r.remap(row.fill);
    }
}

}  // namespace bb
