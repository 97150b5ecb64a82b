#pragma once
// The phone's keyboard in a browser: a page has no keyboard of its own to
// open, so a text box of the page's (invisible, over the field) takes the
// keyboard while a game field has focus, and hands its text to the game.

#include <string>

#include "platform/math.h"

namespace eng::web {

enum class KeyboardKind { Text, Digits };

// `where` is the field's place on the page, in CSS pixels.
void openKeyboard(KeyboardKind kind, const std::string& text, Rect where);
void closeKeyboard();

}  // namespace eng::web
