#pragma once
// The money gamble of the in-game computer: one button wins or loses a
// random amount of the player's money. There is no stake and no check of the
// balance; a big loss that empties the account reports an achievement.

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class MoneyGamble : public eng::Cloneable<MoneyGamble> {
public:
    eng::ObjectRef rewardPanel;
    eng::Ref<eng::Label> rewardText;
    eng::Ref<eng::Label> bankBalance;

    // One play's result: the amount and whether it was won.
    struct Outcome {
        bool won = false;
        int amount = 0;
    };
    // Draws a result with the gamble's odds: of 100 equal chances, 1 wins
    // 1000 to 9999, 4 win 500 to 999, 40 win 50 to 199 and 55 lose 100 to 999.
    static Outcome draw();
    // A loss of at least this much that leaves nothing counts as a ruin.
    static constexpr int kRuinousLoss = 500;

    // The first time the app is shown.
    void start() override;
    // Handler of the play button.
    void playGamble();
    void updateBankBalanceText();

    void remapReferences(const eng::RefRemap& r) override {
        r.remap(rewardPanel);
        r.remap(rewardText);
        r.remap(bankBalance);
    }
};

}  // namespace bb
