/*
 * Works out, frame by frame, what selling the counter's items would mean and shows it through a
 * note, the sell button's colours and a mark per slot. The shop supplies the offer, the tracker
 * knows this week's purchases, and the counter's child objects are the slots. The questions are
 * const and change nothing; update alone writes to the screen.
 */
#include "progress/counter_stakes.h"

#include "pcmodel/spec_texts.h"
#include "progress/progress_tracker.h"
#include "trading/pc_shop.h"

namespace bb {

namespace {


// Counts occupied slots, not objects: a slot with several children still adds 1, and missing
// storage gives 0.
int itemsIn(const eng::ObjectRef& storage) {
    int n = 0;
    if (storage)
        for (const auto& slot : storage->children()) n += slot->childCount() > 0 ? 1 : 0;
    return n;
}

}  // namespace

// Without a tracker or an item the answer is false and `price` keeps its old value, so callers use
// it only after true.
bool CounterStakes::boughtThisWeek(const eng::Object* item, float& price) const {
    return tracker && item && tracker->origins.boughtIn(item, tracker->weekNow(), price);
}

int CounterStakes::boughtOnCounter() const {
    int n = 0;
    float price = 0;
    if (counter)
        for (const auto& slot : counter->children())
            n += slot->childCount() > 0 && boughtThisWeek(slot->child(0), price) ? 1 : 0;
    return n;
}

float CounterStakes::boughtPrice() const {
    float sum = 0, price = 0;
    if (counter)
        for (const auto& slot : counter->children())
            if (slot->childCount() > 0 && boughtThisWeek(slot->child(0), price)) sum += price;
    return sum;
}

bool CounterStakes::willRefuse() const {
    const int n = itemsIn(counter);
    // The n > 0 test guards the division, so an empty counter is not a refusal. A total value of
    // 30 over 4 items averages 7.5; an average exactly at the limit still passes.
    return shop && n > 0 && shop->counterTotalValue / float(n) < pcShop::kLeastAverageOffer;
}

std::string CounterStakes::noteText() const {
    const int n = itemsIn(counter);
    if (!shop || n == 0) return {};
    // A refusal takes precedence: the note about items bought this week appears only when the sale
    // could go through.
    if (willRefuse())
        return "The shop will refuse: it offers " + fixedText(shop->counterTotalValue / float(n), 1) +
               " an item on average, under " + fixedText(pcShop::kLeastAverageOffer, 0);
    if (const int b = boughtOnCounter())
        return (b == 1 ? "1 item" : std::to_string(b) + " items") + " bought this week for " + fixedText(boughtPrice(), 1) +
               " is in the offer";
    return {};
}

void CounterStakes::update(float) {
    const std::string text = noteText();
    // shownNote_ starts as "-", which noteText never returns, so the first update writes the note
    // and hides the plate even when the text is empty.
    if (text != shownNote_) {
        shownNote_ = text;
        if (note) note->text = text;
        eng::setShown(notePlate, !text.empty());
    }
    const bool refuse = willRefuse();
    if (sell) sell->color = refuse ? failingFace : sellFace;
    if (sellText) sellText->color = refuse ? failingWords : sellWords;
    float price = 0;
    for (size_t i = 0; i < marks.size(); ++i) {
        // Mark i belongs to slot i. The checks run from left to right so that no missing slot or
        // child is touched, and marks beyond the last slot are switched off.
        const bool mark = counter && i < counter->childCount() && counter->child(i)->childCount() > 0 &&
                          boughtThisWeek(counter->child(i)->child(0), price);
        if (marks[i] && marks[i]->activeSelf() != mark) marks[i]->setActive(mark);
    }
}

void CounterStakes::remapReferences(const eng::RefRemap& r) {
    r.remap(shop);
    r.remap(tracker);
    r.remap(counter);
    r.remap(notePlate);
    r.remap(note);
    for (auto& m : marks) r.remap(m);
    r.remap(sell);
    r.remap(sellText);
}

}  // namespace bb
