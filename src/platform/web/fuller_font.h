#pragma once
// The page's fonts are cut down to the characters most texts need; the whole
// fonts come from the page only when a text needs more (web/beigebox_page.js).

#include <functional>
#include <string>

namespace eng::web {

// Asks the page for the whole fonts. Once it has put them into the game's
// files it calls beigebox_fuller_font_placed, and `placed` gets the path of
// the regular face (the bold one beside it).
void askForFullerFont(std::function<void(const std::string& regularPath)> placed);

}  // namespace eng::web
