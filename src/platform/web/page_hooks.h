#pragma once
// The contract between the game and the page it runs in (web/index.html and
// web/beigebox_page.js), from the game's side: the functions the page gives
// the game on its Module object, every one listed here. The other way, the
// page calls the game through the functions the web build exports
// (cmake/web.cmake), behind window.beigebox.

#include <string>

namespace eng::web {

enum class PageHook {
    Ready,          // the menu's first picture is up: window.beigebox.ready resolves
    StoreChange,    // (name) a file of the data folder changed: the page stores it
    StoredOutcome,  // (name) -> 1 stored, 0 failed, -1 on its way, 2 nothing asked
    OfferFile,      // (name, bytes) a file for the player: a download or the share sheet
    PickFile,       // the file picker; the page answers with beigebox_file_picked
    SavesKept,      // () -> 1 the browser keeps the saves, 0 it may clear them, -1 not known yet
    OpenKeyboard,   // (kind, text, x, y, w, h) a text field has focus: the page's text box takes the phone's keyboard
    CloseKeyboard,  // no text field has focus: the page's text box lets the keyboard go
    FetchFullerFont,  // () a text needs the whole fonts: the page fetches them (fuller_font.h)
    SafeArea,         // () -> [top, right, bottom, left] the screen's safe-area insets in CSS pixels
};

// The name of the hook on the page's Module object.
const char* pageHookName(PageHook hook);

// The first hook of the list the page does not give, or "" when it gives them all.
std::string missingPageHook();

// Stops the game with `why`: the page tells the player and window.beigebox.ready fails.
[[noreturn]] void stopTheGame(const std::string& why);

void callPageHook(PageHook hook);

}  // namespace eng::web
