#pragma once
// The player's progress beside the game: watches what the player does and
// what the game's state becomes, ticks the first steps, counts the goals,
// fills the collection book and the ledger, and tells results in toasts. It
// only reads the game: no draw, price, text or saved field changes because
// of it. Its record lives in the save's name + ".progress.json" beside the
// save, written whenever the save is; a missing one starts empty, a damaged
// one starts empty and the player is told.

#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"
#include "progress/item_origins.h"
#include "progress/progress_record.h"

namespace bb {

class Toasts;
class pcShop;

// One of the first game's steps: its key in the record, what the list says,
// and the controls that lead to it, nearest first.
struct FirstStep {
    const char* key;
    const char* text;
    std::vector<const char*> pointsAt;
};

class ProgressTracker : public eng::Cloneable<ProgressTracker> {
public:
    eng::Ref<Toasts> toasts;
    ProgressRecord record;
    // Where each item held came from; written into the record with the file.
    ItemOrigins origins;

    // What the shop offers for the counter's items, by the source a sale of
    // them books into.
    struct CounterOffers {
        double dumpster = 0, shop = 0;
    };

    // The steps of a first game at a difficulty: Easy and Normal begin with
    // the gift in the shed, Hard has none; a sandbox game has no bills to pay.
    static std::vector<FirstStep> firstStepsOf(int difficulty, bool sandbox);

    // Second start-up phase, after the game manager and the calendar.
    void start() override;
    void update(float dt) override;

    // The steps of this game, and the first not done (nullptr when all are).
    const std::vector<FirstStep>& steps() const { return steps_; }
    const FirstStep* nextStep() const;
    int stepsDoneCount() const;
    void tickStep(const std::string& key);

    // Settles a money change since the last look as coming from `source`.
    void settleMoney(MoneySource source);
    // Settles a sale of the counter whose items were offered `offers`.
    void settleSale(const CounterOffers& offers);
    CounterOffers counterOffers(const pcShop& shop);
    // The places of the player's items now, and their new items' origins.
    ItemPlaces itemPlaces() const;
    void sweepOrigins();
    // The items new in the shed after a parcel is unpacked came in it.
    void afterUnpack();
    // The calendar's week as weekNumber gives it.
    int weekNow() const;
    // Called by the observed controls, after their own handlers.
    void afterSale(int itemsSold, float offered);
    void afterEventRun(bool won, int eventType);
    void afterSwap();
    void afterWeek(bool monthChanged, bool warned);
    void tell(const std::string& text);
    // An achievement of the games service was unlocked: told once a game.
    void afterAchievement(const std::string& achievementID);
    // The name the game registered for a games service's achievement, as
    // the service's own list shows it: "Hello" for the first one.
    static std::string achievementTitle(const std::string& achievementID);

    // Writes the record beside the save of that name (in the background).
    void writeFile(const std::string& saveName);
    // The game's (year, month) the ledger books into.
    LedgerMonth& currentMonth();
    // Counts what the places hold into the collection; true when something new came.
    int sweepHeldParts();
    // Ticks the goal tiers that are reached and announces each once.
    void checkGoals();

    // Seen by the views: changes whenever the record does.
    uint64_t changes() const { return changes_; }

private:
    void loadRecord();
    void watchState();
    void watchWeek();
    void bookMoney(MoneySource source, double delta);
    // The money's change since the last look, taken as looked at; false when
    // there is none to book (none at all, or to or from a value beyond numbers).
    bool takeMoneyChange(double& delta);
    void startOrigins();

    std::vector<FirstStep> steps_;
    double lastMoney_ = 0;
    int lastYear_ = 0, lastMonth_ = 0, lastWeek_ = 0;
    uint64_t lastActivations_ = ~uint64_t(0);
    uint64_t changes_ = 0;
    uint64_t goalsCheckedAt_ = ~uint64_t(0);
    // The text last written, and under which name: an autosave of a game at
    // rest writes nothing new.
    std::string writtenText_, writtenName_;
};

}  // namespace bb
