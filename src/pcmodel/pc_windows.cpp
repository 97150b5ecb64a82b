// The options window: a tapped item's specifications and the buttons that
// act on it. Its children are its pages: 0 the part every page shares, 1 the
// PC page, 2 the monitor page, then the part-swapping pages. Child 1 of the
// PC and monitor pages holds one destination button per desk position.

#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/spec_texts.h"
#include "platform/picture.h"
#include "platform/ui.h"

namespace bb {

namespace {

constexpr int kPcPage = 1;
constexpr int kMonitorPage = 2;

// Null for a null parent or an index past the end, so calls can be nested and only the last result
// needs a test.
eng::Object* childOf(const eng::Object* o, size_t index) {
    return o && index < o->childCount() ? o->child(index) : nullptr;
}

void setLabel(const eng::Object* window, size_t index, const std::string& text) {
    if (eng::Object* o = childOf(window, index))
        if (auto* label = o->getComponent<eng::Label>()) label->text = text;
}

bool holdsItem(const eng::ObjectRef& place) { return place && place->childCount() > 0; }

}  // namespace

// Whatever is child 0 of the pivot is taken for the PC, and any child makes the position occupied.
// A desk position must therefore hold nothing but its PC.
eng::Object* PcManager::deskPc(size_t k) const {
    if (k >= pcPivot.size() || !holdsItem(pcPivot[k])) return nullptr;
    return pcPivot[k]->child(0);
}

void PcManager::openWindow(eng::Object* GO, int objectType, std::optional<int> buttonConfig) {
    closeWindow();
    if (GO && objectType == 0)
        openPcPage(GO, buttonConfig);
    else if (GO && objectType == 1)
        openMonitorPage(GO, buttonConfig);
    windowItem_ = GO;
    windowShowsItem_ = GO && (objectType == 0 || objectType == 1);
    eng::setShown(pcOptionsWindow, true);
}

void PcManager::itemDestroyed() {
    if (windowShowsItem_ && !windowItem_) closeWindow();
}

void PcManager::openPcPage(eng::Object* pc, std::optional<int> buttonConfig) {
    selectedPc = pc;
    updatePcSpecs();
    setDeskButtons(kPcPage, true);
    showButtonGroup(0, buttonConfig);
    if (eng::Object* page = childOf(pcOptionsWindow.get(), kPcPage)) page->setActive(true);
    if (gm::m) eng::setShown(gm::m->pcSpecsWindow, true);
}

void PcManager::openMonitorPage(eng::Object* monitor, std::optional<int> buttonConfig) {
    selectedMonitor = monitor;
    updateMonitorSpecs();
    setDeskButtons(kMonitorPage, false);
    showButtonGroup(1, buttonConfig);
    if (eng::Object* page = childOf(pcOptionsWindow.get(), kMonitorPage)) page->setActive(true);
    // A monitor standing on a PC that can run offers that PC's actions.
    eng::Object* pc = monitor->parent() ? monitor->parent()->parent() : nullptr;
    const auto* script = pc ? pc->getComponent<PcScript>() : nullptr;
    if (script && script->pcCpu && script->pcRam) {
        if (gm::m) eng::setShown(gm::m->monitorActionsView, true);
        selectedPc = pc;
    }
}

// PC page: a position's button works while the position is empty. Monitor
// page: while the position holds a PC with no monitor on it.
void PcManager::setDeskButtons(int page, bool forPc) {
    // If the page or its button holder is absent this is null, every lookup in the loop then gives
    // null too, and nothing is changed.
    eng::Object* buttons = childOf(childOf(pcOptionsWindow.get(), size_t(page)), 1);
    for (size_t k = 0; k < pcPivot.size(); ++k) {
        eng::Object* o = childOf(buttons, k);
        auto* button = o ? o->getComponent<eng::Button>() : nullptr;
        if (!button) continue;
        eng::Object* pc = deskPc(k);
        if (forPc) {
            // The position where the selected PC itself stands counts as occupied, so its own
            // button is disabled as well.
            button->setInteractable(pc == nullptr);
        } else {
            const auto* script = pc ? pc->getComponent<PcScript>() : nullptr;
            button->setInteractable(script && !holdsItem(script->MonitorPivot));
        }
    }
}

void PcManager::showButtonGroup(int objectType, std::optional<int> buttonConfig) {
    if (!gm::m || !buttonConfig) return;
    gm& game = *gm::m;
    const bool isPc = objectType == 0;
    if (*buttonConfig == 0) {
        eng::setShown(isPc ? game.pcOptionsMoveButtons : game.monitorOptionsMoveButtons, true);
        const bool inRoom = game.roomObj && game.roomObj->activeSelf();
        if (isPc && inRoom && deskPc(0) && deskPc(1)) {
            eng::setShown(game.pcSwapPartsButton, true);
            eng::setShown(game.pcSwapDrivesButton, true);
        }
    } else if (*buttonConfig == 1) {
        eng::setShown(isPc ? game.pcOptionsBuyButtons : game.monitorOptionsBuyButtons, true);
    }
}

void PcManager::closeWindow() {
    eng::setShown(pcOptionsWindow, false);
    // The game manager beside this one: the scene is built, and its windows
    // closed, before the manager is the game's.
    if (auto* manager = gameObject().getComponent<gm>()) {
        gm& game = *manager;
        for (auto* o : {&game.monitorActionsView, &game.pcSpecsWindow, &game.pcOptionsMoveButtons,
                        &game.pcOptionsBuyButtons, &game.monitorOptionsMoveButtons, &game.monitorOptionsBuyButtons,
                        &game.pcSwapPartsButton, &game.pcSwapDrivesButton})
            eng::setShown(*o, false);
    }
    selectedPc = nullptr;
    selectedMonitor = nullptr;
    windowItem_ = nullptr;
    windowShowsItem_ = false;
    // The full-height drive choices of the swap pages are kept on purpose.
    selected525or35 = 0;
    selected525drive1 = 0;
    selected525drive2 = 0;
    selected35drive1 = 0;
    selected35drive2 = 0;
    if (pcOptionsWindow)
        for (size_t i = 1; i < pcOptionsWindow->childCount(); ++i) pcOptionsWindow->child(i)->setActive(false);
}

// Labels 0 to 3 are processor, memory, graphics card and hard disk. A part that is null needs no
// test here, as the text functions write NONE for it.
void PcManager::updatePcSpecs() {
    const auto* pc = selectedPc ? selectedPc->getComponent<PcScript>() : nullptr;
    if (!pc || !gm::m) return;
    const eng::Object* window = gm::m->pcSpecsWindow.get();
    setLabel(window, 0, cpuText(pc->pcCpu));
    setLabel(window, 1, ramText(pc->pcRam));
    setLabel(window, 2, gpuText(pc->pcGpu));
    setLabel(window, 3, hddText(pc->pcHdd));
}

void PcManager::updateMonitorSpecs() {
    const auto* monitor = selectedMonitor ? selectedMonitor->getComponent<MonitorScript>() : nullptr;
    if (!monitor || !monitor->pcScreen || !gm::m) return;
    const PcScreen& screen = *monitor->pcScreen;
    if (const eng::Object* overlays = gm::m->monitorOverlays.get()) {
        // All overlays go off first, because a resolution may have none: 1024 pixels across shows
        // overlay 2, while 1600 gives -1 and leaves every one hidden.
        for (const auto& overlay : overlays->children()) overlay->setActive(false);
        const int shown = overlayIndexFor(screen.Hres);
        if (eng::Object* overlay = shown >= 0 ? childOf(overlays, size_t(shown)) : nullptr) overlay->setActive(true);
    }
    const eng::Object* window = gm::m->monitorSpecsWindow.get();
    setLabel(window, 1, screenText(screen));
    eng::Object* imageObj = childOf(window, 0);
    auto* image = imageObj ? imageObj->getComponent<eng::Image>() : nullptr;
    // The window shows the monitor's own picture, taken from its child 0. Sprite and colour are
    // copied together so that a tinted monitor looks the same here as in the world.
    const eng::Object* pictureObj = childOf(selectedMonitor.get(), 0);
    const auto* picture = pictureObj ? pictureObj->getComponent<eng::SpriteRenderer>() : nullptr;
    if (image && picture) {
        image->sprite = picture->sprite;
        image->color = picture->color;
    }
}

}  // namespace bb
