/*
 * Reads the live state of a scene into JSON. gameStateJson picks the source: a gm component found
 * in the scene comes first, then the menu's index, and otherwise the result is an empty object.
 * gameJson fills one object from the gm and from the components beside it, and each add function
 * leaves its keys out when its component is absent. Storages and the desk become arrays in slot
 * order with null for a free slot, so an index in the output is also the slot's index.
 */
#include "scenes/state_dump.h"

#include <cmath>
#include <string>

#include "benchmark/benchmark_events.h"
#include "calendar/climate_system.h"
#include "calendar/time_system.h"
#include "core/gm.h"
#include "pcmodel/item_record.h"
#include "pcmodel/pc_manager.h"
#include "persistence/save_file.h"
#include "platform/scene.h"
#include "records/menu_params.h"
#include "trading/pc_shop.h"
#include "trading/post_delivery.h"

namespace bb {
namespace {

constexpr int kMenuScene = 0;

// JSON has no infinity, and unlimited money must read as such.
eng::Json moneyJson(float money) {
    // Only positive infinity becomes text, so a reader of the money key must accept a string as
    // well as a number.
    if (std::isinf(money) && money > 0) return "Infinity";
    return money;
}

eng::Json itemJson(const eng::Object& item) { return pcDataJson(describeItem(item)); }

eng::Json slotJson(const eng::Object& slot) {
    // The item in a slot is its first child, so a slot without children is free.
    if (slot.childCount() == 0) return nullptr;
    return itemJson(*slot.child(0));
}

eng::Json deskJson(const PcManager* pcs) {
    eng::Json desk = eng::Json::array();
    if (!pcs) return desk;
    // An unset position still adds a null, which keeps the later positions at their own indexes.
    for (const eng::ObjectRef& position : pcs->pcPivot) desk.push_back(position ? slotJson(*position.get()) : eng::Json(nullptr));
    return desk;
}

void addCalendar(eng::Json& j, const timeSystem* calendar) {
    if (!calendar) return;
    j["year"] = calendar->year;
    j["month"] = calendar->month;
    j["week"] = calendar->week;
    j["billsToPay"] = calendar->billsToPay;
    j["nextWeekShown"] = calendar->nextWeekButton && calendar->nextWeekButton->activeSelf();
}

void addClimate(eng::Json& j, const climateSystem* climate) {
    if (!climate) return;
    j["yearTemp"] = climate->yearTemp;
    j["temperature"] = climate->temperature;
}

void addEvent(eng::Json& j, const benchmarkEvents* events) {
    if (!events) return;
    // A missing label gives an empty string, so the text key keeps its type.
    j["event"] = {{"open", events->isEventOpen},
                  {"type", events->eventType},
                  {"prize", events->prize},
                  {"text", events->eventText ? events->eventText->text : std::string()}};
}

void addShop(eng::Json& j, const pcShop* shop) {
    if (!shop) return;
    j["counterTotalValue"] = shop->counterTotalValue;
    j["storageItemValue"] = shop->storageItemValue;
}

// Parcels in order of ordering, each with the weeks it has left.
void addParcels(eng::Json& j, const postDelivery* post) {
    if (!post) return;
    eng::Json parcels = eng::Json::array();
    const PcDataList& records = *post->packages;
    const std::vector<int>& weeks = *post->packageDeliveryTime;
    // Entry i of both lists describes one parcel, and the shorter list ends the loop: 3 records
    // with 2 delivery times give 2 parcels.
    for (size_t i = 0; i < records.size() && i < weeks.size(); ++i)
        parcels.push_back({{"record", records[i] ? pcDataJson(*records[i]) : eng::Json(nullptr)}, {"weeks", weeks[i]}});
    j["parcels"] = parcels;
}

eng::Json gameJson(const gm& game) {
    // The save script is read unchecked, so it must be set before the state is asked for.
    const SaveScript& save = *game.saveScript;
    eng::Json j;
    j["money"] = moneyJson(game.money);
    j["saveName"] = save.saveName;
    j["difficulty"] = save.difficulty;
    j["sbm"] = save.sbm;
    addCalendar(j, game.sibling<timeSystem>());
    addClimate(j, game.sibling<climateSystem>());
    j["desk"] = deskJson(game.sibling<PcManager>());
    j["shed"] = storageJson(game.shedStorage.get());
    j["dumpster"] = storageJson(game.dumpsterStorage.get());
    j["counter"] = storageJson(game.pcShopCounterStorage.get());
    j["stock"] = storageJson(game.pcShopStorage.get());
    j["hall"] = storageJson(game.benchmarkStorage.get());
    addEvent(j, game.sibling<benchmarkEvents>());
    addShop(j, game.sibling<pcShop>());
    addParcels(j, game.sibling<postDelivery>());
    return j;
}

}  // namespace

eng::Json storageJson(const eng::Object* storage) {
    eng::Json slots = eng::Json::array();
    // A missing storage reads the same as one without slots.
    if (!storage) return slots;
    for (const auto& slot : storage->children()) slots.push_back(slotJson(*slot));
    return slots;
}

eng::Json menuParamsJson() {
    const MenuParams& p = menuParams();
    eng::Json j;
    j["loadAction"] = p.loadAction;
    // Null keeps a name that was not set apart from an empty one.
    j["saveName"] = p.saveName ? eng::Json(*p.saveName) : eng::Json(nullptr);
    j["startingYear"] = p.startingYear;
    j["difficulty"] = p.difficulty;
    j["sbm"] = p.sbm;
    j["im"] = p.im;
    return j;
}

eng::Json gameStateJson(eng::Scene& scene) {
    // This test comes before the index, so a scene with a gm reports the game whatever its number.
    if (const gm* game = scene.findComponent<gm>()) return gameJson(*game);
    if (scene.index() == kMenuScene) return menuParamsJson();
    return eng::Json::object();
}

}  // namespace bb
