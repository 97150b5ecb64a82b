/*
 * Draws panels, buttons, sliders, toggles, drop-downs and text fields from plain and rounded
 * rectangles, back to front: shadow or rim first, then the face, then marks and text. Slider
 * values, the toggle's switch and drop-down rows are placed by functions that input can call too,
 * so what is drawn and what is hit agree. Nothing is kept between calls: a control's look follows
 * from its rectangle and its present state.
 */
#include "platform/render/control_look.h"

#include <algorithm>
#include <cmath>

namespace eng::look {

namespace {

uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// A negative `by` grows the rectangle instead, which drawSlider uses for a gauge's rim.
Rect inset(Rect r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

// Never more than half the shorter side, so the corners of a small rectangle cannot overlap.
float radiusFor(Rect r) { return std::min({kCornerRadius, r.w / 2, r.h / 2}); }

// A downward chevron drawn as stacked rows, crisp at any scale.
void drawChevron(Painter& p, Vec2 centre, float width, Rgba color) {
    const int rows = 5;
    // The rows add up to half the width in height, centred on `centre`. A width of 48 gives five
    // rows 4.8 high, 48, 38.4, 28.8, 19.2 and 9.6 wide.
    float rowH = width / 2 / rows;
    for (int i = 0; i < rows; ++i) {
        float w = width * float(rows - i) / rows;
        p.fillRect({centre.x - w / 2, centre.y - width / 4 + i * rowH, w, rowH}, color);
    }
}

// A tick made of two strokes of squares, so "on" never relies on colour.
void drawTick(Painter& p, Rect box, Rgba color) {
    // The box is an 8 by 8 grid. The squares are 1.4 cells wide but step by one, so neighbours
    // overlap and each stroke has no gaps; both strokes have a square in column 3.
    float u = box.w / 8;
    for (int i = 0; i < 3; ++i) p.fillRect({box.x + u * (1 + i), box.y + u * (4 + i), u * 1.4f, u * 1.4f}, color);
    for (int i = 0; i < 4; ++i) p.fillRect({box.x + u * (3 + i), box.y + u * (5 - i), u * 1.4f, u * 1.4f}, color);
}

Rgba dropdownFieldFill(bool interactable) {
    Rgba base{30, 33, 44, 255};
    return interactable ? base : disabled(base);
}

// An index past the end, as with an empty list of options, gives empty text instead of reading
// outside the vector.
std::string optionText(const Dropdown& d, size_t i) { return i < d.options.size() ? d.options[i] : std::string(); }

float rowHeight(Rect control) { return std::clamp(control.h, kMinRow, kMaxRow); }

}  // namespace

Rgba shade(Rgba c, float f) { return {channel(c.r * f), channel(c.g * f), channel(c.b * f), c.a}; }

Rgba withAlpha(Rgba c, float f) { return {c.r, c.g, c.b, channel(c.a * f)}; }

// Averages each channel with the grey of all three, then takes 70%, and keeps three quarters of
// the alpha. The accent {236, 170, 64, 255} has grey 156.7 and becomes {137, 114, 77, 191}, so an
// opaque colour turns translucent.
Rgba disabled(Rgba c) {
    float grey = (c.r + c.g + c.b) / 3.0f;
    auto mix = [grey](uint8_t v) { return channel((v + grey) / 2 * 0.7f); };
    return {mix(c.r), mix(c.g), mix(c.b), channel(c.a * 0.75f)};
}

void drawPanel(Painter& p, Rect r, const Panel& panel) {
    Rgba fill = toRgba(panel.color);
    // A fully transparent panel draws nothing at all, not even its shadow.
    if (fill.a == 0) return;
    if (!panel.rounded) {
        p.fillRect(r, fill);
        return;
    }
    float radius = radiusFor(r);
    // The shadow fades with the panel: at a fill alpha of 128 its own alpha of 90 drops to 45.
    p.fillRoundedRect({r.x, r.y + 6, r.w, r.h}, radius, withAlpha(palette::shadow, fill.a / 255.0f));
    p.fillRoundedRect(r, radius, fill);
}

void drawButton(Painter& p, Rect r, const Button& button) {
    Rgba face = toRgba(button.color);
    float radius = radiusFor(r);
    if (!button.isInteractable()) {
        p.fillRoundedRect(r, radius, disabledRim);
        p.fillRoundedRect(inset(r, kBorder), std::max(0.0f, radius - kBorder), disabledFace);
        return;
    }
    if (button.isPressed()) {
        // The top edge moves down while the bottom edge stays put, so the pressed button covers
        // the lip's place and never leaves its rectangle.
        Rect sunk{r.x, r.y + kPressDepth, r.w, r.h - kPressDepth};
        p.fillRoundedRect(sunk, std::min(radius, sunk.h / 2), shade(face, 0.85f));
        return;
    }
    Rect top{r.x, r.y, r.w, r.h - kButtonLip};
    // The darker shape fills the whole rectangle and the face stops kButtonLip short of the
    // bottom, which leaves the lip showing; the order of these two fills matters.
    p.fillRoundedRect(r, radius, shade(face, 0.6f));
    p.fillRoundedRect(top, std::min(radius, top.h / 2), face);
    // A thin highlight along the top edge reads as light from above.
    p.fillRect({r.x + radius, r.y + 4, r.w - 2 * radius, 4}, withAlpha(shade(face, 1.35f), 0.8f));
}

bool sliderIsVertical(Rect r) { return r.h > r.w; }

float sliderValueAt(Rect r, const Slider& s, Vec2 point) {
    // Canvas y grows downwards, so a vertical slider measures up from its bottom edge. The floor
    // of 1 avoids dividing by zero. On a 0 to 10 slider at x = 100 and 200 wide, a point at x =
    // 150 gives t = 0.25 and the value 2.5.
    float t = sliderIsVertical(r) ? (r.y + r.h - point.y) / std::max(1.0f, r.h)
                                  : (point.x - r.x) / std::max(1.0f, r.w);
    t = std::clamp(t, 0.0f, 1.0f);
    return s.minValue + t * (s.maxValue - s.minValue);
}

void drawSlider(Painter& p, Rect r, const Slider& s) {
    bool vertical = sliderIsVertical(r);
    float span = s.maxValue - s.minValue;
    // An empty range would divide by zero, so it is drawn as an empty track.
    float t = span != 0 ? std::clamp((s.value() - s.minValue) / span, 0.0f, 1.0f) : 0;
    float thickness = std::min(vertical ? r.w : r.h, 36.0f);
    Rect track = vertical ? Rect{r.x + (r.w - thickness) / 2, r.y, thickness, r.h}
                          : Rect{r.x, r.y + (r.h - thickness) / 2, r.w, thickness};
    Rgba fillColor = toRgba(s.fillColor);
    // A gauge with no visible fill colour of its own falls back to the dim text colour.
    if (!s.interactable) fillColor = s.fillColor.a > 0 ? fillColor : palette::textDim;
    // A gauge sits on the bars, as dark as its tube: a rim shows how far
    // its fill could reach.
    if (!s.interactable) p.fillRoundedRect(inset(track, -kBorder), thickness / 2 + kBorder, palette::fieldBorder);
    p.fillRoundedRect(track, thickness / 2, palette::trackFill);
    Rect fill = vertical ? Rect{track.x, track.y + track.h * (1 - t), track.w, track.h * t}
                         : Rect{track.x, track.y, track.w * t, track.h};
    // A nearly empty fill is shorter than the track is thick, so its radius is also held to half
    // its own shorter side.
    if (fill.w > 0 && fill.h > 0) p.fillRoundedRect(fill, std::min(thickness / 2, std::min(fill.w, fill.h) / 2), fillColor);
    if (!s.interactable) return;  // a gauge (the thermometer) has no knob to grab
    float knob = std::min(vertical ? r.w : r.h, 84.0f);
    // The knob's centre sits on the end of the fill, measured along the full length of `r` just as
    // sliderValueAt measures it; change both together or the knob will drift from the pointer.
    Vec2 c = vertical ? Vec2{r.x + r.w / 2, track.y + track.h * (1 - t)} : Vec2{track.x + track.w * t, r.y + r.h / 2};
    Rect k{c.x - knob / 2, c.y - knob / 2, knob, knob};
    p.fillRoundedRect({k.x, k.y + 5, k.w, k.h}, knob / 2, palette::shadow);
    p.fillRoundedRect(k, knob / 2, palette::knob);
    // Insetting by 0.3 of the knob leaves a square 0.4 wide, and a radius of 0.2 makes it a round
    // dot.
    p.fillRoundedRect(inset(k, knob * 0.3f), knob * 0.2f, fillColor);
}

Rect toggleSwitchRect(Rect r) {
    float h = std::min(r.h, 84.0f);
    return {r.x, r.y + (r.h - h) / 2, std::min(r.w, h * 1.8f), h};
}

void drawToggle(Painter& p, Rect r, const Toggle& t) {
    Rect sw = toggleSwitchRect(r);
    Rgba track = t.isOn() ? palette::accent : palette::switchOff;
    if (!t.interactable) track = disabled(track);
    p.fillRoundedRect(sw, sw.h / 2, track);
    // Leaves a margin of 6 around the knob, at whichever end it rests.
    float knob = sw.h - 12;
    float x = t.isOn() ? sw.x + sw.w - knob - 6 : sw.x + 6;
    Rect k{x, sw.y + 6, knob, knob};
    p.fillRoundedRect(k, knob / 2, t.interactable ? palette::knob : disabled(palette::knob));
    if (t.isOn()) drawTick(p, inset(k, knob * 0.12f), shade(palette::accent, 0.7f));
}

void drawDropdownField(Painter& p, Rect r, const Dropdown& d) {
    float radius = radiusFor(r);
    p.fillRoundedRect(r, radius, d.expanded ? palette::accent : palette::fieldBorder);
    p.fillRoundedRect(inset(r, kBorder), std::max(0.0f, radius - kBorder), dropdownFieldFill(d.interactable));
    float chevron = std::min(48.0f, r.h * 0.4f);
    // 32 of padding on both sides plus the chevron: in a field 400 wide and 100 high the text runs
    // from 32 to 328 and the chevron from 328 to 368.
    Rect text{r.x + 32, r.y, r.w - 64 - chevron, r.h};
    TextStyle style;
    style.size = std::min(40.0f, r.h * 0.5f);
    style.color = d.interactable ? palette::text : palette::textDim;
    style.wrap = false;
    p.drawText(optionText(d, size_t(std::max(0, d.value()))), text, style);
    drawChevron(p, {r.x + r.w - 32 - chevron / 2, r.y + r.h / 2}, chevron, style.color);
}

Rect dropdownListRect(Rect control, size_t count) {
    float row = rowHeight(control);
    float h = row * float(count);
    // Rows are squeezed only when the whole list is taller than the canvas, and never below
    // kMinRow. On a canvas 1080 high, 12 rows of 100 become rows of 90.
    if (h > canvasHeight()) h = std::max(kMinRow, canvasHeight() / std::max<size_t>(1, count)) * float(count);
    float below = control.y + control.h;
    float y = below;
    // When the list fits neither below nor above, it is pushed up from the canvas bottom and may
    // cover the control; one still taller than the canvas starts at the top.
    if (below + h > canvasHeight()) y = control.y - h >= 0 ? control.y - h : std::max(0.0f, canvasHeight() - h);
    return {control.x, y, control.w, h};
}

Rect dropdownOptionRect(Rect control, size_t count, size_t index) {
    Rect list = dropdownListRect(control, count);
    // Divides the list's final height, so squeezed rows are followed here without repeating that
    // rule.
    float row = count ? list.h / float(count) : 0;
    return {list.x, list.y + row * float(index), list.w, row};
}

int dropdownOptionAt(Rect control, size_t count, Vec2 point) {
    // Tests the same rectangles that drawDropdownList draws; the first row containing the point
    // wins, and an empty list gives -1.
    for (size_t i = 0; i < count; ++i)
        if (dropdownOptionRect(control, count, i).contains(point)) return int(i);
    return -1;
}

void drawDropdownList(Painter& p, Rect control, const Dropdown& d) {
    size_t n = d.options.size();
    if (n == 0) return;
    Rect list = dropdownListRect(control, n);
    p.fillRoundedRect({list.x, list.y + 10, list.w, list.h}, kCornerRadius, palette::shadow);
    p.fillRoundedRect(list, kCornerRadius, palette::listFill);
    for (size_t i = 0; i < n; ++i) {
        Rect row = dropdownOptionRect(control, n, i);
        bool selected = int(i) == d.value();
        if (selected) p.fillRoundedRect(inset(row, 6), kCornerRadius - 6, palette::listHighlight);
        if (i > 0) p.fillRect({row.x + 24, row.y, row.w - 48, 2}, palette::fieldBorder);
        TextStyle style;
        style.size = std::min(40.0f, row.h * 0.5f);
        style.color = palette::text;
        style.wrap = false;
        style.bold = selected;
        // The extra 40 keeps the text clear of the tick, which is drawn in that space on the
        // selected row.
        Rect text{row.x + 32, row.y, row.w - 64 - 40, row.h};
        p.drawText(d.options[i], text, style);
        if (selected) drawTick(p, {row.x + row.w - 32 - 40, row.y + (row.h - 40) / 2, 40, 40}, palette::text);
    }
}

void drawTextFieldBox(Painter& p, Rect r, const TextField& f, Rect textRect) {
    float radius = std::min(radiusFor(r), 16.0f);
    Rgba border = f.focused ? palette::accent : palette::fieldBorder;
    p.fillRoundedRect(r, radius, f.interactable ? border : disabled(border));
    Rgba fill = dropdownFieldFill(f.interactable);
    p.fillRoundedRect(inset(r, kBorder), std::max(0.0f, radius - kBorder), fill);
    // The placeholder depends on the text alone, so a focused field shows it until something is
    // typed.
    if (f.text().empty() && !f.placeholder.empty()) {
        TextStyle style;
        style.size = std::min(40.0f, textRect.h * 0.6f);
        style.color = palette::textDim;
        style.wrap = false;
        p.drawText(f.placeholder, textRect, style);
    }
}

void drawCaret(Painter& p, Vec2 top, float height) { p.fillRect({top.x, top.y, 4, height}, palette::accent); }

}  // namespace eng::look
