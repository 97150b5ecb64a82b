#pragma once
// Whether the game may start threads of its own. A page served by a plain
// static host cannot have them: the browser gives threads only to a page
// isolated by headers such a host does not send. There the work a thread
// would do (the synthesis of the sounds, the writes of the data folder) is
// done on the game's thread, in the same order, with the same outcome.

namespace eng {

#ifdef __EMSCRIPTEN__
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace eng
