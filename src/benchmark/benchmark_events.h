#pragma once
// The benchmark competitions of the hall. Twice a month the calendar opens
// an event: the hall fills with rival PCs of the event's kind and the player
// may enter one PC in the hall's last slot. Starting the benchmark scores
// every PC, ranks the player's against the rivals by the event's rule and
// pays places 1 to 3 a share of the prize.

#include <optional>
#include <string>
#include <vector>

#include "pcmodel/weighted_draw.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class benchmarkEvents : public eng::Cloneable<benchmarkEvents> {
public:
    // An event is open and has not been run yet; never saved.
    bool isEventOpen = false;
    // 0 frames per second, 1 potato, 2 price for performance, 3 ultimate PC.
    int eventType = 0;
    // The first place's prize of the current event.
    float prize = 100;
    // The last check of the player's entry: a PC with a processor and memory.
    bool playerPcClassified = false;
    // Value and score of the PC in each occupied hall slot, in slot order;
    // the player's are the last entries.
    std::vector<float> pcPrices;
    std::vector<float> pcPerformances;
    // The current event's description, empty when there is none.
    eng::Ref<eng::Label> eventText;

    // The hall's start button: runs the benchmark once per event.
    void startEvent();
    // Prepare an event of kind 0, 1, 2, 3 with its rivals in the hall. The
    // calendar then marks the event open.
    void highEndEventRefresh();
    void lowEndEventRefresh();
    void priceForPerfEventRefresh();
    void bestPcEventRefresh();
    // Removes the rivals and the event's data; the player's entry stays.
    void clearCurrentEvent();
    // Every slot of the hall but the player's holds a rival.
    bool allRivalsPlaced() const;
    void playerPcRefresh();
    void pcRefresh();
    // A PC's score: processor speed times cores, plus memory and graphics
    // memory, plus a whole number from -10 to 9.
    float pcPerformanceCalc(eng::Object* pcObj);
    void determineWinner();

    // The player's place out of the scored PCs by the rule of `eventType`:
    // one more than the number of rivals the player does not beat (a tie
    // does not beat). 0 when nothing was scored.
    static int placeOf(int eventType, const std::vector<float>& performances, const std::vector<float>& prices);
    // What the info panel says for a place (empty below 1).
    static std::string resultText(int place, float prize);
    // The share of the prize a place wins: 1, 0.5, 0.25, else 0.
    static float prizeShare(int place);
    // What an event of a kind says of itself and pays its first place; an
    // empty text and 0 for a kind that does not exist.
    static std::string descriptionOf(int eventType);
    static float prizeOf(int eventType);
    // The ages of the parts of an event's rivals in a year; none for a kind
    // that does not exist.
    static std::optional<AgeWindow> rivalAgesOf(int eventType, int year);
    // Whether an event of this kind due in that year will open: always within
    // the catalogue's years; beyond them only while the catalogue still has a
    // case of the rivals' ages, since the calendar closes at once an event
    // whose hall it cannot fill.
    static bool opensIn(const Database& catalogue, int eventType, int year);

private:
    void openEvent(int type);
    eng::Object* hall() const;
    eng::Object* playerSlot() const;
    bool isNormalGame() const;
    void report(const char* achievementId) const;
};

}  // namespace bb
