#pragma once
// A phone's safe area as the page reads it from the browser
// (env(safe-area-inset-*)): the strips at the screen's edges under its status
// bar, camera cut-out and home indicator, which the page's canvas covers.

namespace eng::web {

struct SafeAreaInsets {
    double top = 0, right = 0, bottom = 0, left = 0;  // CSS pixels
};

SafeAreaInsets safeAreaInsets();

}  // namespace eng::web
