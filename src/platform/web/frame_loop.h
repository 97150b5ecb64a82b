#pragma once
// The browser's frame loop: the browser calls the frame at the display's
// rate; while the game rests it calls nothing, and a wake (an input, a due
// timer, a console command, the tab shown again) starts it again.

#include <functional>

namespace eng::web {

void runFrameLoop(void (*frame)(void* self), void* self);
void pauseFrameLoop();
void resumeFrameLoop();
// Calls resumeFrameLoop after `seconds`, unless the loop was resumed meanwhile.
void wakeAfter(double seconds);
// Called when the tab is hidden (true) or shown (false).
void onHiddenChanged(std::function<void(bool hidden)> changed);

}  // namespace eng::web
