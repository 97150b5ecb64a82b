#pragma once
// Short notes of what just happened ("Sold 2 items for 82.9"), shown one at
// a time for a moment over the top of the place and then gone. A toast that
// others wait behind makes way for them soon, so the newest result is never
// long behind the tap. A toast never asks for an OK and never takes a tap:
// what lies under it stays in reach.
//
// A toast never lies over a window's card either, its title and Close: with
// a card open, it stands above or below the card, and where the card leaves
// no room (a screen as tall as the phone) it waits until the card goes.

#include <deque>
#include <optional>
#include <string>
#include <vector>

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

    // The least room kept between a toast and a card or the canvas's edge.
    static constexpr float kGap = 16;

    eng::ObjectRef plate;
    eng::Ref<eng::Label> text;
    // Where a toast stands while no card is in its way, on the canvas.
    eng::Rect home{};
    // The canvas's rows between the bars, and its height.
    float viewTop = 0, viewBottom = 0, canvasBottom = 0;
    // The windows a toast keeps clear of: each a backdrop over the whole
    // canvas whose shown children are its card, in the order they are drawn.
    std::vector<eng::ObjectRef> windows;

    void show(const std::string& note);
    // The toast on screen, empty when none is.
    std::string current() const;
    // Keeps the toast on screen beside the card that opened or closed.
    void update(float dt) override;

    // Where a toast stands beside `card`: at home when clear of it, else
    // above or below it between the bars, else above or below it anywhere on
    // the canvas; none when the card leaves no room.
    std::optional<eng::Rect> placeBeside(eng::Rect card) const;
    // Where a toast stands now, beside the card of the topmost window shown.
    std::optional<eng::Rect> place() const;

    void remapReferences(const eng::RefRemap& r) override {
        r.remap(plate);
        r.remap(text);
        for (auto& w : windows) r.remap(w);
    }

private:
    void showNext();
    // Moves the plate to `at`.
    void standAt(eng::Rect at);
    // The toast on screen goes back to the head of the line, to be shown
    // whole once there is room for it.
    void holdBack();
    // Ends the toast on screen once it has stood its least time.
    void makeWay();
    // A timed wait, so that a window at rest still wakes to take a toast away.
    eng::Routine hideAfter(uint64_t shownAs, double seconds);
    std::deque<std::string> waiting_;
    bool showing_ = false;
    // Toasts wait for a card that leaves them no room.
    bool held_ = false;
    double shownAt_ = 0;
    // Counts the toasts shown: a wait ends only the toast it was started for.
    uint64_t shownCount_ = 0;
};

}  // namespace bb
