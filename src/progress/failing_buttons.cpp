/*
 * Recolours watched buttons according to a test run for each of them on every update, without
 * disabling them or touching their handlers.
 */
#include "progress/failing_buttons.h"

namespace bb {

void FailingButtons::watch(eng::Button* button, std::function<bool()> fails) {
    if (!button) return;
    eng::Object* text = button->gameObject().findChild("Text");
    eng::Label* caption = text ? text->getComponent<eng::Label>() : nullptr;
    // The present colours are what update restores later, so watch a button before anything has
    // dimmed it. Without a caption the stored words colour is never used.
    entries.push_back({button, caption, std::move(fails), button->color, caption ? caption->color : failingWords});
}

void FailingButtons::update(float) {
    for (Entry& e : entries) {
        // Buttons out of sight are skipped, so their tests don't run and their colours catch up on
        // the first update after they appear.
        if (!e.button || !e.button->gameObject().activeInHierarchy()) continue;
        const bool failing = e.fails && e.fails();
        e.button->color = failing ? failingFace : e.face;
        if (e.caption) e.caption->color = failing ? failingWords : e.words;
    }
}

void FailingButtons::remapReferences(const eng::RefRemap& r) {
    for (Entry& e : entries) {
        r.remap(e.button);
        r.remap(e.caption);
    }
}

}  // namespace bb
