#pragma once
// The money label counts to its new value over a moment instead of jumping,
// so that a change is seen. The game writes the label's final text itself;
// the count only fills the frames between and ends on that very text.

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class MoneyCounter : public eng::Cloneable<MoneyCounter> {
public:
    static constexpr float kCountSeconds = 0.5f;
    eng::Ref<eng::Label> moneyText;

    void start() override;
    void update(float dt) override;
    bool counting() const { return left_ > 0; }

    void remapReferences(const eng::RefRemap& r) override { r.remap(moneyText); }

private:
    float target_ = 0;
    float from_ = 0;
    float shown_ = 0;
    float left_ = 0;
};

}  // namespace bb
