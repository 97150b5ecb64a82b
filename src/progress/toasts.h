#pragma once
// Short notes of what just happened ("Sold 2 items for 82.9"), shown one at
// a time for a moment over the top of the place and then gone. A toast that
// others wait behind makes way for them soon, so the newest result is never
// long behind the tap. A toast never asks for an OK and never takes a tap:
// what lies under it stays in reach.

#include <deque>
#include <string>

#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace bb {

class Toasts : public eng::Cloneable<Toasts> {
public:
    // Seconds of game time a toast stays, and the least it stays while others wait.
    static constexpr float kShownSeconds = 2.5f;
    static constexpr float kLeastSeconds = 1.0f;
    // Toasts waiting beyond this many are dropped, the oldest first: a burst
    // of results is not told for half a minute.
    static constexpr size_t kMostWaiting = 6;

    eng::ObjectRef plate;
    eng::Ref<eng::Label> text;

    void show(const std::string& note);
    // The toast on screen, empty when none is.
    std::string current() const;

    void remapReferences(const eng::RefRemap& r) override {
        r.remap(plate);
        r.remap(text);
    }

private:
    void showNext();
    // Ends the toast on screen once it has stood its least time.
    void makeWay();
    // A timed wait, so that a window at rest still wakes to take a toast away.
    eng::Routine hideAfter(uint64_t shownAs, double seconds);
    std::deque<std::string> waiting_;
    bool showing_ = false;
    double shownAt_ = 0;
    // Counts the toasts shown: a wait ends only the toast it was started for.
    uint64_t shownCount_ = 0;
};

}  // namespace bb
