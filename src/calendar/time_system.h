#pragma once
// The calendar: the game's clock and its main loop. Time is counted in weeks,
// four to a month and twelve months to a year, and advances only when the
// player presses the next-week button; each press runs the weekly sequence
// that drives the rest of the world.

#include <optional>
#include <string>
#include <vector>

#include "pcmodel/weighted_draw.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace bb {

class AchievementsManager;
class PcManager;
class benchmarkEvents;
class climateSystem;
class pcShop;
class postDelivery;

// The calendar counts a year at every twelfth month: a year beyond this one
// could in the end no longer be followed by the next.
inline constexpr int kLastCountableYear = 1'000'000;
// The draws count a part's age from the year: far below every part's year
// that count would leave int.
inline constexpr int kFirstCountableYear = 1;

// What the weekly sequence does with the benchmark hall in a given week.
enum class WeeklyEvent { HighEnd, LowEnd, PriceForPerf, BestPc, Close };

class timeSystem : public eng::Cloneable<timeSystem> {
public:
    // Seconds for which the next-week button stays hidden after each advance.
    float monthlenght = 60;
    std::vector<std::string> monthNames;
    int week = 0;
    int month = 0;
    int year = 0;
    eng::Ref<eng::Label> yearMonthText;
    eng::Ref<eng::Label> weekText;
    eng::ObjectRef nextWeekButton;
    // Shown in the button's place while it waits, counting down to it (set
    // in the scene; a scene may have none).
    eng::ObjectRef nextWeekCountdown;
    eng::Ref<eng::Label> nextWeekCountdownText;
    float billsToPay = 0;
    // Unpaid bills from this much on bring a reminder each month, and from
    // the seizure line on what the shed and the desk hold is taken.
    static constexpr float kBillsReminderFrom = 250;
    static constexpr float kBillsSeizureFrom = 400;

    // Finds the controllers the week drives, beside it.
    void awake() override;
    // Second start-up phase: the date of a new or saved game.
    void start() override;

    // Handler of the next-week button.
    void nextWeek();
    void nextMonth();
    void updateText();
    // Removes the dumpster's items and draws new ones.
    void updateDumpster();
    // Renews the shop's stock.
    void updatePcShop();
    void checkForAchievements();
    // The monthly raise of the bills and its consequences.
    void updateBills();
    // Pays every bill; handler of the mail panel's pay button.
    void payBills();
    // A new game's PC and monitor in the shed, by difficulty.
    void giveStartingGift();

    // What a dumpster draw b from 0 to 99 brings when it is a PC: the ages
    // of its parts and the chance in 100 that each part is missing; nothing
    // for most draws. A monitor's draw brings only the ages.
    struct DumpsterPc {
        AgeWindow ages;
        int chanceOfMissingParts;
    };
    static std::optional<DumpsterPc> dumpsterPcOf(int b);
    static std::optional<AgeWindow> dumpsterMonitorAgesOf(int b);
    // The ages of the starting gift's PC and monitor: difficulty 1 and 2 have one.
    static std::optional<AgeWindow> startingGiftAgesOf(int difficulty);

    // Writes billsToPay into the bills label with one decimal.
    void refreshBillsText();

    // Weeks 1 and 3 open an event by the month's parity; weeks 2 and 4 close it.
    static WeeklyEvent weeklyEventOf(int week, int month);
    // "Week 2/4", and the year with the month's name.
    static std::string weekLabelText(int week);
    // "Next week in 0:42": the seconds left, rounded up, as minutes and seconds.
    static std::string countdownText(double secondsLeft);
    std::string yearMonthLabelText() const;

private:
    bool isSandboxGame() const;
    PcManager* pcManager() const { return pcs_.get(); }
    void reportAchievement(const char* id) const;
    void startNewGame();
    void continueSavedGame();
    void runWeeklyEvent();
    void startProgressTime();
    eng::Routine progressTime();
    eng::Routine countDown();
    double now() const;
    // Game time at which the last wait started shows the button again.
    double nextWeekDue_ = 0;
    bool countingDown_ = false;
    eng::Ref<PcManager> pcs_;
    eng::Ref<climateSystem> climate_;
    eng::Ref<postDelivery> post_;
    eng::Ref<benchmarkEvents> events_;
    eng::Ref<pcShop> shop_;
    // Optional: a game without the achievements still counts its weeks.
    eng::Ref<AchievementsManager> achievements_;
};

}  // namespace bb
