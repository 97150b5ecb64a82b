/*
 * Keeps the game's date and sets off what each new week brings. start() restores a saved date or
 * draws a new one, then starts progressTime, which hides the next-week button until the wait is
 * over. nextWeek moves the date first, through nextMonth when a month ends, because the event,
 * climate and labels are worked out from it, and then starts the next wait. progressTime and
 * countDown are routines of the scene that share nextWeekDue_ and countingDown_.
 */
#include "calendar/time_system.h"

#include <algorithm>
#include <cmath>

#include "achievements/achievement_ids.h"
#include "achievements/achievements_manager.h"
#include "benchmark/benchmark_events.h"
#include "calendar/climate_system.h"
#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/spec_texts.h"
#include "platform/engine.h"
#include "records/menu_params.h"
#include "trading/online_pc_shop.h"
#include "trading/pc_shop.h"
#include "trading/post_delivery.h"

namespace bb {

// The peers are looked up once here; the methods below test each of them for null before use.
void timeSystem::awake() {
    pcs_ = eng::requiredPeer<PcManager>(*this, "timeSystem", "PcManager");
    climate_ = eng::requiredPeer<climateSystem>(*this, "timeSystem", "climateSystem");
    post_ = eng::requiredPeer<postDelivery>(*this, "timeSystem", "postDelivery");
    events_ = eng::requiredPeer<benchmarkEvents>(*this, "timeSystem", "benchmarkEvents");
    shop_ = eng::requiredPeer<pcShop>(*this, "timeSystem", "pcShop");
    achievements_ = gameObject().getComponent<AchievementsManager>();
}

void timeSystem::reportAchievement(const char* id) const {
    if (achievements_) achievements_->GetAchievement(id, 100);
}

// Without gm::m the answer is false, so the game is treated as a normal one.
bool timeSystem::isSandboxGame() const { return gm::m && isSandbox(*gm::m->saveScript); }

void timeSystem::start() {
    // Any other loadAction leaves the date as it is and starts no wait.
    switch (menuParams().loadAction) {
        case 1: continueSavedGame(); break;
        case 0: startNewGame(); break;
        default: break;
    }
    reportAchievement(AchievementIds::achievement_hello);
}

void timeSystem::continueSavedGame() {
    // Needs gm::m and its save to be set already. The shop's stock is drawn anew on loading, while
    // the dumpster is not refilled and no event is opened until the next week.
    const SaveScript& save = *gm::m->saveScript;
    year = save.year;
    month = save.month;
    week = save.week;
    billsToPay = save.billsToPay;
    refreshBillsText();
    updateText();
    updatePcShop();
    startProgressTime();
}

void timeSystem::startNewGame() {
    auto& random = eng::Engine::get().random();
    year = menuParams().startingYear;
    // December and week 4 are never drawn: a new game always has a change of
    // month ahead of it before its first new year.
    month = random.intRange(1, 12);
    week = random.intRange(1, 4);
    updateText();
    updateDumpster();
    updatePcShop();
    refreshBillsText();
    // Only difficulties 1 and 2 receive anything, a PC and a monitor for the shed.
    giveStartingGift();
    startProgressTime();
}

void timeSystem::nextWeek() {
    eng::setShown(nextWeekButton, false);
    week += 1;
    // A month has four weeks: after week 4 of December 1999 comes week 1 of January 2000.
    // nextMonth has to run before the event is chosen, which depends on the month as well as the
    // week.
    if (week > 4) {
        week = 1;
        nextMonth();
    }
    updateText();
    runWeeklyEvent();
    updateDumpster();
    // Follows nextMonth, so that in a new year the temperature already uses the offset just drawn.
    if (climate_) climate_->updateClimate();
    if (gm::m && gm::m->onlinePcShop) gm::m->onlinePcShop->generateNewPcDatas();
    if (post_) post_->progressByOneWeek();
    startProgressTime();
}

// Depends on the date alone: week 1 of March (odd) is HighEnd and of April BestPc, week 3 is
// LowEnd or PriceForPerf, and weeks 2 and 4 close the hall.
WeeklyEvent timeSystem::weeklyEventOf(int week, int month) {
    const bool oddMonth = month % 2 != 0;
    switch (week) {
        case 1: return oddMonth ? WeeklyEvent::HighEnd : WeeklyEvent::BestPc;
        case 3: return oddMonth ? WeeklyEvent::LowEnd : WeeklyEvent::PriceForPerf;
        default: return WeeklyEvent::Close;
    }
}

void timeSystem::runWeeklyEvent() {
    benchmarkEvents* events = events_.get();
    const WeeklyEvent event = weeklyEventOf(week, month);
    if (event == WeeklyEvent::Close) {
        // The shop restocks in closing weeks only, even when there is no events peer.
        updatePcShop();
        if (events) {
            events->clearCurrentEvent();
            events->isEventOpen = false;
        }
        return;
    }
    if (!events) return;
    switch (event) {
        case WeeklyEvent::HighEnd: events->highEndEventRefresh(); break;
        case WeeklyEvent::LowEnd: events->lowEndEventRefresh(); break;
        case WeeklyEvent::PriceForPerf: events->priceForPerfEventRefresh(); break;
        case WeeklyEvent::BestPc: events->bestPcEventRefresh(); break;
        case WeeklyEvent::Close: break;
    }
    // Beyond the catalogue's last year the hall may find no rivals, and any
    // working PC would win the whole prize: such an event does not open.
    if (gm::database && year > gm::database->lastYearAvailable() && !events->allRivalsPlaced()) {
        // Also removes the rivals that did find a place, so a partly filled hall does not stay
        // behind.
        events->clearCurrentEvent();
        events->isEventOpen = false;
        return;
    }
    events->isEventOpen = true;
}

void timeSystem::nextMonth() {
    month += 1;
    if (month > 12) {
        month = 1;
        year += 1;
        // The end is excluded, giving -5 to 4. The number is drawn even without a climate peer, so
        // the random sequence does not depend on one.
        const int offset = eng::Engine::get().random().intRange(-5, 5);
        if (climate_) climate_->yearTemp = float(offset);
    }
    updateText();
    // Sandbox games have neither bills nor achievements tied to the date.
    if (!isSandboxGame()) {
        updateBills();
        checkForAchievements();
    }
    startProgressTime();
}

std::string timeSystem::weekLabelText(int week) { return "Week " + std::to_string(week) + "/4"; }

std::string timeSystem::yearMonthLabelText() const {
    // A month out of range (an edited save) shows the year alone rather than crash.
    const bool known = month >= 1 && size_t(month) <= monthNames.size();
    // Month 1 is entry 0 of monthNames.
    return std::to_string(year) + " " + (known ? monthNames[size_t(month - 1)] : std::string());
}

void timeSystem::updateText() {
    if (yearMonthText) yearMonthText->text = yearMonthLabelText();
    if (weekText) weekText->text = weekLabelText(week);
}

void timeSystem::refreshBillsText() {
    if (gm::m && gm::m->billsText) gm::m->billsText->text = fixedText(billsToPay, 1);
}

void timeSystem::updatePcShop() {
    pcShop* shop = shop_.get();
    if (!shop) return;
    shop->clearStorage();
    shop->restockStorage();
    shop->refreshStorage(1);
}

void timeSystem::checkForAchievements() {
    if (isSandboxGame()) return;
    // In 2000 only June reports anything, and the early return skips no later threshold, since
    // they begin at 2005.
    if (year == 2000) {
        if (month == 6) reportAchievement(AchievementIds::achievement_creator_is_here);
        return;
    }
    // The thresholds add up and are reported again at every change of month: a game in 2012
    // reports both 2005 and 2010 each time.
    if (year >= 2005) reportAchievement(AchievementIds::achievement_year_2005);
    if (year >= 2010) reportAchievement(AchievementIds::achievement_year_2010);
    if (year >= 2015) reportAchievement(AchievementIds::achievement_year_2015);
    if (year >= 2020) reportAchievement(AchievementIds::achievement_year_2020);
}

void timeSystem::startProgressTime() {
    if (eng::Scene* scene = gameObject().scene()) scene->startRoutine(progressTime());
}

double timeSystem::now() const {
    eng::Scene* scene = gameObject().scene();
    return scene ? scene->scheduler().now() : 0;
}

std::string timeSystem::countdownText(double secondsLeft) {
    // Rounds up, so 65.2 seconds show as 1:06 and 0:00 appears only when the time is over. The
    // small subtraction keeps 61.0000001 at 1:01 instead of 1:02, and a negative rest becomes 0.
    const long long whole = std::max(0LL, (long long)std::ceil(secondsLeft - 1e-6));
    const long long seconds = whole % 60;
    return "Next week in " + std::to_string(whole / 60) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

// One run at a time, woken as the shown whole second changes: a window
// at rest sleeps between the ticks.
eng::Routine timeSystem::countDown() {
    countingDown_ = true;
    // Ends once progressTime has shown the button. The due time is read again on each pass, so a
    // later wait that moves it is followed without a second countdown.
    while (nextWeekButton && !nextWeekButton->activeSelf()) {
        const double left = nextWeekDue_ - now();
        eng::setShown(nextWeekCountdown, true);
        if (nextWeekCountdownText) nextWeekCountdownText->text = countdownText(left);
        // With 12.4 seconds left the label shows 13 and the wait is 0.4, just when it becomes 12;
        // at exactly 12 the wait is a full second. The minimum of 0.05 prevents a wake-up after
        // almost no time.
        const double toNextTick = left - std::floor(left - 1e-6);
        co_await eng::waitSeconds(std::max(toNextTick, 0.05));
    }
    eng::setShown(nextWeekCountdown, false);
    // Lets the next progressTime start a countdown again.
    countingDown_ = false;
}

eng::Routine timeSystem::progressTime() {
    // Runs of this routine may overlap (a new month starts one, the new week
    // another): each hides the button now and shows it after the same wait.
    eng::ObjectRef button = nextWeekButton;
    eng::setShown(button, false);
    // In a sandbox game the button returns at once, so weeks can be advanced without waiting.
    if (isSandboxGame()) eng::setShown(button, true);
    // Set before countDown starts, which computes the time left from it. With overlapping runs the
    // latest one's due time holds.
    nextWeekDue_ = now() + monthlenght;
    if (!countingDown_ && nextWeekCountdown)
        if (eng::Scene* scene = gameObject().scene()) scene->startRoutine(countDown());
    co_await eng::waitSeconds(monthlenght);
    eng::setShown(button, true);
    // Hidden here as well because countDown may still be asleep until its next tick.
    eng::setShown(nextWeekCountdown, false);
}

}  // namespace bb
