/*
 * Shows one page of the game launcher at a time by hiding everything before showing the one asked
 * for.
 */
#include "computer/game_browser.h"

namespace bb {

namespace {

void setChildShown(const eng::ObjectRef& parent, size_t i, bool shown) {
    if (!parent) return;
    if (eng::Object* o = parent->child(i)) o->setActive(shown);
}

}  // namespace

void GameBrowser::closeEverything() {
    // Counted from the window pages, so world objects beyond that count are not hidden.
    const size_t count = games ? games->childCount() : 0;
    for (size_t i = 0; i < count; ++i) {
        setChildShown(games, i, false);
        setChildShown(gamesObjs, i, false);
    }
    if (homePage) homePage->setActive(false);
}

void GameBrowser::openHomePage() {
    closeEverything();
    if (homePage) homePage->setActive(true);
}

void GameBrowser::openGame(int gameID) {
    closeEverything();
    // Tested before the cast, which would turn -1 into a huge index.
    if (gameID < 0) return;
    setChildShown(games, static_cast<size_t>(gameID), true);
    setChildShown(gamesObjs, static_cast<size_t>(gameID), true);
}

}  // namespace bb
