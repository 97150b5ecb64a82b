#pragma once
// Small builders for scene content: every scene is made of these, so the
// look stays one and names follow the house rules.

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/picture.h"
#include "platform/ui.h"

namespace bb::kit {

// The shared palette of the controls.
namespace palette {
inline constexpr eng::Color card = eng::Color::rgb(34, 38, 48);
// Over the screen behind an open window: dark enough that the window is
// plainly what the game asks about.
inline constexpr eng::Color backdrop = eng::Color::rgb(8, 10, 14, 190);
inline constexpr eng::Color close = eng::Color::rgb(84, 90, 108);
inline constexpr eng::Color bar = eng::Color::rgb(24, 26, 32, 250);
inline constexpr eng::Color button = eng::Color::rgb(66, 104, 160);
inline constexpr eng::Color accent = eng::Color::rgb(222, 170, 60);
inline constexpr eng::Color danger = eng::Color::rgb(176, 64, 56);
inline constexpr eng::Color good = eng::Color::rgb(40, 112, 60);
inline constexpr eng::Color text = eng::Color::rgb(238, 236, 228);
inline constexpr eng::Color dimText = eng::Color::rgb(170, 172, 180);
inline constexpr eng::Color darkText = eng::Color::rgb(28, 30, 38);
// The face of a button whose tap can only be refused now: flat and dark, for dimText words.
inline constexpr eng::Color failing = eng::Color::rgb(60, 64, 78);
}  // namespace palette

// Relative luminance and the contrast ratio of two colours (1 to 21), as the
// readability guidelines for text define them; alpha is ignored.
float luminance(eng::Color c);
float contrast(eng::Color a, eng::Color b);
// The palette's text colour that reads best on `face`.
eng::Color textOn(eng::Color face);

// A UI object with a rectangle relative to its UI parent.
eng::Object* uiObject(eng::Object* parent, const std::string& name, eng::Rect rect);
// A container with no look of its own that lets taps through.
eng::Object* group(eng::Object* parent, const std::string& name, eng::Rect rect);
eng::Panel* panel(eng::Object* parent, const std::string& name, eng::Rect rect,
                  eng::Color color = palette::card);
eng::Label* label(eng::Object* parent, const std::string& name, eng::Rect rect, const std::string& text,
                  float fontSize = 40, eng::Align align = eng::Align::Left);
// A button with its caption as a child label named "Text".
eng::Button* button(eng::Object* parent, const std::string& name, eng::Rect rect, const std::string& caption,
                    std::function<void()> onClick = {}, eng::Color color = palette::button);
// The same, handing back the caption too, for a builder that changes it later.
struct CaptionedButton {
    eng::Button* button;
    eng::Label* caption;
};
CaptionedButton captionedButton(eng::Object* parent, const std::string& name, eng::Rect rect,
                                const std::string& caption, std::function<void()> onClick = {},
                                eng::Color color = palette::button);
eng::Slider* slider(eng::Object* parent, const std::string& name, eng::Rect rect, float minValue,
                    float maxValue, float value);
eng::Toggle* toggle(eng::Object* parent, const std::string& name, eng::Rect rect, const std::string& caption,
                    bool on);
eng::Dropdown* dropdown(eng::Object* parent, const std::string& name, eng::Rect rect,
                        std::vector<std::string> options);
// A text field with its text label as the child "Text".
eng::TextField* textField(eng::Object* parent, const std::string& name, eng::Rect rect,
                          const std::string& placeholder);
eng::Image* image(eng::Object* parent, const std::string& name, eng::Rect rect, eng::Sprite sprite = {});

// ---- windows ----

// Every window has its title at the top left and its close control at the
// top right of its card, the same size and colour everywhere.
inline constexpr float kCardInset = 40;
inline constexpr float kTitleTop = 30;
inline constexpr float kTitleHeight = 120;
inline constexpr eng::Rect closeRect(float cardWidth) { return {cardWidth - kCardInset - 200, 24, 200, 130}; }

struct Window {
    eng::Object* shown;  // the backdrop, shown and hidden as a whole
    eng::Object* card;   // the opaque card the window's controls sit on
};

// A dimmed backdrop over the whole canvas that takes every tap, hidden; a
// window's card and pages are its children.
eng::Object* backdrop(eng::Object* parent, const std::string& name);
// An opaque card over a dimmed backdrop that covers the whole canvas and
// takes every tap outside the card. `card` is in canvas pixels; the window
// starts hidden. A title, when given, is the card's first label "Title".
Window window(eng::Object* parent, const std::string& name, eng::Rect card, const std::string& title = {});
// The window's close control at the top right of its card. With
// `backdropCloses` a tap beside the card does the same, for windows where
// closing loses nothing.
eng::Button* closeButton(const Window& w, const std::string& name, std::function<void()> onClose,
                         bool backdropCloses = true, const std::string& caption = "Close");
// A message: a small card with a title, the text, and an OK that closes it.
// The text label is named `textName`, the OK `okName`.
struct Message {
    Window window;
    eng::Label* text;
    eng::Button* ok;
};
Message message(eng::Object* parent, const std::string& name, const std::string& title, const std::string& textName,
                const std::string& okName, eng::Color accent);
// A rectangle of `w` x `h` canvas pixels in the middle of the canvas.
eng::Rect centred(float w, float h);

// A world object with a sprite, at a local position in world units.
eng::Object* worldSprite(eng::Object* parent, const std::string& name, eng::Vec3 position, eng::PicturePtr picture,
                         int pixelScale = 1, eng::Color color = eng::colors::white);
eng::Object* worldObject(eng::Object* parent, const std::string& name, eng::Vec3 position = {});

}  // namespace bb::kit
