#pragma once
// The front end with a window: the game drawn in a resizable portrait window
// (letterboxed, high-DPI aware, optionally fullscreen), played with mouse,
// touch and keyboard, with sound. Commands of --script FILE run between frames
// through the same console as the headless front end.

#include <functional>

#include "app/options.h"

namespace bb {

// The window's size when --size is not given: the reference canvas halved.
inline constexpr int kDefaultWindowWidth = 540;
inline constexpr int kDefaultWindowHeight = 1170;

// Boots the game with `bootGame` (see boot.h) while the video system starts,
// then runs the window until it is closed, the game quits or the script says
// `quit`; returns the process's exit status, 1 when the game cannot start or
// no window opens. A game that cannot start shows no window.
int runWindow(const AppOptions& options, const std::function<bool()>& bootGame);

}  // namespace bb
