#pragma once
// The main menu's choices, handed to the game scene. They live for the whole
// run of the app, across scene changes; only the main menu changes them.

#include <optional>
#include <string>

namespace bb {

struct MenuParams {
    int loadAction = -1;  // 0 new game, 1 load `saveName`, -1 the menu did not run
    std::optional<std::string> saveName;
    int startingYear = 2000;
    int difficulty = 2;
    int sbm = 0;
    bool im = false;
};

// The process-wide values (the menu controller's statics).
MenuParams& menuParams();

}  // namespace bb
