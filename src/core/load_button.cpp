#include "core/load_button.h"

#include "core/mm.h"
#include "records/menu_params.h"

namespace bb {

void LoadButton::awake() {
    // The handler belongs to this copy, never to the template it came from.
    if (auto* button = gameObject().getComponent<eng::Button>()) button->addOnClick([this] { LoadWorld(); });
}

void LoadButton::start() {
    if (saveNameText) saveNameText->text = saveName;
}

void LoadButton::LoadWorld() {
    MenuParams& p = menuParams();
    p.saveName = saveNameText ? saveNameText->text : saveName;
    p.loadAction = 1;
    mm* menu = mm::mmm;
    if (!menu) return;
    menu->selectedSaveID = saveID;
    menu->updateSaveInfo();
    if (menu->saveOptionsWindow) menu->saveOptionsWindow->setActive(true);
    menu->playSound(0);
}

}  // namespace bb
