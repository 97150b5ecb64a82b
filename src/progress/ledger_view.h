#pragma once
// The ledger: the money at the end of every week since the record began, as
// bars over and under a zero line, and one month's income and spending by
// source with the month's net, month by month.

#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class ProgressTracker;

class LedgerView : public eng::Cloneable<LedgerView> {
public:
    // Bars of the chart; a long career is drawn in groups of weeks, each bar
    // the money at the end of its group.
    static constexpr int kMostBars = 52;
    eng::Ref<ProgressTracker> tracker;
    std::vector<eng::ObjectRef> bars;
    eng::ObjectRef zeroLine;
    // The chart's area on its card.
    eng::Rect chart{};
    eng::Ref<eng::Label> chartHighText, chartLowText, chartWeeksText;
    eng::Ref<eng::Label> monthText, netText;
    std::vector<eng::Ref<eng::Label>> sourceNames, sourceSums;
    eng::Ref<eng::Button> previousMonth, nextMonth;
    // Set in the scene: the words of income, of spending and of a source that moved nothing.
    eng::Color incomeText, spendingText, quietText;

    // Shows the newest month and writes everything; called as the ledger opens.
    void open();
    void turnMonth(int by);
    void refresh();
    void update(float dt) override;
    int monthShown() const { return month_; }

    void remapReferences(const eng::RefRemap& r) override;

private:
    void writeChart();
    void writeMonth();
    int month_ = 0;
    uint64_t shownChanges_ = ~uint64_t(0);
};

}  // namespace bb
