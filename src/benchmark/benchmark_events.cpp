/*
 * Runs the hall's competitions from filling the hall to paying the winner. Opening an event
 * removes the old rivals, sets the text and prize and has PcManager generate a PC for each slot
 * but the last, which is the player's. Starting it checks the player's entry, scores the occupied
 * slots in order, ranks the last score against the others and pays. The ranking rests on that
 * order: the player's score and value must be the last entries of pcPerformances and pcPrices.
 * Opening does not set isEventOpen; the calendar does that afterwards, and a completed run clears
 * it.
 */
#include "benchmark/benchmark_events.h"

#include "achievements/achievement_ids.h"
#include "achievements/achievements_manager.h"
#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/pc_script.h"
#include "pcmodel/spec_texts.h"
#include "platform/engine.h"
#include "trading/pc_shop.h"

namespace bb {

namespace {

constexpr const char* kClosed = "The event is closed, return later";
constexpr const char* kNoEntry = "Move one of the PCs into the event to begin the benchmark";
constexpr const char* kNotFunctional = "Your PC isn't in functional condition";
// The result counts places out of a hall of six: five rivals and the player.
constexpr const char* kPlacesOutOf = "/6";
constexpr int kHallSpawn = 3;

struct EventKind {
    const char* description;
    float prize;
    // The rivals' age window; the potato event's follows the year so that
    // its parts are always from 1980 to 1995.
    int (*minAgeYears)(int year);
    int (*maxAgeYears)(int year);
};

// The index is the event type, so the order must match the cases of beats() and the numbers the
// four refresh methods pass. The potato window for 2000 runs from 2000 - 1995 = 5 to 2000 - 1980 =
// 20 years.
const EventKind kEventKinds[] = {
    {"Frames per second benchmark\nMost powerful PCs win!", 100, [](int) { return 0; }, [](int) { return 3; }},
    {"Potato benchmark\nLeast powerful PCs win!", 30, [](int y) { return y - 1995; }, [](int y) { return y - 1980; }},
    {"Price for performance benchmark\nCheapest and most powerful PCs win!", 60, [](int) { return 0; },
     [](int) { return 10; }},
    {"Ultimate PC benchmark\nMost expensive and most powerful PCs win!", 150, [](int) { return 0; },
     [](int) { return 3; }},
};

// Whether the player's score and value beat a rival's under an event's rule.
bool beats(int eventType, float player, float playerValue, float rival, float rivalValue) {
    // The comparisons are strict, so a tie leaves the rival ahead. Type 2 sets score against
    // value: 50 points at a value of 30 leave 20 and beat 60 points at 45, which leave 15. Type 3
    // adds the two, so an expensive PC can make up for a lower score.
    switch (eventType) {
        case 0: return player > rival;
        case 1: return player < rival;
        case 2: return player - playerValue > rival - rivalValue;
        case 3: return player + playerValue > rival + rivalValue;
        default: return false;
    }
}

// When the value list is shorter than the scores, an absent value counts as 0 instead of being
// read past the end.
float entryOr0(const std::vector<float>& list, size_t i) { return i < list.size() ? list[i] : 0.0f; }

eng::Object* itemIn(const eng::Object* slot) { return slot && slot->childCount() > 0 ? slot->child(0) : nullptr; }

}  // namespace

eng::Object* benchmarkEvents::hall() const { return gm::m ? gm::m->benchmarkStorage.get() : nullptr; }

eng::Object* benchmarkEvents::playerSlot() const {
    eng::Object* h = hall();
    return h && h->childCount() > 0 ? h->child(h->childCount() - 1) : nullptr;
}

// Also false while gm::m is null, so no achievement is reported then.
bool benchmarkEvents::isNormalGame() const { return gm::m && !isSandbox(*gm::m->saveScript); }

void benchmarkEvents::report(const char* achievementId) const {
    if (auto* achievements = gameObject().getComponent<AchievementsManager>())
        achievements->GetAchievement(achievementId, 100);
}

// ---- opening and closing ----

void benchmarkEvents::clearCurrentEvent() {
    pcPerformances.clear();
    pcPrices.clear();
    if (eventText) eventText->text.clear();
    eng::Object* h = hall();
    if (!h) return;
    // The bound i + 1 stops before the player's slot and also holds for a hall without slots,
    // where subtracting 1 from the count would wrap.
    std::vector<eng::Object*> rivals;
    for (size_t i = 0; i + 1 < h->childCount(); ++i)
        if (eng::Object* pc = itemIn(h->child(i))) rivals.push_back(pc);
    // Destroying detaches at once: the slots are free for the next event's rivals.
    for (eng::Object* pc : rivals) eng::destroy(pc);
}

bool benchmarkEvents::allRivalsPlaced() const {
    const eng::Object* h = hall();
    if (!h) return false;
    for (size_t i = 0; i + 1 < h->childCount(); ++i)
        if (!itemIn(h->child(i))) return false;
    // A hall with no slot besides the player's gets here too and counts as filled.
    return true;
}

void benchmarkEvents::openEvent(int type) {
    // Must come first: it empties eventText, which is set again below, and frees the slots the new
    // rivals need.
    clearCurrentEvent();
    const EventKind& kind = kEventKinds[type];
    eventType = type;
    if (eventText) eventText->text = kind.description;
    prize = kind.prize;
    eng::Object* h = hall();
    auto* pcs = gameObject().getComponent<PcManager>();
    const auto* calendar = gameObject().getComponent<timeSystem>();
    if (!h || !pcs || h->childCount() == 0) return;
    // The type has already indexed kEventKinds, so the window exists. Without a calendar the year
    // counts as 0.
    const AgeWindow ages = *rivalAgesOf(type, calendar ? calendar->year : 0);
    const size_t rivals = h->childCount() - 1;
    for (size_t i = 0; i < rivals; ++i) {
        pcs->randomPc(kHallSpawn, ages.minAgeYears, ages.maxAgeYears);
        // A rival lands in the first free slot, which is slot i unless an
        // earlier placement found no fitting parts.
        if (eng::Object* pc = itemIn(h->child(i)))
            if (auto* script = pc->getComponent<PcScript>()) script->noButtons = true;
    }
}

void benchmarkEvents::highEndEventRefresh() { openEvent(0); }
void benchmarkEvents::lowEndEventRefresh() { openEvent(1); }
void benchmarkEvents::priceForPerfEventRefresh() { openEvent(2); }
void benchmarkEvents::bestPcEventRefresh() { openEvent(3); }

// ---- running ----

void benchmarkEvents::startEvent() {
    if (!gm::m) return;
    if (!isEventOpen) {
        gm::m->showInfo(kClosed);
        return;
    }
    // The entry is checked at the moment of starting, since the slot's content may have changed
    // after the event opened.
    playerPcRefresh();
    if (playerPcClassified) {
        // Scores must be fresh before determineWinner, which reads the stored lists and computes
        // none itself.
        pcRefresh();
        determineWinner();
        // Only a completed run closes the event. After a refusal it stays open, so the player can
        // change the entry and start again.
        isEventOpen = false;
        return;
    }
    gm::m->showInfo(itemIn(playerSlot()) ? kNotFunctional : kNoEntry);
}

void benchmarkEvents::playerPcRefresh() {
    const eng::Object* entry = itemIn(playerSlot());
    const auto* pc = entry ? entry->getComponent<PcScript>() : nullptr;
    // A graphics card is not required; in the score it only adds points.
    playerPcClassified = pc && pc->pcCpu && pc->pcRam;
}

void benchmarkEvents::pcRefresh() {
    // Empty slots are skipped rather than scored as 0, so the list can be shorter than the hall.
    // Its last entry is the player's because startEvent has just found a PC in the last slot.
    pcPerformances.clear();
    if (eng::Object* h = hall())
        for (const auto& slot : h->children())
            if (eng::Object* pc = itemIn(slot.get())) pcPerformances.push_back(pcPerformanceCalc(pc));
    if (auto* shop = gameObject().getComponent<pcShop>()) shop->refreshStorage(pcShop::kHall);
}

float benchmarkEvents::pcPerformanceCalc(eng::Object* pcObj) {
    const auto* pc = pcObj ? pcObj->getComponent<PcScript>() : nullptr;
    float score = 0;
    // Speed 3 with 2 cores, 4 of memory and 2 of graphics memory make 3 * 2 + 4 + 2 = 12, which
    // the random part turns into 2 to 21.
    if (pc && pc->pcCpu) score = pc->pcCpu->speed * float(pc->pcCpu->cores);
    if (pc && pc->pcRam) score += pc->pcRam->amount;
    if (pc && pc->pcGpu) score += pc->pcGpu->memoryAmount;
    // The draw is made even for a null PC, and a weak PC can end below zero. Two calls for the
    // same PC may differ, so a ranking must use the stored scores.
    return score + float(eng::Engine::get().random().intRange(-10, 10));
}

int benchmarkEvents::placeOf(int eventType, const std::vector<float>& performances,
                             const std::vector<float>& prices) {
    const size_t n = performances.size();
    if (n == 0) return 0;
    const float player = performances[n - 1];
    const float playerValue = entryOr0(prices, n - 1);
    // Counts up from last place, one step for each rival beaten. With scores 40, 55, 30 and the
    // player's 50 in event type 0, the place starts at 4 and two beaten rivals make it 2.
    int place = int(n);
    for (size_t j = 0; j + 1 < n; ++j)
        if (beats(eventType, player, playerValue, performances[j], entryOr0(prices, j))) --place;
    return place;
}

std::string benchmarkEvents::descriptionOf(int type) {
    return type >= 0 && type < int(std::size(kEventKinds)) ? kEventKinds[type].description : "";
}

float benchmarkEvents::prizeOf(int type) {
    return type >= 0 && type < int(std::size(kEventKinds)) ? kEventKinds[type].prize : 0.0f;
}

std::optional<AgeWindow> benchmarkEvents::rivalAgesOf(int type, int year) {
    if (type < 0 || type >= int(std::size(kEventKinds))) return std::nullopt;
    const EventKind& kind = kEventKinds[type];
    return AgeWindow{kind.minAgeYears(year), kind.maxAgeYears(year)};
}

bool benchmarkEvents::opensIn(const Database& catalogue, int eventType, int year) {
    const std::optional<AgeWindow> ages = rivalAgesOf(eventType, year);
    if (!ages) return false;
    // The same year test guards the calendar's check for unfilled slots in runWeeklyEvent, so the
    // two must change together.
    if (year <= catalogue.lastYearAvailable()) return true;
    // A rival is placed whenever a case can be drawn for it.
    for (const PcCase& c : catalogue.PcCases)
        if (c.rarity > 0 && c.Prefab && isEligibleByAge(c.yearAvailable, year, ages->minAgeYears, ages->maxAgeYears))
            return true;
    return false;
}

float benchmarkEvents::prizeShare(int place) {
    switch (place) {
        case 1: return 1;
        case 2: return 0.5f;
        case 3: return 0.25f;
        default: return 0;
    }
}

std::string benchmarkEvents::resultText(int place, float prize) {
    const char* won[] = {"You won 1st place!\nyour reward is ", "You won 2nd place!\nyour reward is ",
                         "You won 3rd place!\nyour reward is "};
    // Names the same product that determineWinner pays: second place at a prize of 150 reads 150 *
    // 0.5 = 75.
    if (place >= 1 && place <= 3) return won[place - 1] + fixedText(prize * prizeShare(place), 1);
    if (place >= 4) return "You lost!\nyour spot: " + std::to_string(place) + kPlacesOutOf;
    return {};
}

void benchmarkEvents::determineWinner() {
    if (!gm::m) return;
    const int n = int(pcPerformances.size());
    const int place = placeOf(eventType, pcPerformances, pcPrices);
    // Place 0 means nothing was scored, so neither a message nor money follows.
    if (place < 1) return;
    gm::m->showInfo(resultText(place, prize));
    if (place <= 3) {
        gm::m->money += prize * prizeShare(place);
        gm::m->updateMoneyValue();
        // Sandbox games are paid like others but earn no achievements.
        if (place == 1 && isNormalGame()) report(AchievementIds::achievement_win_a_benchmark);
    } else if (place == n && isNormalGame()) {
        // Last place counts as a loss only from place 4 on: with three scored PCs, the last still
        // takes a quarter of the prize.
        report(AchievementIds::achievement_lose_a_benchmark);
    }
}

}  // namespace bb
