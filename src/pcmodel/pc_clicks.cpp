// Taps on the items of the world and on their price tags.

#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/pc_script.h"
#include "trading/pc_shop.h"

namespace bb {

namespace {

// Routes a tap on a PC or monitor to one of two places. An interactable item whose slot lies
// directly under the shop storage is offered to pcShop as the item to buy, together with its price
// tag. Elsewhere the tap sounds, and PcManager opens its window if the item is interactable.
// Destroying either kind of item notifies PcManager through the same helper.
constexpr int kClickSound = 0;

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

bool standsInStock(const eng::Object& item) {
    const eng::Object* slot = item.parent();
    return gm::m && gm::m->pcShopStorage && slot && slot->parent() == gm::m->pcShopStorage.get();
}

// While the scene is torn down nothing is shown any more.
void windowItemDestroyed() {
    if (!gm::m || gm::m->gameObject().isDestroyed()) return;
    if (auto* manager = gm::m->sibling<PcManager>()) manager->itemDestroyed();
}

}  // namespace

// Stock returns early because ClickedOnBuy plays the click itself; falling through would sound it
// twice and open the options window as well.
void PcScript::ClickedOnPc() {
    if (interactable && standsInStock(gameObject())) return ClickedOnBuy();
    click();
    if (interactable) openOptions(gameObject(), 0, noButtons);
}

void PcScript::ClickedOnBuy() {
    chooseToBuy(gameObject(), buyItemObj);
    click();
}

void MonitorScript::ClickedOnMonitor() {
    if (interactable && standsInStock(gameObject())) return ClickedOnBuy();
    click();
    if (interactable) openOptions(gameObject(), 1, noButtons);
}

void MonitorScript::ClickedOnBuy() {
    chooseToBuy(gameObject(), buyItemObj);
    click();
}

void PcScript::onDestroy() { windowItemDestroyed(); }

void MonitorScript::onDestroy() { windowItemDestroyed(); }

}  // namespace bb
