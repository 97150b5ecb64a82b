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
inline constexpr eng::Color card = eng::Color::rgb(34, 38, 48, 240);
inline constexpr eng::Color bar = eng::Color::rgb(24, 26, 32, 250);
inline constexpr eng::Color button = eng::Color::rgb(66, 104, 160);
inline constexpr eng::Color accent = eng::Color::rgb(222, 170, 60);
inline constexpr eng::Color danger = eng::Color::rgb(176, 64, 56);
inline constexpr eng::Color good = eng::Color::rgb(70, 150, 90);
inline constexpr eng::Color text = eng::Color::rgb(238, 236, 228);
inline constexpr eng::Color dimText = eng::Color::rgb(170, 172, 180);
}  // namespace palette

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

// A world object with a sprite, at a local position in world units.
eng::Object* worldSprite(eng::Object* parent, const std::string& name, eng::Vec3 position, eng::PicturePtr picture,
                         int pixelScale = 1, eng::Color color = eng::colors::white);
eng::Object* worldObject(eng::Object* parent, const std::string& name, eng::Vec3 position = {});

}  // namespace bb::kit
