/*
 * Turns what happens in the game into one ProgressRecord, partly by polling and partly through the
 * calls that follow sales, event runs, swaps and achievements. start() loads the record and takes
 * snapshots of money, calendar and activation count; update() compares the game with those
 * snapshots and books the differences. changes_ signals that the record moved, and the goals are
 * checked again when it differs from goalsCheckedAt_. Item origins live beside the record and are
 * copied into it by writeFile(), so the record's own list is only as fresh as the last write.
 */
#include "progress/progress_tracker.h"

#include <algorithm>
#include <cmath>

#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/item_record.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/pc_script.h"
#include "pcmodel/spec_texts.h"
#include "persistence/save_names.h"
#include "platform/engine.h"
#include "platform/local_games_service.h"
#include "progress/career_goals.h"
#include "progress/toasts.h"
#include "records/menu_params.h"
#include "records/save_script.h"
#include "trading/pc_shop.h"

namespace bb {

namespace {

// Read no more of a progress file than a long career could write.
constexpr size_t kMostProgressBytes = 4 << 20;

// A null reference counts as hidden. activeSelf() asks for the object's own flag, not that of its
// parents.
bool shown(const eng::ObjectRef& o) { return o && o->activeSelf(); }

// Counts filled slots, not objects: a slot with two children adds 1, and a null storage gives 0.
int itemsIn(const eng::ObjectRef& storage) {
    int n = 0;
    if (storage)
        for (const auto& slot : storage->children()) n += slot->childCount() > 0 ? 1 : 0;
    return n;
}

// A negative id means no part, and insert() reports false for an id already held. With {3} in the
// book, the ids -1, 3 and 5 raise `added` by 1 in all.
void addIfPart(std::set<int>& ids, int id, int& added) {
    if (id >= 0 && ids.insert(id).second) ++added;
}

// Every part of an item into the book; how many were new.
int collect(ProgressRecord& r, const PcData& d) {
    int added = 0;
    auto& held = r.held;
    // The fields inside are read for type 0 alone; the monitor after the block is taken whatever
    // the type.
    if (d.type == 0) {
        addIfPart(held[size_t(PartKind::Case)], d.pcCase, added);
        addIfPart(held[size_t(PartKind::Cpu)], d.pcCpu, added);
        addIfPart(held[size_t(PartKind::Gpu)], d.pcGpu, added);
        addIfPart(held[size_t(PartKind::Ram)], d.pcRam, added);
        addIfPart(held[size_t(PartKind::Hdd)], d.pcHdd, added);
        // The three drive lists share one set, so an id found in two of them counts once.
        for (int id : d.pcDrive525) addIfPart(held[size_t(PartKind::Drive)], id, added);
        for (int id : d.pcDrive525fh) addIfPart(held[size_t(PartKind::Drive)], id, added);
        for (int id : d.pcDrive35) addIfPart(held[size_t(PartKind::Drive)], id, added);
    }
    addIfPart(held[size_t(PartKind::Monitor)], d.pcMonitor, added);
    return added;
}

template <class Visit>
void forEachItemIn(const eng::ObjectRef& storage, Visit visit) {
    if (!storage) return;
    for (const auto& slot : storage->children())
        if (slot->childCount() > 0) visit(*slot->child(0));
}

// A PC's speed as the benchmark counts a processor: MHz times cores.
double speedOf(const eng::Object& item) {
    // The cast comes first so that the product is formed in double: 200 MHz with 2 cores gives
    // 400. An item without a PcScript or a processor gives 0.
    const auto* pc = item.getComponent<PcScript>();
    return pc && pc->pcCpu ? double(pc->pcCpu->speed) * pc->pcCpu->cores : 0;
}

}  // namespace

// The order here is the order in which nextStep() offers the steps. A key must equal the string
// given to tickStep(), and it is what the record keeps, so renaming one makes a finished step look
// undone in existing saves.
std::vector<FirstStep> ProgressTracker::firstStepsOf(int difficulty, bool sandbox) {
    std::vector<FirstStep> steps;
    if (timeSystem::startingGiftAgesOf(difficulty))
        steps.push_back({"gift", "See your gift PC in the Shed", {"EnableShedButton"}});
    steps.push_back({"dumpster", "Look in the Dumpster for free PCs", {"EnableDumpsterButton"}});
    // With no control named, the pointer has nothing to frame while this step is next.
    steps.push_back({"inspect", "Tap a PC to inspect it", {}});
    steps.push_back({"counter", "Put a PC on the shop's counter", {"MovePc3Button", "MoveMonitor3Button"}});
    steps.push_back({"sell", "Sell it at the counter", {"PcShopSellButton", "EnablePcShopButton"}});
    steps.push_back({"week", "Press Next week", {"NextWeekButton"}});
    steps.push_back({"event", "Enter a benchmark event in the Hall", {"StartEventButton", "EnableBenchmarkButton"}});
    if (!sandbox)
        steps.push_back({"bills", "Pay the bills from the Mail", {"PayBillsButton", "OpenMailPanelButton", "EnableRoomButton"}});
    steps.push_back({"order",
                     "Order from the online shop",
                     {"OrderProductButton", "Listing0", "OpenWebsite0Button", "OpenInternetBrowserButton",
                      "OpenComputerPanelButton", "EnableRoomButton"}});
    return steps;
}

void ProgressTracker::start() {
    if (!gm::m) return;
    steps_ = firstStepsOf(gm::m->saveScript->difficulty, isSandbox(*gm::m->saveScript));
    loadRecord();
    // The money already there is the baseline: without it the first update() would book the whole
    // balance as a change from 0.
    lastMoney_ = gm::m->money;
    // The money curve gets its opening point here; a loaded record that already has points keeps
    // them as they are.
    if (record.weeklyMoney.empty() && std::isfinite(lastMoney_)) record.weeklyMoney.push_back(lastMoney_);
    if (const auto* calendar = gameObject().getComponent<timeSystem>()) {
        lastYear_ = calendar->year;
        lastMonth_ = calendar->month;
        lastWeek_ = calendar->week;
    }
    startOrigins();
    // What the game starts with is the book's first page, found without a word.
    sweepHeldParts();
    // Taken after the sweep, so the first update() sweeps again only if something was activated in
    // between.
    lastActivations_ = eng::activationCount();
    if (std::isfinite(lastMoney_)) record.mostMoney = std::max(record.mostMoney, lastMoney_);
    currentMonth();
    ++changes_;
}

// A new game's shed holds its gift; a loaded game's items take their origins
// back from the record, and what the record does not know of is of unknown
// origin, never taken later for a parcel's.
void ProgressTracker::startOrigins() {
    // The order matters: the record's origins go back first, then a new game's shed is tagged as
    // gifts, and the catch-all Unknown comes last. Run earlier, it would claim the gift before the
    // gift tag could.
    const ItemPlaces places = itemPlaces();
    origins.restore(places, record.origins);
    if (menuParams().loadAction != 1) origins.tagUntagged(places.holders[size_t(ItemPlace::Shed)], ItemOrigin::Gift);
    origins.sweep(places);
    origins.tagEveryUntagged(places, ItemOrigin::Unknown);
}

// Dereferences gm::m unchecked, so a caller must have tested it first.
ItemPlaces ProgressTracker::itemPlaces() const {
    return ItemPlaces::of(*gm::m, gameObject().getComponent<PcManager>());
}

void ProgressTracker::sweepOrigins() {
    if (gm::m) origins.sweep(itemPlaces());
}

// Relies on startOrigins() having left nothing untagged: what still lacks a tag in the shed at
// this moment is what the parcel brought.
void ProgressTracker::afterUnpack() {
    if (gm::m) origins.tagUntagged(itemPlaces().holders[size_t(ItemPlace::Shed)], ItemOrigin::Parcel);
}

int ProgressTracker::weekNow() const {
    const auto* calendar = gameObject().getComponent<timeSystem>();
    return calendar ? weekNumber(calendar->year, calendar->month, calendar->week) : 0;
}

// Leaves the record empty for a new game, that is for a loadAction other than 1.
void ProgressTracker::loadRecord() {
    if (menuParams().loadAction != 1) return;
    const std::string name = progressFileName(gm::m->saveScript->saveName);
    const eng::DataFolder& folder = eng::Engine::get().data();
    // A game saved before its progress was kept is no first game to teach.
    if (!folder.exists(name)) {
        // Steps are still recorded as they are done, but tickStep() stays silent about them.
        record.stepsPutAway = true;
        return;
    }
    const auto bytes = folder.readBytes(name, kMostProgressBytes);
    std::string why = "it is too large";
    // Success ends here; a file that gave no bytes and one that failed to parse both fall through
    // to the log line and the toast.
    if (bytes && readProgress(std::string(bytes->begin(), bytes->end()), record, why)) return;
    eng::debugLog("The progress file " + name + " could not be read (" + why + "); it starts anew");
    tell("Your collection book and ledger could not be read: they start anew");
}

void ProgressTracker::update(float) {
    if (!gm::m) return;
    // Handlers that know the source of a change settle it themselves and move lastMoney_ along, so
    // what is left by now is booked as Other.
    settleMoney(MoneySource::Other);
    watchWeek();
    watchState();
    // Walking the storages is tied to the activation count, so a frame in which nothing was
    // activated skips both sweeps.
    if (eng::activationCount() != lastActivations_) {
        lastActivations_ = eng::activationCount();
        sweepOrigins();
        if (const int added = sweepHeldParts())
            tell(added == 1 ? "New in your collection book: 1 part"
                            : "New in your collection book: " + std::to_string(added) + " parts");
    }
    // Goals count only what the record holds, so they move only when it does.
    if (changes_ != goalsCheckedAt_) {
        checkGoals();
        // Read after checkGoals(), which raises changes_ itself for a new tier; storing the
        // earlier value would cause a needless second check on the next frame.
        goalsCheckedAt_ = changes_;
    }
}

// Runs on each update while the conditions may hold for minutes; tickStep() ignores a step already
// done, so the repeats cost no toast.
void ProgressTracker::watchState() {
    gm& game = *gm::m;
    if (shown(game.shedObj)) tickStep("gift");
    if (shown(game.dumpsterObj)) tickStep("dumpster");
    if (const auto* pcs = gameObject().getComponent<PcManager>())
        if (pcs->selectedPc && shown(game._pcOptionsWindow)) tickStep("inspect");
    if (itemsIn(game.pcShopCounterStorage) > 0) tickStep("counter");
}

void ProgressTracker::watchWeek() {
    const auto* calendar = gameObject().getComponent<timeSystem>();
    // Any difference counts as one turn, so a calendar that moved several weeks between two
    // updates still leads to a single afterWeek().
    if (!calendar || (calendar->year == lastYear_ && calendar->month == lastMonth_ && calendar->week == lastWeek_))
        return;
    // The year is compared too, since the same month number a year later is another month.
    const bool monthChanged = calendar->month != lastMonth_ || calendar->year != lastYear_;
    lastYear_ = calendar->year;
    lastMonth_ = calendar->month;
    lastWeek_ = calendar->week;
    afterWeek(monthChanged, shown(gm::m->warningPanel));
}

// The pointer returned leads into steps_ and stays valid until start() builds that list again.
const FirstStep* ProgressTracker::nextStep() const {
    for (const FirstStep& s : steps_)
        if (!record.stepsDone.count(s.key)) return &s;
    return nullptr;
}

// Goes through this game's steps instead of taking the size of stepsDone, so a recorded key that
// is not on the list is not counted.
int ProgressTracker::stepsDoneCount() const {
    int n = 0;
    for (const FirstStep& s : steps_) n += record.stepsDone.count(s.key) ? 1 : 0;
    return n;
}

void ProgressTracker::tickStep(const std::string& key) {
    const auto step = std::find_if(steps_.begin(), steps_.end(), [&](const FirstStep& s) { return key == s.key; });
    // Keys that are not on this game's list are dropped, such as "gift" where the difficulty has
    // no gift. The insert comes before the put-away test, so a hidden list still records what was
    // done.
    if (step == steps_.end() || !record.stepsDone.insert(key).second) return;
    ++changes_;
    if (record.stepsPutAway) return;
    // Asked after the insert, so the step just done no longer counts as open. The closing message
    // then replaces that step's own text, and the list is put away.
    const bool last = !nextStep();
    tell(last ? "\u2713 First steps done: your goals are in the Menu" : std::string("\u2713 ") + step->text);
    record.stepsPutAway = last;
}

// Moves lastMoney_ to the present value even when it returns false, so one change is never booked
// twice. A jump from 100 to infinity and back to 100 books nothing either way, as one end of each
// difference is not finite.
bool ProgressTracker::takeMoneyChange(double& delta) {
    if (!gm::m) return false;
    const double now = gm::m->money;
    if (now == lastMoney_) return false;
    const bool booked = std::isfinite(now) && std::isfinite(lastMoney_);
    delta = now - lastMoney_;
    lastMoney_ = now;
    if (std::isfinite(now)) record.mostMoney = std::max(record.mostMoney, now);
    return booked;
}

void ProgressTracker::settleMoney(MoneySource source) {
    double delta = 0;
    if (takeMoneyChange(delta)) bookMoney(source, delta);
}

// Each source books its items' offers; the larger share takes what the
// money's single precision rounded away, so that the sums stay the money's
// change to the last digit.
void ProgressTracker::settleSale(const CounterOffers& offers) {
    double delta = 0;
    if (!takeMoneyChange(delta)) return;
    // On a tie the shop counts as the larger. Example: offers of 20 from the dumpster and 40 from
    // the shop with a money change of 60.004 book 20 to DumpsterSales and 40.004 to ShopSales.
    const bool dumpsterLarger = offers.dumpster > offers.shop;
    const double smaller = dumpsterLarger ? offers.shop : offers.dumpster;
    const MoneySource larger = dumpsterLarger ? MoneySource::DumpsterSales : MoneySource::ShopSales;
    if (smaller != 0) bookMoney(dumpsterLarger ? MoneySource::ShopSales : MoneySource::DumpsterSales, smaller);
    bookMoney(larger, delta - smaller);
}

// As the shop values the counter: two thirds of each item's value, a monitor
// on a PC counted for the monitor's own origin.
ProgressTracker::CounterOffers ProgressTracker::counterOffers(const pcShop& shop) {
    CounterOffers offers;
    if (!gm::m) return offers;
    // Brings the origins up to date before they are looked up below.
    sweepOrigins();
    auto offer = [&](const eng::Object& item, float value) {
        (origins.originOf(&item) == ItemOrigin::Dumpster ? offers.dumpster : offers.shop) += double(value / 3 * 2);
    };
    const ItemPlaces places = itemPlaces();
    for (const eng::ObjectRef& slot : places.holders[size_t(ItemPlace::Counter)]) {
        if (!slot || slot->childCount() == 0) continue;
        const eng::Object& item = *slot->child(0);
        const float monitor = monitorOn(item) ? shop.itemValue(*monitorOn(item)) : 0;
        // The item's value includes its monitor, so that part is taken off before both are
        // offered. A PC worth 300 with a monitor worth 90 offers 140 under its own origin and 60
        // under the monitor's.
        offer(item, shop.itemValue(item) - monitor);
        if (monitorOn(item)) offer(*monitorOn(item), monitor);
    }
    return offers;
}

void ProgressTracker::bookMoney(MoneySource source, double delta) {
    currentMonth().sums[size_t(source)] += delta;
    ++changes_;
}

// Only the last page is compared, and a new one is appended when year or month differ. The
// reference points into a vector and must not be kept across a later call, which may grow it.
// Without a calendar the page is year 0, month 0.
LedgerMonth& ProgressTracker::currentMonth() {
    const auto* calendar = gameObject().getComponent<timeSystem>();
    const int year = calendar ? calendar->year : 0, month = calendar ? calendar->month : 0;
    if (record.months.empty() || record.months.back().year != year || record.months.back().month != month)
        record.months.push_back({year, month, {}});
    return record.months.back();
}

// The sale is told before the step is ticked, so its toast queues ahead of the step's.
void ProgressTracker::afterSale(int itemsSold, float offered) {
    if (itemsSold <= 0) return;
    tell("Sold " + std::to_string(itemsSold) + (itemsSold == 1 ? " item for " : " items for ") + fixedText(offered, 1));
    tickStep("sell");
}

// Taking part is enough for the step; the win count and the kinds won need a victory. A kind won
// twice stays one entry.
void ProgressTracker::afterEventRun(bool won, int eventType) {
    tickStep("event");
    if (!won) return;
    ++record.eventsWon;
    record.eventKindsWon.insert(eventType);
    ++changes_;
}

void ProgressTracker::afterSwap() {
    const auto* pcs = gameObject().getComponent<PcManager>();
    if (!pcs) return;
    // Looks at the PCs on the pivots only, and the maximum keeps an earlier record when a build
    // gets slower.
    for (const eng::ObjectRef& position : pcs->pcPivot)
        if (position && position->childCount() > 0)
            record.fastestBuild = std::max(record.fastestBuild, speedOf(*position->child(0)));
    ++changes_;
}

void ProgressTracker::afterWeek(bool monthChanged, bool warned) {
    tickStep("week");
    if (gm::m && std::isfinite(gm::m->money)) record.weeklyMoney.push_back(gm::m->money);
    if (monthChanged) {
        // Every month has its page in the ledger, a quiet one too.
        currentMonth();
        // Counts months in a row. After three quiet months a warning sets the run to 0, while the
        // longest run stays 3.
        record.monthsWithoutReminder = warned ? 0 : record.monthsWithoutReminder + 1;
        record.longestWithoutReminder = std::max(record.longestWithoutReminder, record.monthsWithoutReminder);
    }
    ++changes_;
}

std::string ProgressTracker::achievementTitle(const std::string& id) {
    const auto& registered = eng::LocalGamesService::achievements();
    const auto it = std::find_if(registered.begin(), registered.end(),
                                 [&](const eng::AchievementDefinition& a) { return a.id == id; });
    // An id that is not registered is shown as it is, so the toast never lacks a name.
    return it == registered.end() ? id : it->name;
}

void ProgressTracker::afterAchievement(const std::string& achievementID) {
    // The set in the record remembers what was told, so a repeated unlock is silent.
    if (!record.achievementsTold.insert(achievementID).second) return;
    ++changes_;
    tell("\u2605 Achievement unlocked: " + achievementTitle(achievementID));
}

void ProgressTracker::tell(const std::string& text) {
    if (toasts) toasts->show(text);
}

// Takes parts from the pivots, the shed, the counter and the player's hall entry, the first child
// of a slot in each case. The result is the number of new parts, which update() words into its
// toast and start() ignores.
int ProgressTracker::sweepHeldParts() {
    if (!gm::m) return 0;
    gm& game = *gm::m;
    int added = 0;
    auto take = [&](const eng::Object& item) { added += collect(record, describeItem(item)); };
    if (const auto* pcs = gameObject().getComponent<PcManager>())
        for (const eng::ObjectRef& position : pcs->pcPivot)
            if (position && position->childCount() > 0) take(*position->child(0));
    forEachItemIn(game.shedStorage, take);
    forEachItemIn(game.pcShopCounterStorage, take);
    // The hall's last slot is the player's entry; the others are rivals.
    if (game.benchmarkStorage && game.benchmarkStorage->childCount() > 0) {
        const eng::Object* entry = game.benchmarkStorage->child(game.benchmarkStorage->childCount() - 1);
        if (entry->childCount() > 0) take(*entry->child(0));
    }
    if (added) ++changes_;
    return added;
}

void ProgressTracker::checkGoals() {
    if (!gm::database) return;
    for (const CareerGoal& goal : careerGoals(*gm::database)) {
        const int reached = tiersReached(goal, goalCount(goal, record, *gm::database));
        // Tiers reached at once are told as the highest of them.
        bool newTier = false;
        // The insert stands before the || so that it runs for each tier even once newTier is true.
        // With tier 1 recorded and 3 reached, tiers 2 and 3 are added and only tier 3 is told.
        // Recorded tiers stay when a count falls again.
        for (int t = 1; t <= reached; ++t) newTier = record.goalsReached.insert(tierKey(goal, t)).second || newTier;
        if (!newTier) continue;
        ++changes_;
        tell("\u2605 Goal reached: " + tierTitle(goal, reached));
    }
}

void ProgressTracker::writeFile(const std::string& saveName) {
    // Must come before the dump, or the text would carry the origins of the previous write.
    if (gm::m) record.origins = origins.placed(itemPlaces(), weekNow());
    std::string text = progressJson(record).dump();
    const eng::DataFolder& folder = eng::Engine::get().data();
    // The file's existence is part of the test, so a file that has been removed is written again
    // though nothing changed.
    if (text == writtenText_ && saveName == writtenName_ && folder.exists(progressFileName(saveName))) return;
    // The remembered text and name change only after the write was accepted; a refused one is
    // therefore tried again at the next save.
    if (!folder.writeInBackground(progressFileName(saveName), text)) return;
    writtenText_ = std::move(text);
    writtenName_ = saveName;
}

}  // namespace bb
