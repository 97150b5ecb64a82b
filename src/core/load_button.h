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
    // Shows the save's screenshot while the entry is on the page on screen,
    // and the template's drawing of a PC again when it is not.
    void showPicture(bool onPage);

    void remapReferences(const eng::RefRemap& r) override { r.remap(saveNameText); }

private:
    bool pictureShown_ = false;
    // What the entry showed before its screenshot.
    eng::PicturePtr placeholder_;
};

}  // namespace bb
