#pragma once
// The first game's list of steps: a small button at the top right of the
// place with the count of steps done, opened into the whole list, the next
// step marked, on a tap. It takes no tap but its own button's, and goes once
// every step is done.

#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace bb {

class ProgressTracker;

class FirstStepsCard : public eng::Cloneable<FirstStepsCard> {
public:
    eng::Ref<ProgressTracker> tracker;
    // The whole card, the open list, and the computer's desktop (the card
    // steps aside while the desktop fills the screen).
    eng::ObjectRef card, list, computerPanel;
    eng::Ref<eng::Label> header;
    std::vector<eng::Ref<eng::Label>> lines;
    // Set in the scene: the words of a step done and of one still to do.
    eng::Color doneText, toDoText;

    void update(float dt) override;
    // Steps aside while the computer's desktop is shown, back when it goes;
    // called by the desktop as it is shown or hidden, and at every frame for
    // the room hidden under it.
    void followComputer();
    // The card's button: opens or closes the list.
    void toggleList();
    bool listOpen() const { return open_; }

    void remapReferences(const eng::RefRemap& r) override;

private:
    void refresh();
    bool open_ = false;
    uint64_t shownChanges_ = ~uint64_t(0);
    bool computerWasShown_ = false;
};

}  // namespace bb
