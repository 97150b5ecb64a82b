// The monthly bills: operations of the calendar, which owns billsToPay.
// Left unpaid they bring a reminder and, from 400 on, the seizure of what
// the player keeps in the shed and, when the shed holds little, on the desk.

#include <string>
#include <vector>

#include "achievements/achievement_ids.h"
#include "achievements/achievements_manager.h"
#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "platform/engine.h"

namespace bb {

namespace {

constexpr const char* kReminder = "This is an urgent reminder to pay your bills";
// With this many items or more taken from the shed, the desk is spared.
constexpr int kDeskSparedFrom = 10;

// The monthly raise by difficulty: a whole number from a range (end excluded).
int monthlyRaise(int difficulty) {
    auto& random = eng::Engine::get().random();
    switch (difficulty) {
        case 1: return random.intRange(10, 30);
        case 2: return random.intRange(30, 60);
        case 3: return random.intRange(60, 90);
        default: return 0;
    }
}

std::string seizureNotice(int taken) {
    return "Due to not paying your bills, your " + std::to_string(taken) + " possessions have been taken";
}

// Takes every item of the shed; destroying detaches at once.
int seizeShed(const eng::ObjectRef& shed) {
    if (!shed) return 0;
    std::vector<eng::Object*> items;
    for (const auto& slot : shed->children())
        if (slot->childCount() > 0) items.push_back(slot->child(0));
    for (eng::Object* item : items) eng::destroy(item);
    return int(items.size());
}

// Takes every PC of the desk, with the monitor on it and its drives.
int seizeDesk(PcManager* pcs) {
    if (!pcs) return 0;
    std::vector<eng::Object*> desk;
    for (size_t k = 0; k < pcs->pcPivot.size(); ++k)
        if (eng::Object* pc = pcs->deskPc(k)) desk.push_back(pc);
    for (eng::Object* pc : desk) eng::destroy(pc);
    return int(desk.size());
}

}  // namespace

void timeSystem::updateBills() {
    if (!gm::m || isSandboxGame()) return;
    gm& game = *gm::m;
    billsToPay += float(monthlyRaise(game.saveScript->difficulty));
    refreshBillsText();
    if (billsToPay >= timeSystem::kBillsReminderFrom && billsToPay < timeSystem::kBillsSeizureFrom) {
        game.showWarning(kReminder);
        return;
    }
    if (billsToPay < timeSystem::kBillsSeizureFrom) return;
    int taken = seizeShed(game.shedStorage);
    if (taken < kDeskSparedFrom) taken += seizeDesk(pcManager());
    if (taken == 0) {
        game.showWarning(kReminder);
        return;
    }
    game.showWarning(seizureNotice(taken));
    billsToPay = 0;
    refreshBillsText();
    if (auto* achievements = gameObject().getComponent<AchievementsManager>())
        achievements->GetAchievement(AchievementIds::achievement_tax_evasion_gone_wrong, 100);
}

void timeSystem::payBills() {
    if (!gm::m) return;
    gm& game = *gm::m;
    if (!(game.money >= billsToPay && billsToPay > 0)) return;
    game.money -= billsToPay;
    billsToPay = 0;
    game.updateMoneyValue();
    if (game.mailPanel) game.mailPanel->setActive(false);
    refreshBillsText();
}

}  // namespace bb
