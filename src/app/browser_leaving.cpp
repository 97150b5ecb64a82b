// Leaving the page in a browser: the tab sent to the background, closed or
// reloaded. The page (web/beigebox_page.js) calls these from the browser's
// visibilitychange, pagehide and beforeunload.

#include <emscripten.h>

#include "persistence/save_load_man.h"

// The game saves at once, as its autosave does: a phone may discard a tab
// in the background without another word.
extern "C" EMSCRIPTEN_KEEPALIVE void beigebox_leaving() {
    if (bb::SaveLoadMan* saves = bb::SaveLoadMan::ofOpenGame()) saves->saveBeforeLeaving();
}

// Whether leaving now would lose progress: the page then asks first.
extern "C" EMSCRIPTEN_KEEPALIVE int beigebox_has_unsaved_progress() {
    bb::SaveLoadMan* saves = bb::SaveLoadMan::ofOpenGame();
    return saves && saves->hasUnsavedProgress() ? 1 : 0;
}

