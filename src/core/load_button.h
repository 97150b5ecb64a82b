#pragma once
// One entry of the main menu's save list, made from the list's template: a
// button with the save's screenshot in its first child and its name in a label.

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class LoadButton : public eng::Cloneable<LoadButton> {
public:
    eng::Ref<eng::Label> saveNameText;
    // The entry's index in the listing.
    int saveID = 0;
    std::string saveName;

    // Binds the entry's own button to LoadWorld.
    void awake() override;
    // Writes the save's name into the label.
    void start() override;
    // Picks this save: marks it for loading and shows its details.
    void LoadWorld();

    void remapReferences(const eng::RefRemap& r) override { r.remap(saveNameText); }
};

}  // namespace bb
