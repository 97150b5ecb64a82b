#pragma once
// User-interface controls as components. A UI object has a RectTransform
// whose rectangle is in pixels of the 1080 x 2340 reference canvas, relative
// to the top-left of the nearest UI ancestor (or of the canvas).

#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/picture.h"

namespace eng {

inline constexpr float kCanvasWidth = 1080;
// The reference shape (19.5:9); a phone of another shape gets a canvas of its
// own height, from canvasHeightFor, with the same width.
inline constexpr float kCanvasHeight = 2340;
inline constexpr float kShortestCanvas = 1920;  // 16:9
inline constexpr float kTallestCanvas = 2520;   // 21:9

// The canvas height for a screen of `w` x `h` pixels: the screen's own shape
// from 16:9 to 21:9 portrait; wider or taller screens get the nearest and
// are letterboxed.
float canvasHeightFor(int w, int h);
// The height of the canvas that scenes are built for and drawn on now. Set by
// the front end before a scene is built; kCanvasHeight until then.
float canvasHeight();
void setCanvasHeight(float h);

// The screen beyond the canvas's edges that the picture still covers, in
// canvas pixels: a phone's strips under its status bar, camera cut-out and
// home indicator. The canvas is laid out inside them, so nothing a finger
// needs lies there, but a background drawn to an edge of the canvas (a bar,
// a window's backdrop) goes on to the screen's edge. Zero on a screen
// without such strips; set by the front end, like the canvas height.
struct CanvasMargins {
    float top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const CanvasMargins&) const = default;
};
CanvasMargins canvasMargins();
void setCanvasMargins(CanvasMargins margins);
// The canvas and its margins: all that is drawn of a frame.
Rect drawnArea();
// `r` stretched over the margins at each edge of the canvas it reaches.
Rect reachingTheScreenEdges(Rect r);

class RectTransform : public Cloneable<RectTransform> {
public:
    Rect rect;
    // The rectangle on the canvas: offsets summed over UI ancestors.
    Rect canvasRect() const;
};

// A card or bar behind other controls. It swallows taps so that the world
// behind a window is not tapped through it. A panel with tap handlers (the
// dimmed backdrop of a window) acts on a tap that lifts over it.
class Panel : public Cloneable<Panel> {
public:
    Color color = Color::rgb(40, 44, 52, 235);
    bool blocksTaps = true;
    bool rounded = true;
    std::vector<std::function<void()>> onTap;
    bool isTappable() const { return blocksTaps && !onTap.empty(); }
    void tap();
};

enum class Align { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Label : public Cloneable<Label> {
public:
    std::string text;
    Color color = colors::white;
    float fontSize = 40;  // canvas pixels
    Align align = Align::Left;
    VAlign valign = VAlign::Middle;
    bool wrap = true;
    bool bold = false;
};

// Handlers are called in the order they were added. A button inside a
// template copies its handlers: bind them after instantiate, or write handlers
// that capture nothing of the template.
class Button : public Cloneable<Button> {
public:
    bool interactable = true;
    void setInteractable(bool v) { interactable = v; }
    bool isInteractable() const { return interactable; }
    void addOnClick(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void addOnPress(std::function<void()> fn) { onPress.push_back(std::move(fn)); }
    void addOnRelease(std::function<void()> fn) { onRelease.push_back(std::move(fn)); }
    // A player's tap: press, release and click. Does nothing when not interactable.
    void click();
    void press();
    void release();
    bool isPressed() const { return pressed_; }

    Color color = Color::rgb(70, 110, 170);
    std::vector<std::function<void()>> onClick, onPress, onRelease;

private:
    bool pressed_ = false;
};

class Slider : public Cloneable<Slider> {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    float value() const { return value_; }
    // Clamps (and rounds for wholeNumbers); fires onValueChanged when it changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    std::vector<std::function<void(float)>> onValueChanged;
    Color fillColor = Color::rgb(90, 170, 110);

private:
    float clampValue(float v) const;
    float value_ = 0;
};

class Toggle : public Cloneable<Toggle> {
public:
    bool interactable = true;
    bool isOn() const { return on_; }
    void setIsOn(bool on);  // fires onValueChanged when it changed
    std::vector<std::function<void(bool)>> onValueChanged;

private:
    bool on_ = false;
};

class Dropdown : public Cloneable<Dropdown> {
public:
    std::vector<std::string> options;
    bool interactable = true;
    bool expanded = false;  // the list is open (drawn by the front end)
    int value() const { return value_; }
    void setValue(int index);  // clamps to the options; fires when it changed
    std::vector<std::function<void(int)>> onValueChanged;

private:
    int value_ = 0;
};

// A text field shows its text through a child Label (the "text label" the
// game's controllers refer to); setText keeps both in step.
class TextField : public Cloneable<TextField> {
public:
    // The kind of on-screen keyboard a phone opens for the field; what can be
    // typed is the same.
    enum class Keyboard { Text, Digits };
    bool interactable = true;
    Keyboard keyboard = Keyboard::Text;
    std::string placeholder;
    size_t characterLimit = 40;  // characters kept by setText; 0 keeps all
    Ref<Label> textLabel;
    bool focused = false;
    const std::string& text() const { return text_; }
    void setText(const std::string& t);  // fires onValueChanged
    // Called when typing ends (focus lost, Enter, or the console's `type`).
    void endEdit();
    std::vector<std::function<void(const std::string&)>> onValueChanged, onEndEdit;
    void remapReferences(const RefRemap& r) override { r.remap(textLabel); }

private:
    std::string text_;
};

class Image : public Cloneable<Image> {
public:
    Sprite sprite;
    Color color = colors::white;
    bool preserveAspect = true;
};

class RawImage : public Cloneable<RawImage> {
public:
    PicturePtr texture;
    Color color = colors::white;
};

}  // namespace eng
