#pragma once
// What the shop's counter says before the sell button is tapped: when the
// shop will refuse the counter and why, which items were bought at the shop
// this week (the shop pays for them far less than they cost), and the sell
// button looks flat while a sale can only be refused.

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class pcShop;
class ProgressTracker;

class CounterStakes : public eng::Cloneable<CounterStakes> {
public:
    eng::Ref<pcShop> shop;
    // Knows what was bought this week, over a save and load too.
    eng::Ref<ProgressTracker> tracker;
    eng::ObjectRef counter;
    eng::ObjectRef notePlate;
    eng::Ref<eng::Label> note;
    // One mark per counter slot, in slot order.
    std::vector<eng::ObjectRef> marks;
    eng::Ref<eng::Button> sell;
    eng::Ref<eng::Label> sellText;
    // Set in the scene: the sell button's face and words, as it is and while
    // a sale can only be refused.
    eng::Color sellFace, sellWords, failingFace, failingWords;

    // Items on the counter bought this week, and what they cost.
    int boughtOnCounter() const;
    float boughtPrice() const;
    // The shop refuses the counter as it stands.
    bool willRefuse() const;
    // What the note says now; empty when it has nothing to say.
    std::string noteText() const;

    void update(float dt) override;
    void remapReferences(const eng::RefRemap& r) override;

private:
    // Whether the item was bought this week, and what it cost then.
    bool boughtThisWeek(const eng::Object* item, float& price) const;
    std::string shownNote_ = "-";
};

}  // namespace bb
