#pragma once
// A button whose tap can only be refused now looks so: flat and dark, its
// words dim. It stays a button: a tap still tells the player why.

#include <functional>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class FailingButtons : public eng::Cloneable<FailingButtons> {
public:
    struct Entry {
        eng::Ref<eng::Button> button;
        eng::Ref<eng::Label> caption;
        std::function<bool()> fails;
        eng::Color face, words;
    };
    std::vector<Entry> entries;
    // Set in the scene: the face and the words of a button that can only fail.
    eng::Color failingFace, failingWords;

    // Watches `button`: its own colours are the ones it has now.
    void watch(eng::Button* button, std::function<bool()> fails);
    void update(float dt) override;
    void remapReferences(const eng::RefRemap& r) override;
};

}  // namespace bb
