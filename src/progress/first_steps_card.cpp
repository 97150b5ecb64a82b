/*
 * Shows the tracker's first steps as a small card with a progress header and a list that opens and
 * closes. It is rewritten when the tracker's change count moves, the list is toggled or the
 * computer panel appears or disappears. The card is hidden while that panel is open, once the
 * steps are put away, or when no next step remains.
 */
#include "progress/first_steps_card.h"

#include <string>

#include "progress/progress_tracker.h"

namespace bb {

namespace {

constexpr const char* kDone = "\u2713 ";
constexpr const char* kNext = "\u2192 ";
constexpr const char* kLater = "\u2022 ";

void setText(const eng::Ref<eng::Label>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

void FirstStepsCard::update(float) {
    if (tracker && tracker->changes() != shownChanges_) refresh();
    followComputer();
}

void FirstStepsCard::followComputer() {
    const bool computerShown = computerPanel && computerPanel->activeInHierarchy();
    // The panel's visibility is not part of the tracker's change count, so it is compared here and
    // the card refreshed only when it flips.
    if (computerShown == computerWasShown_) return;
    computerWasShown_ = computerShown;
    refresh();
}

void FirstStepsCard::toggleList() {
    open_ = !open_;
    refresh();
}

void FirstStepsCard::refresh() {
    if (!tracker) return;
    shownChanges_ = tracker->changes();
    const FirstStep* next = tracker->nextStep();
    eng::setShown(card, next && !tracker->record.stepsPutAway && !computerWasShown_);
    // With no step left the card has just been hidden, so its texts need no update.
    if (!next) return;
    const auto& steps = tracker->steps();
    setText(header, "Steps\n" + std::to_string(tracker->stepsDoneCount()) + "/" + std::to_string(steps.size()) +
                        (open_ ? " \u25B4" : " \u25BE"));
    eng::setShown(list, open_);
    for (size_t i = 0; i < lines.size(); ++i) {
        const eng::Ref<eng::Label>& line = lines[i];
        if (!line) continue;
        // Labels beyond the number of steps are hidden; steps beyond the number of labels are not
        // shown.
        eng::setShown(eng::ObjectRef(line->gameObjectPtr()), i < steps.size());
        if (i >= steps.size()) continue;
        const bool done = tracker->record.stepsDone.count(steps[i].key) > 0;
        // The next step is recognised by its address, so nextStep() has to point into the same
        // list that steps() returns. Done is tested first and wins over next.
        const char* mark = done ? kDone : (&steps[i] == next ? kNext : kLater);
        setText(line, std::string(mark) + steps[i].text);
        line->color = done ? doneText : toDoText;
        line->bold = &steps[i] == next;
    }
}

void FirstStepsCard::remapReferences(const eng::RefRemap& r) {
    r.remap(tracker);
    r.remap(card);
    r.remap(list);
    r.remap(computerPanel);
    r.remap(header);
    for (auto& line : lines) r.remap(line);
}

}  // namespace bb
