#pragma once
// The weighted choice behind every random part of the game. Each eligible
// definition holds `rarity` tickets and the draw picks one ticket uniformly,
// as if the tickets were laid out in catalogue order in one long list, with
// any missing tickets at its end. Only the running totals are kept: the
// drawn ticket is found by binary search, so a rarity of thousands costs no
// more than a rarity of one.

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "pcmodel/database.h"
#include "platform/random.h"

namespace bb {

// How draws keep their tickets. The game keeps running totals, built once
// per year and age window (DrawCache). The plain form lays out one entry per
// ticket and builds the list anew for every draw: it draws the very same
// entries and is kept as the yardstick that the benchmarks measure the game
// against. Process-wide; chosen before a game starts.
enum class DrawMethod { CachedTotals, TicketList };
void setDrawMethod(DrawMethod method);
DrawMethod drawMethod();

class WeightedDraw {
public:
    // What a missing ticket draws.
    static constexpr int kMissing = -1;

    // Appends `rarity` tickets for entry `entry` (its index in the catalogue
    // array). Nothing for a rarity of 0 or less. The total is capped at the
    // largest ticket number a draw can reach.
    void add(int entry, int rarity);
    // Appends tickets that draw kMissing; nothing for 0 or less.
    void addMissing(int tickets);
    // Room for `entries` adds without growing (the running totals only).
    void reserve(size_t entries);

    int tickets() const { return ticketList_ ? int(tickets_.size()) : totals_.empty() ? 0 : totals_.back(); }
    bool empty() const { return tickets() == 0; }
    // The entry that holds ticket t (0 <= t < tickets()), or kMissing.
    int entryAt(int ticket) const;
    // One draw over (0, tickets()). Nothing is drawn and nullopt is returned
    // when there are no tickets.
    // Inline, as every part of every PC is one draw.
    std::optional<int> draw(eng::Random& random) const {
        const int count = tickets();
        if (count == 0) return std::nullopt;
        return holderOf(random.intRange(0, count));
    }

private:
    // The entry of a ticket known to be in range. Halving without branches:
    // the compiler turns the step into a conditional move, so a draw costs no
    // mispredicted jumps, whatever ticket it lands on.
    int holderOf(int ticket) const {
        if (ticketList_) return tickets_[size_t(ticket)];
        const int* first = totals_.data();
        size_t count = totals_.size();
        while (count > 1) {
            const size_t half = count / 2;
            first = first[half - 1] <= ticket ? first + half : first;
            count -= half;
        }
        return entries_[size_t(first - totals_.data())];
    }

    bool ticketList_ = drawMethod() == DrawMethod::TicketList;
    std::vector<int> entries_;
    std::vector<int> totals_;   // tickets up to and including entries_[i]
    std::vector<int> tickets_;  // the plain form: one entry per ticket
};

// The ages of the parts of one random choice, in whole years, both ends
// included: a window that the game's shops, dumpster, gift and events draw from.
struct AgeWindow {
    int minAgeYears, maxAgeYears;
    friend bool operator==(const AgeWindow&, const AgeWindow&) = default;
};

// The age rules of the random choices, with age = year - yearAvailable.
inline bool isEligibleByAge(int yearAvailable, int year, int minAgeYears, int maxAgeYears) {
    const int age = year - yearAvailable;
    return minAgeYears <= age && age <= maxAgeYears;
}
// A drive qualifies when it was still made at some time within the window:
// old enough, and not discontinued before its far end.
inline bool isDriveEligible(const PcDrive& drive, int year, int minAgeYears, int maxAgeYears) {
    return year - drive.yearAvailable >= minAgeYears && drive.yearDiscontinued >= year - maxAgeYears;
}

// The tickets of every definition of `defs` that fits the age window.
template <class Def>
WeightedDraw drawByAge(const std::vector<Def>& defs, int year, int minAgeYears, int maxAgeYears) {
    WeightedDraw draw;
    draw.reserve(defs.size() + 1);  // and the window's missing tickets
    for (size_t i = 0; i < defs.size(); ++i)
        if (isEligibleByAge(defs[i].yearAvailable, year, minAgeYears, maxAgeYears))
            draw.add(int(i), defs[i].rarity);
    return draw;
}

// The eligible drives sorted into one draw per bay kind.
struct DriveDraws {
    WeightedDraw drives35, drives525, drives525fh;
};
DriveDraws drawDrivesByAge(const std::vector<PcDrive>& drives, int year, int minAgeYears, int maxAgeYears);

// Every draw a PC makes in one age window: its case, a drive per bay, and the
// four parts inside, which also hold the window's missing tickets.
struct PcDraws {
    WeightedDraw cases;
    DriveDraws drives;
    WeightedDraw cpus, rams, gpus, hdds;
};
PcDraws drawPcPartsByAge(const Database& db, int year, int minAgeYears, int maxAgeYears, int missingTickets);

// The draws of one catalogue, each built the first time its age window is
// asked for in a year. The catalogue does not change while a game runs, so a
// window's tickets are the same for every draw of the year; a new year
// forgets the old one's. References stay valid until a draw of another year.
class DrawCache {
public:
    template <class Def>
    const WeightedDraw& byAge(const std::vector<Def>& defs, int year, int minAgeYears, int maxAgeYears,
                              int missingTickets = 0) {
        auto [draw, made] = slot(draws_, scratch_, {&defs, year, minAgeYears, maxAgeYears, missingTickets});
        if (made) {
            *draw = drawByAge(defs, year, minAgeYears, maxAgeYears);
            draw->addMissing(missingTickets);
        }
        return *draw;
    }
    // A PC draws all its parts from one window, so they are looked up together.
    const PcDraws& pcPartsByAge(const Database& db, int year, int minAgeYears, int maxAgeYears,
                                int missingTickets);

private:
    struct Key {
        const void* defs;
        int year, minAge, maxAge, missing;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    template <class Draw>
    struct Map {
        std::unordered_map<Key, Draw, KeyHash> all;
        // The windows asked for last, looked through before the hash: the
        // online shop asks for its four bands in turn, slot after slot. An
        // empty entry's key names no definitions and matches no window.
        std::array<std::pair<Key, Draw*>, 4> recent{};
        size_t nextRecent = 0;

        void clear() {
            all.clear();
            recent = {};
        }
    };

    // Where the draw of `key` lives and whether it must be built now. The
    // plain method builds into a scratch draw every time.
    template <class Draw>
    std::pair<Draw*, bool> slot(Map<Draw>& map, Draw& scratch, const Key& key) {
        if (drawMethod() == DrawMethod::TicketList) return {&scratch, true};
        forgetOtherYears(key.year);
        for (const auto& [k, draw] : map.recent)
            if (k == key) return {draw, false};
        auto [it, made] = map.all.try_emplace(key);
        map.recent[map.nextRecent] = {key, &it->second};
        map.nextRecent = (map.nextRecent + 1) % map.recent.size();
        return {&it->second, made};
    }
    void forgetOtherYears(int year);

    int year_ = 0;
    Map<WeightedDraw> draws_;
    Map<PcDraws> pcs_;
    WeightedDraw scratch_;
    PcDraws scratchPc_;
};

}  // namespace bb
