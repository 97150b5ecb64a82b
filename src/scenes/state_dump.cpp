#include "scenes/state_dump.h"

#include <cmath>
#include <string>

#include "core/gm.h"
#include "platform/scene.h"
#include "records/menu_params.h"

namespace bb {
namespace {

constexpr int kMenuScene = 0;

// JSON has no infinity, and unlimited money must read as such.
eng::Json moneyJson(float money) {
    if (std::isinf(money) && money > 0) return "Infinity";
    return money;
}

eng::Json itemJson(const eng::Object& item) { return {{"name", item.name()}}; }

eng::Json slotJson(const eng::Object& slot) {
    if (slot.childCount() == 0) return nullptr;
    return itemJson(*slot.child(0));
}

// The desk positions are named in order; the desk has as many as the scene made.
eng::Json deskJson(const eng::Scene& scene) {
    eng::Json desk = eng::Json::array();
    for (int i = 0;; ++i) {
        const eng::Object* position = scene.find("DeskPosition" + std::to_string(i));
        if (!position) break;
        desk.push_back(slotJson(*position));
    }
    return desk;
}

eng::Json gameJson(const eng::Scene& scene, const gm& game) {
    const SaveScript& save = *game.saveScript;
    eng::Json j;
    j["money"] = moneyJson(game.money);
    j["saveName"] = save.saveName;
    j["difficulty"] = save.difficulty;
    j["sbm"] = save.sbm;
    j["desk"] = deskJson(scene);
    j["shed"] = storageJson(game.shedStorage.get());
    j["dumpster"] = storageJson(game.dumpsterStorage.get());
    j["counter"] = storageJson(game.pcShopCounterStorage.get());
    j["stock"] = storageJson(game.pcShopStorage.get());
    j["hall"] = storageJson(game.benchmarkStorage.get());
    return j;
}

}  // namespace

eng::Json storageJson(const eng::Object* storage) {
    eng::Json slots = eng::Json::array();
    if (!storage) return slots;
    for (const auto& slot : storage->children()) slots.push_back(slotJson(*slot));
    return slots;
}

eng::Json menuParamsJson() {
    const MenuParams& p = menuParams();
    eng::Json j;
    j["loadAction"] = p.loadAction;
    j["saveName"] = p.saveName ? eng::Json(*p.saveName) : eng::Json(nullptr);
    j["startingYear"] = p.startingYear;
    j["difficulty"] = p.difficulty;
    j["sbm"] = p.sbm;
    j["im"] = p.im;
    return j;
}

eng::Json gameStateJson(eng::Scene& scene) {
    if (const gm* game = scene.findComponent<gm>()) return gameJson(scene, *game);
    if (scene.index() == kMenuScene) return menuParamsJson();
    return eng::Json::object();
}

}  // namespace bb
