#pragma once
// What a view last drew from. A view that looks at its sources every frame
// redraws only when they are no longer what it drew.

#include <optional>

namespace eng {

// `Key` is what the view's picture depends on, comparable with ==.
template <class Key>
class DrawnFrom {
public:
    // Whether `now` differs from what was drawn last (always, the first
    // time); remembers `now` as drawn.
    bool changed(const Key& now) {
        if (drawn_ && *drawn_ == now) return false;
        drawn_ = now;
        return true;
    }

private:
    std::optional<Key> drawn_;
};

}  // namespace eng
