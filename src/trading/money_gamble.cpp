/*
 * Plays one draw against the player's balance. playGamble takes an outcome from draw, applies it
 * to the money held by gm::m, and then refreshes the money display, the balance line and the
 * result text. Ruin is judged last, on the balance that already includes the loss.
 */
#include "trading/money_gamble.h"

#include <cmath>
#include <string>

#include "achievements/achievement_ids.h"
#include "achievements/achievements_manager.h"
#include "core/gm.h"
#include "pcmodel/spec_texts.h"
#include "platform/engine.h"

namespace bb {

namespace {

// Unlimited money reads as the money label writes it.
std::string balanceText(float money) { return std::isinf(money) ? gm::moneyLabelText(money) : generalText(money); }

// Sandbox games do not count. A loss of 600 from a balance of 550 leaves -50 and is a ruin; a loss
// of 400 is not, whatever it leaves.
bool ruined(int loss) {
    return gm::m && !isSandbox(*gm::m->saveScript) && loss >= MoneyGamble::kRuinousLoss && gm::m->money <= 0;
}

}  // namespace

MoneyGamble::Outcome MoneyGamble::draw() {
    eng::Random& random = eng::Engine::get().random();
    // The upper bound is left out, so the draw is 0 to 99 and the tests below split it from the
    // top down.
    const int a = random.intRange(0, 100);
    if (a == 99) return {true, random.intRange(1000, 10000)};
    if (a >= 95) return {true, random.intRange(500, 1000)};
    if (a >= 55) return {true, random.intRange(50, 200)};
    return {false, random.intRange(100, 1000)};
}

void MoneyGamble::start() { updateBankBalanceText(); }

void MoneyGamble::updateBankBalanceText() {
    if (bankBalance && gm::m) bankBalance->text = "Your bank balance: " + balanceText(gm::m->money);
}

void MoneyGamble::playGamble() {
    if (!gm::m) return;
    const Outcome outcome = draw();
    if (rewardPanel) rewardPanel->setActive(true);
    gm::m->money += outcome.won ? float(outcome.amount) : -float(outcome.amount);
    gm::m->updateMoneyValue();
    updateBankBalanceText();
    const std::string amount = std::to_string(outcome.amount);
    if (rewardText) rewardText->text = (outcome.won ? "You won " : "You lost ") + amount + "!";
    if (outcome.won || !ruined(outcome.amount)) return;
    if (auto* achievements = gm::m->sibling<AchievementsManager>())
        achievements->GetAchievement(AchievementIds::achievement_gambling_addiction, 100);
}

}  // namespace bb
