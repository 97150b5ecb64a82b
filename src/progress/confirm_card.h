#pragma once
// A question before a tap that costs: what is at stake, and two answers. The
// tap that asked does nothing until the player says yes; no closes the card.

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class ConfirmCard : public eng::Cloneable<ConfirmCard> {
public:
    // The window's backdrop and its text.
    eng::ObjectRef shown;
    eng::Ref<eng::Label> text;

    void ask(const std::string& question, std::function<void()> onYes);
    void yes();
    void no();
    bool asking() const { return shown && shown->activeSelf(); }

    void remapReferences(const eng::RefRemap& r) override {
        r.remap(shown);
        r.remap(text);
    }

private:
    std::function<void()> onYes_;
};

// The button asks `question` first whenever it gives a text; with no text its
// handlers run at once. Bound over every handler the button has by then.
void askFirst(eng::Button& button, ConfirmCard* card, std::function<std::string()> question,
              std::function<void()> onYes = {});

}  // namespace bb
