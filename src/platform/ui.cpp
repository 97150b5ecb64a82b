/*
 * Works out canvas geometry and carries out what happens when a control is used. The canvas height
 * and margins are state shared by the whole file, and the rectangle functions read them at each
 * call, so a rectangle computed before a change does not follow it. The value setters store the
 * new value before they fire, so a handler that reads the control back already sees it, and
 * setting the value a control already has fires nothing.
 */
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace eng {

namespace {

// Handlers run from a copy: one may add handlers or destroy the control.
template <class... Args>
void fire(const std::vector<std::function<void(Args...)>>& handlers, std::type_identity_t<Args>... args) {
    const auto copy = handlers;
    for (const auto& fn : copy)
        if (fn) fn(args...);
}

// The first `limit` characters of a UTF-8 text, never cutting a character.
std::string limitCharacters(const std::string& text, size_t limit) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // Continuation bytes (10xxxxxx) are not counted, so a cut falls just before a character's
        // first byte. With a limit of 2, "aéb" is cut at byte 3, where "b" starts, and both bytes
        // of "é" stay.
        if (startsCharacter && chars++ == limit) return text.substr(0, i);
    }
    return text;
}

}  // namespace

namespace {
float currentCanvasHeight = kCanvasHeight;
}  // namespace

float canvasHeightFor(int w, int h) {
    if (w <= 0 || h <= 0) return kCanvasHeight;
    // A 1170 x 2532 screen gives 1080 * 2532 / 1170, rounded to 2337; a square one gives 1080,
    // raised to 1920.
    return std::clamp(std::round(kCanvasWidth * float(h) / float(w)), kShortestCanvas, kTallestCanvas);
}

float canvasHeight() { return currentCanvasHeight; }

void setCanvasHeight(float h) { currentCanvasHeight = std::clamp(h, kShortestCanvas, kTallestCanvas); }

namespace {
CanvasMargins currentMargins;
// A rectangle laid out to an edge may end a fraction of a pixel short of it.
constexpr float kEdgeSlack = 0.5f;
}  // namespace

CanvasMargins canvasMargins() { return currentMargins; }

void setCanvasMargins(CanvasMargins margins) {
    currentMargins = {std::max(0.0f, margins.top), std::max(0.0f, margins.right), std::max(0.0f, margins.bottom),
                      std::max(0.0f, margins.left)};
}

Rect drawnArea() {
    const CanvasMargins& m = currentMargins;
    return {-m.left, -m.top, kCanvasWidth + m.left + m.right, canvasHeight() + m.top + m.bottom};
}

Rect reachingTheScreenEdges(Rect r) {
    const CanvasMargins& m = currentMargins;
    float left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h;
    // The min and max only ever grow the rectangle, so one already past the margin keeps its edge.
    // With a top margin of 100, y 0 and height 200 become y -100 and height 300.
    if (left <= kEdgeSlack) left = std::min(left, -m.left);
    if (top <= kEdgeSlack) top = std::min(top, -m.top);
    if (right >= kCanvasWidth - kEdgeSlack) right = std::max(right, kCanvasWidth + m.right);
    if (bottom >= canvasHeight() - kEdgeSlack) bottom = std::max(bottom, canvasHeight() + m.bottom);
    return {left, top, right - left, bottom - top};
}

Rect RectTransform::canvasRect() const {
    Rect r = rect;
    const Object* o = gameObjectPtr();
    for (const Object* p = o ? o->parent() : nullptr; p; p = p->parent()) {
        // An ancestor without a RectTransform adds no offset, but the walk goes on above it.
        if (const auto* ui = p->getComponent<RectTransform>()) {
            r.x += ui->rect.x;
            r.y += ui->rect.y;
        }
    }
    return r;
}

void Panel::tap() {
    if (isTappable()) fire(onTap);
}

void Button::click() {
    if (!interactable) return;
    press();
    release();
    fire(onClick);
}

void Button::press() {
    if (!interactable) return;
    pressed_ = true;
    fire(onPress);
}

void Button::release() {
    if (!interactable) return;
    pressed_ = false;
    fire(onRelease);
}

float Slider::clampValue(float v) const {
    // The bounds may be given in either order; std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float c = std::clamp(v, lo, hi);
    if (wholeNumbers) c = std::round(c);
    return c;
}

void Slider::setValue(float v) {
    // NaN would pass through the clamp and differ from every value, itself included, so each call
    // would fire.
    if (std::isnan(v)) return;
    const float c = clampValue(v);
    if (c == value_) return;
    value_ = c;
    fire(onValueChanged, c);
}

void Slider::setValueWithoutNotify(float v) {
    if (std::isnan(v)) return;
    value_ = clampValue(v);
}

void Toggle::setIsOn(bool on) {
    if (on == on_) return;
    on_ = on;
    fire(onValueChanged, on);
}

void Dropdown::setValue(int index) {
    // With no options the last index counts as 0, which keeps the clamp's range valid.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    const int c = std::clamp(index, 0, last);
    if (c == value_) return;
    value_ = c;
    fire(onValueChanged, c);
}

void TextField::setText(const std::string& t) {
    const std::string limited = characterLimit == 0 ? t : limitCharacters(t, characterLimit);
    // The label is written before the check for a change, so a label that differs is put right
    // even when the text is the same.
    if (Label* label = textLabel.get()) label->text = limited;
    if (limited == text_) return;
    text_ = limited;
    fire(onValueChanged, limited);
}

void TextField::endEdit() {
    focused = false;
    // Handlers get a reference, so it must be to a copy: one of them may set the text or destroy
    // the field.
    const std::string ended = text_;
    fire(onEndEdit, ended);
}

}  // namespace eng
