#pragma once
// Process set-up shared by the window and the headless console.

#include <iosfwd>

#include "app/options.h"

namespace bb {

// Data folder, random seed, part catalogue and scenes, in that order. When the
// game cannot start (an unreadable or faulty catalogue, a data folder that
// cannot be made) it prints why to `err` and returns false.
bool bootGame(const AppOptions& options, std::ostream& err);

// Only the data folder, for the runs that touch the saves and nothing else
// (--backup, --restore); false, and why printed to `err`, when it cannot be made.
bool bootDataFolder(const AppOptions& options, std::ostream& err);

// Opens the main menu. A front end calls it once its screen and sound are set,
// because the scenes read both while they start.
void openMainMenu();

// Makes what the game scene needs and the menu does not (the catalogue with
// its pictures, the culture's numbers, the places' pictures), so that a game
// opens without them.
// A front end calls it while the menu waits for the player; the game scene
// makes whatever was not made yet itself.
void prepareTheGameScene();

// Closes the scene and the data folder once a game run has ended, and with
// them the game's holds on the folder's files, so that the next game finds
// them free. Not in a browser tab, where the page lives on after main().
void closeGame();

}  // namespace bb
