/*
 * Passes the field's kind, text and place to the page's keyboard hook, and closes the keyboard
 * through the hook that takes no arguments. The kind crosses over as a word, "digits" or "text".
 */
#include "platform/web/page_keyboard.h"

#include <emscripten.h>

#include "platform/web/page_hooks.h"

namespace eng::web {

void openKeyboard(KeyboardKind kind, const std::string& text, Rect where) {
    const char* kindName = kind == KeyboardKind::Digits ? "digits" : "text";
    EM_ASM({ Module[UTF8ToString($0)](UTF8ToString($1), UTF8ToString($2), $3, $4, $5, $6); },
           pageHookName(PageHook::OpenKeyboard), kindName, text.c_str(), where.x, where.y, where.w, where.h);
}

void closeKeyboard() { callPageHook(PageHook::CloseKeyboard); }

}  // namespace eng::web
