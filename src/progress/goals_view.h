#pragma once
// The Goals screen: every career goal with the tiers it has reached, where
// the player stands, and a bar toward the next tier.

#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class ProgressTracker;

class GoalsView : public eng::Cloneable<GoalsView> {
public:
    struct Row {
        eng::Ref<eng::Label> title, tiers, count;
        eng::ObjectRef fill;
        float barWidth = 0;
    };
    eng::Ref<ProgressTracker> tracker;
    std::vector<Row> rows;

    // Writes every row from the record; called as the screen opens.
    void refresh();
    void update(float dt) override;

    void remapReferences(const eng::RefRemap& r) override;

private:
    uint64_t shownChanges_ = ~uint64_t(0);
};

}  // namespace bb
