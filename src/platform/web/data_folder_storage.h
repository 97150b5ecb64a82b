#pragma once
// The data folder of the web build lives in the browser's storage: the page
// reads it in before the game starts and writes it back after each change.

namespace eng::web {

// Writes the data folder through to the browser's storage. The page tells
// the player itself when that fails, in whichever scene the game is.
void persistDataFolder();

}  // namespace eng::web
