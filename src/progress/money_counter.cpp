/*
 * Watches the game's money each frame and, when it changes, eases the label from the value last
 * shown to the new one, starting anew if the money moves again mid-count.
 */
#include "progress/money_counter.h"

#include <cmath>

#include "core/gm.h"

namespace bb {

void MoneyCounter::start() {
    if (gm::m) target_ = from_ = shown_ = gm::m->money;
}

void MoneyCounter::update(float dt) {
    if (!gm::m || !moneyText) return;
    const float money = gm::m->money;
    if (money != target_) {
        // Infinity and NaN have no values between to count through, so the count is skipped and
        // the label left alone.
        const bool countable = std::isfinite(money) && std::isfinite(shown_);
        from_ = shown_;
        target_ = money;
        left_ = countable ? kCountSeconds : 0;
        if (!countable) shown_ = money;
    }
    if (left_ <= 0) return;
    left_ -= dt;
    if (left_ <= 0) {
        shown_ = target_;
        moneyText->text = gm::moneyLabelText(target_);
        return;
    }
    // Quick at first, settling on the value: what the player reads is the end.
    const float t = 1 - left_ / kCountSeconds;
    // Halfway through the time, t is 0.5 and eased is 0.75.
    const float eased = 1 - (1 - t) * (1 - t);
    shown_ = from_ + (target_ - from_) * eased;
    moneyText->text = gm::moneyLabelText(shown_);
}

}  // namespace bb
