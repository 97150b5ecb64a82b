#pragma once
// The one look that every control of both scenes shares: the palette, the
// rounded cards, the button styles, and the geometry that drawing and input
// must agree on (where a drop-down's list opens, where a slider's knob is).

#include "platform/math.h"
#include "platform/render/painter.h"
#include "platform/ui.h"

namespace eng::look {

// Cream text on dark slate cards, with one warm accent: readable in the sun
// and easy on the eyes at night.
namespace palette {
inline constexpr Rgba backdrop{22, 24, 32, 255};      // around the canvas (letterbox bars)
inline constexpr Rgba canvas{36, 40, 52, 255};        // behind everything inside the canvas
inline constexpr Rgba text{246, 240, 226, 255};
inline constexpr Rgba textDim{160, 164, 176, 255};
inline constexpr Rgba textDark{34, 34, 40, 255};
inline constexpr Rgba accent{236, 170, 64, 255};
inline constexpr Rgba fieldFill{246, 240, 226, 255};
inline constexpr Rgba fieldBorder{120, 124, 138, 255};
inline constexpr Rgba trackFill{24, 26, 34, 255};
inline constexpr Rgba switchOff{96, 100, 114, 255};
inline constexpr Rgba knob{250, 248, 242, 255};
inline constexpr Rgba shadow{0, 0, 0, 90};
inline constexpr Rgba listFill{48, 52, 66, 250};
inline constexpr Rgba listHighlight{70, 110, 170, 255};
}  // namespace palette

inline constexpr float kCornerRadius = 24;
inline constexpr float kButtonLip = 10;    // the darker edge under a raised button
inline constexpr float kPressDepth = 8;    // how far a pressed button and its labels sink
inline constexpr float kBorder = 4;
inline constexpr float kMinRow = 72;       // smallest drop-down row when the list must squeeze
inline constexpr float kMaxRow = 132;

Rgba shade(Rgba c, float factor);           // darker (< 1) or lighter (> 1), alpha kept
Rgba withAlpha(Rgba c, float alphaFactor);  // alpha multiplied
// A disabled control: half-way to grey, and dimmer.
Rgba disabled(Rgba c);
// A disabled button, whatever its colour: a flat slate plate inside a rim,
// opaque so that nothing behind it shows through, with its words in
// `disabledInk` at a contrast that still reads.
inline constexpr Rgba disabledFace{50, 54, 66, 255};
inline constexpr Rgba disabledRim{96, 100, 114, 255};
inline constexpr Rgba disabledInk{170, 172, 182, 255};

void drawPanel(Painter& p, Rect r, const Panel& panel);
// Raised with a lip when idle, sunk by kPressDepth when pressed, flat and dim
// when not interactable.
void drawButton(Painter& p, Rect r, const Button& button);
void drawSlider(Painter& p, Rect r, const Slider& slider);
void drawToggle(Painter& p, Rect r, const Toggle& toggle);
void drawDropdownField(Painter& p, Rect r, const Dropdown& dropdown);
void drawDropdownList(Painter& p, Rect control, const Dropdown& dropdown);
// The box of a text field; the text itself is its label's. When the text is
// empty the placeholder is shown in `textRect`.
void drawTextFieldBox(Painter& p, Rect r, const TextField& field, Rect textRect);
void drawCaret(Painter& p, Vec2 top, float height);

// A slider taller than wide runs bottom to top; otherwise left to right.
bool sliderIsVertical(Rect r);
// The value a pointer at `point` asks for (clamped to the range, not rounded).
float sliderValueAt(Rect r, const Slider& slider, Vec2 point);
// The switch of a toggle sits at the left of its rectangle; the caption is a
// label the scene places to its right.
Rect toggleSwitchRect(Rect r);

// The open list of a drop-down: below the control, or above it when the
// canvas has no room below, rows squeezed only when neither side has room.
Rect dropdownListRect(Rect control, size_t optionCount);
Rect dropdownOptionRect(Rect control, size_t optionCount, size_t index);
// The option under `point`, or -1.
int dropdownOptionAt(Rect control, size_t optionCount, Vec2 point);

}  // namespace eng::look
