/*
 * Draws the money record as a bar chart and one month's sums by source. Opening picks the newest
 * month, turning moves within the record, and a moved change count in the tracker redraws both
 * halves while keeping the chosen month where it still exists. Both halves read the tracker's
 * record directly, so refresh checks the tracker before calling them.
 */
#include "progress/ledger_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/spec_texts.h"
#include "progress/progress_tracker.h"

namespace bb {

namespace {

// "+82.9", "-20.0", "0.0".
std::string signedMoney(double v) {
    // The sign is chosen after rounding, so 0.04 and -0.04 both read "0.0" without a sign.
    const std::string digits = fixedText(float(std::fabs(v)), 1);
    if (digits == "0.0") return digits;
    return (v > 0 ? "+" : "-") + digits;
}

std::string weekCount(size_t weeks) { return weeks == 1 ? "1 week" : std::to_string(weeks) + " weeks"; }

std::string monthTitle(const LedgerMonth& m) {
    std::string name;
    // Months count from 1 and the list of names from 0. Without a calendar, or with a month out of
    // range, the title is the year alone.
    if (gm::m)
        if (const auto* calendar = gm::m->sibling<timeSystem>())
            if (m.month >= 1 && size_t(m.month) <= calendar->monthNames.size())
                name = " " + calendar->monthNames[size_t(m.month - 1)];
    return std::to_string(m.year) + name;
}

void setRect(const eng::ObjectRef& o, eng::Rect r) {
    if (auto* rt = o ? o->getComponent<eng::RectTransform>() : nullptr) rt->rect = r;
}

}  // namespace

void LedgerView::update(float) {
    if (tracker && tracker->changes() != shownChanges_) refresh();
}

void LedgerView::open() {
    month_ = tracker ? std::max(0, int(tracker->record.months.size()) - 1) : 0;
    refresh();
}

void LedgerView::turnMonth(int by) {
    const int months = tracker ? int(tracker->record.months.size()) : 0;
    month_ = std::clamp(month_ + by, 0, std::max(0, months - 1));
    refresh();
}

void LedgerView::refresh() {
    if (!tracker) return;
    shownChanges_ = tracker->changes();
    writeChart();
    writeMonth();
}

void LedgerView::writeChart() {
    const std::vector<double>& weeks = tracker->record.weeklyMoney;
    // Rounded up so that the bars fit in kMostBars: 53 values give (53 + 51) / 52 = 2 to a bar, so
    // 27 bars.
    const size_t group = std::max<size_t>(1, (weeks.size() + kMostBars - 1) / kMostBars);
    std::vector<double> values;
    // The last group may be short: with 53 values in twos the final end is 54, cut to 53, so the
    // last bar shows the newest money. An empty record makes no pass, which keeps the index from
    // going below zero.
    for (size_t end = group; end < weeks.size() + group; end += group) values.push_back(weeks[std::min(end, weeks.size()) - 1]);
    // The zero line is always in the chart; the words name the weeks' own extremes.
    double high = 0, low = 0;
    double most = values.empty() ? 0 : values[0], least = most;
    for (double v : values) {
        high = std::max(high, v);
        low = std::min(low, v);
        most = std::max(most, v);
        least = std::min(least, v);
    }
    const double span = std::max(1.0, high - low);
    // Rect y grows downward, so with high 300 and low -100 the line lies 300 / 400, three
    // quarters, down the chart. The span of at least 1 keeps an all-zero record from dividing by
    // zero.
    const float zeroY = chart.y + float(high / span) * chart.h;
    setRect(zeroLine, {chart.x, zeroY - 2, chart.w, 4});
    // A short record is drawn in wide bars, a long one fills the chart.
    constexpr size_t kFewestSlots = 12;
    const float slot = chart.w / float(std::max(kFewestSlots, values.size()));
    for (size_t i = 0; i < bars.size(); ++i) {
        eng::setShown(bars[i], i < values.size());
        if (i >= values.size()) continue;
        const float h = std::max(2.0f, float(std::fabs(values[i]) / span) * chart.h);
        const float top = values[i] >= 0 ? zeroY - h : zeroY;
        setRect(bars[i], {chart.x + slot * float(i) + 1, top, std::max(2.0f, slot - 2), h});
        if (auto* p = bars[i]->getComponent<eng::Panel>()) p->color = values[i] >= 0 ? incomeText : spendingText;
    }
    if (chartHighText) chartHighText->text = "Most " + fixedText(float(most), 1);
    if (chartLowText) chartLowText->text = "Least " + fixedText(float(least), 1);
    // The first value is the money at the record's start and no week's end, so 53 values read as
    // 52 weeks.
    if (chartWeeksText)
        chartWeeksText->text = weekCount(weeks.size() > 0 ? weeks.size() - 1 : 0) +
                               (group > 1 ? ", " + std::to_string(group) + " to a bar" : std::string());
}

void LedgerView::writeMonth() {
    const std::vector<LedgerMonth>& months = tracker->record.months;
    const bool any = !months.empty();
    // The record may hold fewer months than when the month was chosen, so the index is brought
    // back into range before use.
    month_ = std::clamp(month_, 0, std::max(0, int(months.size()) - 1));
    const LedgerMonth shown = any ? months[size_t(month_)] : LedgerMonth{};
    if (monthText) monthText->text = any ? monthTitle(shown) : "Nothing earned or spent yet";
    double net = 0;
    // sourceNames must be at least as long as sourceSums, which bounds the index for both. A row
    // without a sum label still counts toward the net.
    for (size_t i = 0; i < sourceSums.size() && i < shown.sums.size(); ++i) {
        net += shown.sums[i];
        if (sourceNames[i]) sourceNames[i]->text = moneySourceName(MoneySource(i));
        if (!sourceSums[i]) continue;
        sourceSums[i]->text = signedMoney(shown.sums[i]);
        sourceSums[i]->color = shown.sums[i] > 0 ? incomeText : shown.sums[i] < 0 ? spendingText : quietText;
    }
    if (netText) netText->text = "Net " + signedMoney(net);
    if (previousMonth) previousMonth->setInteractable(month_ > 0);
    if (nextMonth) nextMonth->setInteractable(month_ + 1 < int(months.size()));
}

void LedgerView::remapReferences(const eng::RefRemap& r) {
    r.remap(tracker);
    for (auto& b : bars) r.remap(b);
    r.remap(zeroLine);
    r.remap(chartHighText);
    r.remap(chartLowText);
    r.remap(chartWeeksText);
    r.remap(monthText);
    r.remap(netText);
    for (auto& l : sourceNames) r.remap(l);
    for (auto& l : sourceSums) r.remap(l);
    r.remap(previousMonth);
    r.remap(nextMonth);
}

}  // namespace bb
