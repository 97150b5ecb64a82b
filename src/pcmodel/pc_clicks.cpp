// Taps on the items of the world and on their price tags.

#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/pc_script.h"
#include "trading/pc_shop.h"

namespace bb {

namespace {

constexpr int kClickSound = 0;

// noButtons opens the window in mode 2 instead of 0. Without a game manager or a PcManager beside
// it the tap opens nothing.
void openOptions(eng::Object& item, int objectType, bool noButtons) {
    if (auto* manager = gm::m ? gm::m->sibling<PcManager>() : nullptr)
        manager->openWindow(&item, objectType, noButtons ? 2 : 0);
}

void chooseToBuy(eng::Object& item, const eng::ObjectRef& tag) {
    if (auto* shop = gm::m ? gm::m->sibling<pcShop>() : nullptr) shop->chooseBuyItem(&item, tag.get());
}

void click() {
    if (gm::m) gm::m->playSound(kClickSound);
}

}  // namespace

void PcScript::ClickedOnPc() {
    click();
    // Checked after the sound, so an item that is not interactable still clicks but opens no
    // window.
    if (interactable) openOptions(gameObject(), 0, noButtons);
}

void PcScript::ClickedOnBuy() {
    // Unlike the tap on the PC itself, this does not look at interactable.
    chooseToBuy(gameObject(), buyItemObj);
    click();
}

void MonitorScript::ClickedOnMonitor() {
    click();
    if (interactable) openOptions(gameObject(), 1, noButtons);
}

void MonitorScript::ClickedOnBuy() {
    chooseToBuy(gameObject(), buyItemObj);
    click();
}

}  // namespace bb
