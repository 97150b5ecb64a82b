#include "progress/counter_stakes.h"

#include "calendar/time_system.h"
#include "pcmodel/spec_texts.h"
#include "trading/pc_shop.h"

namespace bb {

namespace {


int itemsIn(const eng::ObjectRef& storage) {
    int n = 0;
    if (storage)
        for (const auto& slot : storage->children()) n += slot->childCount() > 0 ? 1 : 0;
    return n;
}

}  // namespace

int CounterStakes::weekNow() const {
    return calendar ? (calendar->year * 12 + calendar->month) * 5 + calendar->week : 0;
}

void CounterStakes::forgetLastWeek() {
    if (boughtInWeek_ == weekNow()) return;
    bought_.clear();
    boughtInWeek_ = weekNow();
}

void CounterStakes::noteBought(eng::Object* item, float price) {
    forgetLastWeek();
    if (item) bought_.push_back({item, price});
}

int CounterStakes::boughtOnCounter() const {
    if (boughtInWeek_ != weekNow() || !counter) return 0;
    int n = 0;
    for (const Bought& b : bought_)
        if (b.item && b.item->parent() && b.item->parent()->parent() == counter.get()) ++n;
    return n;
}

float CounterStakes::boughtPrice() const {
    if (boughtInWeek_ != weekNow() || !counter) return 0;
    float sum = 0;
    for (const Bought& b : bought_)
        if (b.item && b.item->parent() && b.item->parent()->parent() == counter.get()) sum += b.price;
    return sum;
}

bool CounterStakes::willRefuse() const {
    const int n = itemsIn(counter);
    return shop && n > 0 && shop->counterTotalValue / float(n) < pcShop::kLeastAverageOffer;
}

std::string CounterStakes::noteText() const {
    const int n = itemsIn(counter);
    if (!shop || n == 0) return {};
    if (willRefuse())
        return "The shop will refuse: it offers " + fixedText(shop->counterTotalValue / float(n), 1) +
               " an item on average, under " + fixedText(pcShop::kLeastAverageOffer, 0);
    if (const int b = boughtOnCounter())
        return (b == 1 ? "1 item" : std::to_string(b) + " items") + " bought this week for " + fixedText(boughtPrice(), 1) +
               " is in the offer";
    return {};
}

void CounterStakes::update(float) {
    forgetLastWeek();
    const std::string text = noteText();
    if (text != shownNote_) {
        shownNote_ = text;
        if (note) note->text = text;
        eng::setShown(notePlate, !text.empty());
    }
    const bool refuse = willRefuse();
    if (sell) sell->color = refuse ? failingFace : sellFace;
    if (sellText) sellText->color = refuse ? failingWords : sellWords;
    for (size_t i = 0; i < marks.size(); ++i) {
        bool mark = false;
        if (counter && i < counter->childCount() && counter->child(i)->childCount() > 0 && boughtInWeek_ == weekNow()) {
            const eng::Object* item = counter->child(i)->child(0);
            for (const Bought& b : bought_) mark = mark || b.item.get() == item;
        }
        if (marks[i] && marks[i]->activeSelf() != mark) marks[i]->setActive(mark);
    }
}

void CounterStakes::remapReferences(const eng::RefRemap& r) {
    r.remap(shop);
    r.remap(calendar);
    r.remap(counter);
    r.remap(notePlate);
    r.remap(note);
    for (auto& m : marks) r.remap(m);
    r.remap(sell);
    r.remap(sellText);
}

}  // namespace bb
