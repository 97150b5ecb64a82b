#pragma once
// Where each item the player holds came from, which the save does not say:
// found in the dumpster, bought from the shop's stock, unpacked from an
// online order, the new game's gift, or unknown (held before origins were
// kept). An item's origin is the first one seen: a shop's PC thrown in the
// dumpster stays a shop's PC. What was bought from the shop this week keeps
// its price and week, for the counter's marks.
//
// The save rebuilds every item anew, so an origin is kept in the progress
// file under the item's place as the save lists it (the n-th item of the
// desk, the shed, the dumpster, the counter, the hall's entry), and given
// back to the item the load put there.

#include <array>
#include <vector>

#include "platform/object.h"
#include "progress/progress_record.h"

namespace bb {

class gm;
class PcManager;

// The places of the player's items, in the save's order of places.
struct ItemPlaces {
    // Per place: the objects that hold one item each, in the save's order
    // (the desk's positions, a storage's slots, the hall's entry slot).
    std::array<std::vector<eng::ObjectRef>, kItemPlaceCount> holders;
    // The shop's stock, whose items are the shop's and are never saved.
    std::vector<eng::ObjectRef> stock;

    static ItemPlaces of(const gm& game, const PcManager* pcs);
};

class ItemOrigins {
public:
    // The origin of an item; Unknown for one never seen.
    ItemOrigin originOf(const eng::Object* item) const;
    // Gives `item` (and the monitor on it, a PC's) `origin`, unless it has one.
    void tag(eng::Object* item, ItemOrigin origin);
    // The items in the dumpster and the shop's stock are theirs; a monitor
    // that came on a PC shares the PC's origin.
    void sweep(const ItemPlaces& places);
    // Every item of a place that has no origin yet takes `origin`.
    void tagUntagged(const std::vector<eng::ObjectRef>& holders, ItemOrigin origin);
    // Every item of every place that has no origin yet.
    void tagEveryUntagged(const ItemPlaces& places, ItemOrigin origin);

    // The player bought `item` from the shop for `price` in `week` (a week's
    // number, as weekNumber gives it).
    void noteBought(eng::Object* item, float price, int week);
    // The price paid for `item` if it was bought in `week`.
    bool boughtIn(const eng::Object* item, int week, float& price) const;

    // The origins of the items in their places, as the save lists them; the
    // price and week of a buy only for one of `week`.
    std::vector<PlacedOrigin> placed(const ItemPlaces& places, int week) const;
    // Gives the origins of a record back to the items the load put there.
    void restore(const ItemPlaces& places, const std::vector<PlacedOrigin>& origins);

private:
    struct Entry {
        eng::ObjectRef item;
        ItemOrigin origin;
        float price = 0;
        int boughtWeek = -1;
    };
    Entry* find(const eng::Object* item);
    const Entry* find(const eng::Object* item) const;
    Entry& entryOf(eng::Object* item, ItemOrigin origin);
    void forgetGone();
    std::vector<Entry> entries_;
};

// The calendar's week as one number that grows by one a week.
int weekNumber(int year, int month, int week);

// The monitor standing on a PC, or nullptr.
eng::Object* monitorOn(const eng::Object& pc);

}  // namespace bb
