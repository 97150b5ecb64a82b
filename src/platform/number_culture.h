#pragma once
// How the player's culture writes numbers, for the numbers the game shows.
// The game's files never use it: they stay in JSON's own form.

#include <string>

namespace eng {

// The decimal separator of the player's culture: the locale named by LC_ALL,
// LC_NUMERIC or LANG on the desktop, the browser's language on the web; "."
// when none is named or the named one is not installed.
const std::string& decimalSeparator();

// From now on the separator of the named locale; "" is the environment's.
void useNumberCulture(const std::string& localeName);

}  // namespace eng
