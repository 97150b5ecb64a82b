/*
 * Remembers where the player's items came from, in a flat list searched by object address. The
 * first origin given to an item wins, so tagging can be repeated without changing what is known. A
 * sweep drops the entries of vanished items, tags what lies in the dumpster and the shop's stock,
 * and passes a PC's origin on to its monitor. For the file, the list is turned into places and
 * indexes, which restore matches to the loaded items, so both need the holders in the same order.
 */
#include "progress/item_origins.h"

#include <algorithm>

#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/pc_script.h"

namespace bb {

namespace {

std::vector<eng::ObjectRef> slotsOf(const eng::ObjectRef& storage) {
    std::vector<eng::ObjectRef> slots;
    if (storage)
        for (const auto& slot : storage->children()) slots.push_back(slot.get());
    return slots;
}

eng::Object* itemOf(const eng::ObjectRef& holder) {
    return holder && holder->childCount() > 0 ? holder->child(0) : nullptr;
}

}  // namespace

// Year 2, month 3, week 1 gives (24 + 3) * 5 + 1 = 136. Different weeks get different numbers as
// long as months span at most twelve values and weeks at most five.
int weekNumber(int year, int month, int week) { return (year * 12 + month) * 5 + week; }

eng::Object* monitorOn(const eng::Object& pc) {
    const auto* script = pc.getComponent<PcScript>();
    return script ? itemOf(script->MonitorPivot) : nullptr;
}

ItemPlaces ItemPlaces::of(const gm& game, const PcManager* pcs) {
    ItemPlaces p;
    if (pcs) p.holders[size_t(ItemPlace::Desk)] = pcs->pcPivot;
    p.holders[size_t(ItemPlace::Shed)] = slotsOf(game.shedStorage);
    p.holders[size_t(ItemPlace::Dumpster)] = slotsOf(game.dumpsterStorage);
    p.holders[size_t(ItemPlace::Counter)] = slotsOf(game.pcShopCounterStorage);
    // The hall's last slot is the player's entry; the others are the rivals'.
    const std::vector<eng::ObjectRef> hall = slotsOf(game.benchmarkStorage);
    if (!hall.empty()) p.holders[size_t(ItemPlace::Hall)] = {hall.back()};
    p.stock = slotsOf(game.pcShopStorage);
    return p;
}

ItemOrigins::Entry* ItemOrigins::find(const eng::Object* item) {
    if (!item) return nullptr;
    for (Entry& e : entries_)
        if (e.item.get() == item) return &e;
    return nullptr;
}

const ItemOrigins::Entry* ItemOrigins::find(const eng::Object* item) const {
    return const_cast<ItemOrigins*>(this)->find(item);
}

ItemOrigin ItemOrigins::originOf(const eng::Object* item) const {
    const Entry* e = find(item);
    return e ? e->origin : ItemOrigin::Unknown;
}

// The origin counts only for a new entry. The returned reference points into the vector, so adding
// another entry can leave it dangling.
ItemOrigins::Entry& ItemOrigins::entryOf(eng::Object* item, ItemOrigin origin) {
    if (Entry* e = find(item)) return *e;
    entries_.push_back({item, origin});
    return entries_.back();
}

void ItemOrigins::tag(eng::Object* item, ItemOrigin origin) {
    if (!item) return;
    // Copied by value, since adding the monitor's entry may move the vector's storage. It is the
    // origin the item already had, if any, so a known PC passes on its own and not the one asked
    // for.
    const ItemOrigin has = entryOf(item, origin).origin;
    if (eng::Object* monitor = monitorOn(*item)) entryOf(monitor, has);
}

void ItemOrigins::tagUntagged(const std::vector<eng::ObjectRef>& holders, ItemOrigin origin) {
    for (const eng::ObjectRef& holder : holders) tag(itemOf(holder), origin);
}

void ItemOrigins::tagEveryUntagged(const ItemPlaces& places, ItemOrigin origin) {
    for (const auto& holders : places.holders) tagUntagged(holders, origin);
}

void ItemOrigins::sweep(const ItemPlaces& places) {
    forgetGone();
    tagUntagged(places.holders[size_t(ItemPlace::Dumpster)], ItemOrigin::Dumpster);
    tagUntagged(places.stock, ItemOrigin::Shop);
    // A monitor on a PC is an item of its own once it is taken off.
    for (const auto& holders : places.holders)
        for (const eng::ObjectRef& holder : holders)
            if (eng::Object* item = itemOf(holder); item && find(item)) tag(item, originOf(item));
}

void ItemOrigins::noteBought(eng::Object* item, float price, int week) {
    if (!item) return;
    // An item that already has an origin keeps it even here; just the price and week are
    // overwritten.
    Entry& e = entryOf(item, ItemOrigin::Shop);
    e.price = price;
    e.boughtWeek = week;
}

bool ItemOrigins::boughtIn(const eng::Object* item, int week, float& price) const {
    const Entry* e = find(item);
    // An entry without a buy holds week -1, so the caller must ask for a real week number; on
    // false the price is left untouched.
    if (!e || e->boughtWeek != week) return false;
    price = e->price;
    return true;
}

std::vector<PlacedOrigin> ItemOrigins::placed(const ItemPlaces& places, int week) const {
    std::vector<PlacedOrigin> out;
    auto put = [&](ItemPlace place, int at, bool isMonitor, const eng::Object* item) {
        const Entry* e = find(item);
        if (!e) return;
        PlacedOrigin o{place, at, isMonitor, e->origin};
        if (e->boughtWeek == week) {
            o.boughtWeek = week;
            o.price = e->price;
        }
        out.push_back(o);
    };
    for (int p = 0; p < kItemPlaceCount; ++p) {
        // The save lists a place's items without its empty holders.
        int at = 0;
        for (const eng::ObjectRef& holder : places.holders[size_t(p)]) {
            const eng::Object* item = itemOf(holder);
            if (!item) continue;
            put(ItemPlace(p), at, false, item);
            if (const eng::Object* monitor = monitorOn(*item)) put(ItemPlace(p), at, true, monitor);
            // Counts items and not holders: with items in slots 0 and 2, the second is at 1. An
            // item without an origin writes nothing but still takes its index, and a monitor
            // shares its PC's.
            ++at;
        }
    }
    return out;
}

void ItemOrigins::restore(const ItemPlaces& places, const std::vector<PlacedOrigin>& origins) {
    // The load puts the n-th item of a place into its n-th holder.
    for (const PlacedOrigin& o : origins) {
        const std::vector<eng::ObjectRef>& holders = places.holders[size_t(o.place)];
        if (o.at < 0 || size_t(o.at) >= holders.size()) continue;
        eng::Object* item = itemOf(holders[size_t(o.at)]);
        if (item && o.monitor) item = monitorOn(*item);
        // What was tagged before keeps its origin, so the restore must come before the loaded
        // items are tagged in any other way.
        if (!item || find(item)) continue;
        Entry& e = entryOf(item, o.origin);
        e.boughtWeek = o.boughtWeek;
        e.price = float(o.price);
    }
}

void ItemOrigins::forgetGone() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.item; }),
                   entries_.end());
}

}  // namespace bb
