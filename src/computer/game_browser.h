#pragma once
// The in-game computer's game launcher: its home page and the games, one
// shown at a time. A game has a window page and world objects (its field,
// ball and paddles), shown and hidden together.

#include "platform/object.h"

namespace bb {

class GameBrowser : public eng::Cloneable<GameBrowser> {
public:
    // Children: the games' window pages, by index from 0.
    eng::ObjectRef games;
    // Children: the games' world objects, child i belonging to game i; at
    // least as many as `games` has.
    eng::ObjectRef gamesObjs;
    eng::ObjectRef homePage;

    // Hides every game's page and world objects, then the home page.
    void closeEverything();
    void openHomePage();
    // Expects an index of one of the games.
    void openGame(int gameID);

    void remapReferences(const eng::RefRemap& r) override {
        r.remap(games);
        r.remap(gamesObjs);
        r.remap(homePage);
    }
};

}  // namespace bb
