/*
 * Paints one frame of a scene through a Painter by walking the object tree twice. The first walk
 * draws sprites and labels on objects without a RectTransform, and the second draws controls on
 * objects that have one. The second walk carries a pressed button's sink and a disabled button's
 * dimming down to the children, and notes open lists and focused fields so that they can be drawn
 * after everything else. The helpers for label style, sprite rectangle and caret position keep
 * nothing between calls, so a frame depends on the scene, camera, options and painter passed in.
 */
#include "platform/render/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/control_look.h"
#include "platform/ui.h"

namespace eng {

namespace {

constexpr float kDisabledContentAlpha = 0.55f;
constexpr float kCaretInset = 2;

// Used for images only; label text on a disabled button takes a fixed ink in labelStyle instead.
Rgba dimmed(Rgba c, bool dim) { return dim ? look::withAlpha(c, kDisabledContentAlpha) : c; }

// Sums the local angles up to the root: a child at 30 degrees under a parent at 15 gives 45, which
// drawSprites passes on as -45.
float worldRotation(const Object& o) {
    float degrees = 0;
    for (const Object* at = &o; at; at = at->parent()) degrees += at->localRotation();
    return degrees;
}

// A label on a world object (a price tag's price) is one line centred on the
// object's position.
void drawWorldLabel(const Object& o, const Label& label, const Camera& camera, Painter& p) {
    if (label.text.empty()) return;
    TextStyle style = labelStyle(label, false);
    style.wrap = false;
    style.align = Align::Center;
    style.valign = VAlign::Middle;
    // The spare two pixels leave one on each side of the centred line, because drawText clips to
    // this rectangle.
    float w = p.measureText(label.text, style.size, style.bold) + 2;
    float h = p.lineHeight(style.size, style.bold);
    Vec2 c = camera.worldToCanvas(o.worldPosition());
    p.drawText(label.text, {c.x - w / 2, c.y - h / 2, w, h}, style);
}

// A parent is drawn before its children, so they cover it. An inactive object hides its whole
// subtree.
void drawSprites(const Object& o, const Camera& camera, Painter& p) {
    if (!o.activeSelf()) return;
    // Objects with a RectTransform are left to the UI walk, but their children are still visited,
    // since a world object may sit below one.
    if (!o.getComponent<RectTransform>()) {
        if (auto* sr = o.getComponent<SpriteRenderer>(); sr && sr->sprite.picture) {
            Vec2 scale = o.worldScale();
            Rect dest = spriteCanvasRect(o, *sr, camera);
            // World angles turn counter-clockwise with y up; the canvas has y down.
            p.drawPicture(sr->sprite.picture, dest, toRgba(sr->color), -worldRotation(o), scale.x < 0,
                          scale.y < 0);
        }
        if (auto* label = o.getComponent<Label>()) drawWorldLabel(o, *label, camera, p);
    }
    for (const auto& child : o.children()) drawSprites(*child, camera, p);
}

Rect fitPreservingAspect(Rect r, const Picture& pic) {
    // An empty picture would divide by zero below.
    if (pic.width() <= 0 || pic.height() <= 0) return r;
    // The smaller ratio fits both sides: a 50 x 50 picture in a 200 x 100 rectangle gets min(4, 2)
    // = 2, so it is drawn 100 x 100 and starts 50 pixels in from the left.
    float s = std::min(r.w / float(pic.width()), r.h / float(pic.height()));
    float w = pic.width() * s, h = pic.height() * s;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// Lives for one frame. The lists hold plain pointers into the scene, so the scene must not change
// between walk() and drawFloating().
struct UiWalk {
    Painter& p;
    const DrawOptions& options;
    std::vector<std::pair<const Dropdown*, Rect>> openLists;
    std::vector<const TextField*> focusedFields;

    void drawImage(Rect r, const Image& image, bool dim) {
        Rgba tint = dimmed(toRgba(image.color), dim);
        if (!image.sprite.picture) {
            p.fillRect(r, tint);
            return;
        }
        Rect dest = image.preserveAspect ? fitPreservingAspect(r, *image.sprite.picture) : r;
        p.drawPicture(image.sprite.picture, dest, tint);
    }

    void drawRawImage(Rect r, const RawImage& image, bool dim) {
        Rgba tint = dimmed(toRgba(image.color), dim);
        if (image.texture)
            p.drawPicture(image.texture, r, tint);
        else
            p.fillRect(r, tint);
    }

    // The order of these checks is the stacking order on one object: the panel lies lowest and the
    // label on top.
    void drawControls(const Object& o, Rect r, bool dim) {
        // A background laid out to the canvas's edge goes on under a phone's status bar and home indicator.
        if (auto* panel = o.getComponent<Panel>()) look::drawPanel(p, reachingTheScreenEdges(r), *panel);
        if (auto* button = o.getComponent<Button>()) look::drawButton(p, r, *button);
        if (auto* image = o.getComponent<Image>()) drawImage(r, *image, dim);
        if (auto* raw = o.getComponent<RawImage>()) drawRawImage(r, *raw, dim);
        if (auto* slider = o.getComponent<Slider>()) look::drawSlider(p, r, *slider);
        if (auto* toggle = o.getComponent<Toggle>()) look::drawToggle(p, r, *toggle);
        if (auto* dropdown = o.getComponent<Dropdown>()) {
            look::drawDropdownField(p, r, *dropdown);
            // Kept with its sunken rectangle and drawn last; drawn here, later controls would
            // cover the list.
            if (dropdown->expanded) openLists.push_back({dropdown, r});
        }
        if (auto* field = o.getComponent<TextField>()) drawField(r, *field);
        if (auto* label = o.getComponent<Label>()) p.drawText(label->text, r, labelStyle(*label, dim));
    }

    void drawField(Rect r, const TextField& field) {
        // Without a label that has its own rectangle, the text gets 24 pixels of padding on each
        // side: a field 300 wide leaves 252.
        Rect textRect{r.x + 24, r.y, r.w - 48, r.h};
        if (Label* label = field.textLabel.get())
            if (auto* rt = label->gameObject().getComponent<RectTransform>()) textRect = rt->canvasRect();
        look::drawTextFieldBox(p, r, field, textRect);
        if (field.focused) focusedFields.push_back(&field);
    }

    // `sink` moves a pressed button's subtree down with it; `dim` carries a
    // disabled button's look to the labels and icons on it.
    void walk(const Object& o, float sink, bool dim) {
        if (!o.activeSelf()) return;
        if (auto* rt = o.getComponent<RectTransform>()) {
            Rect r = rt->canvasRect();
            r.y += sink;
            drawControls(o, r, dim);
            // The button draws its own sinking; what lies on it follows.
            if (auto* button = o.getComponent<Button>()) {
                // Added after the button itself was drawn, so only its children get it; pressed
                // buttons nested in each other add up.
                if (button->isPressed() && button->isInteractable()) sink += look::kPressDepth;
                // Once set, it stays set for the whole subtree, even below an enabled button. The
                // disabled button's own image was drawn before this and is not dimmed by it.
                dim = dim || !button->isInteractable();
            }
        }
        for (const auto& child : o.children()) walk(*child, sink, dim);
    }

    void drawFloating() {
        if (options.caretVisible)
            for (const TextField* f : focusedFields) {
                // caretPosition gives the middle, so a text size of 40 makes a caret 44 high that
                // starts 22 above it.
                float h = labelStyle(f->textLabel ? *f->textLabel.get() : Label{}, false).size * 1.1f;
                Vec2 top = caretPosition(p, *f);
                look::drawCaret(p, {top.x, top.y - h / 2}, h);
            }
        // Lists come after the carets, so an open list covers a caret beneath it.
        for (auto& [dropdown, rect] : openLists) look::drawDropdownList(p, rect, *dropdown);
    }
};

}  // namespace

// minSize keeps TextStyle's default, so long text may still shrink when it is laid out.
TextStyle labelStyle(const Label& label, bool dim) {
    TextStyle s;
    s.size = label.fontSize;
    // On a disabled button's slate the words take its ink, whatever their colour.
    s.color = dim ? look::disabledInk : toRgba(label.color);
    s.align = label.align;
    s.valign = label.valign;
    s.wrap = label.wrap;
    s.bold = label.bold;
    return s;
}

// The sprite must have a picture; drawSprites checks that first. A 32 x 16 picture at pixelScale 1
// and scale 1, with 16 pixels per unit and a camera at 100, comes out 200 x 100.
Rect spriteCanvasRect(const Object& o, const SpriteRenderer& sr, const Camera& camera) {
    const Picture& pic = *sr.sprite.picture;
    Vec2 scale = o.worldScale();
    // Multiplied before the one division, so whole-number sizes stay exact.
    float perPixel = float(std::max(1, sr.pixelScale)) * camera.pixelsPerUnit;
    // Keeps a zero or negative value from dividing by zero or turning the size negative.
    float ppu = std::max(0.001f, sr.sprite.pixelsPerUnit);
    // The size ignores the sign of the scale, since drawSprites passes mirroring to the painter as
    // flips.
    float w = float(pic.width()) * perPixel * std::fabs(scale.x) / ppu;
    float h = float(pic.height()) * perPixel * std::fabs(scale.y) / ppu;
    Vec2 c = camera.worldToCanvas(o.worldPosition());
    // The pivot counts from the bottom while canvas y grows downwards: with pivot y 0 the bottom
    // edge lies on the object's position, with 1 the top edge.
    return {c.x - sr.sprite.pivot.x * w, c.y - (1 - sr.sprite.pivot.y) * h, w, h};
}

// Returns the middle of the caret's height on the line where typing goes.
Vec2 caretPosition(Painter& p, const TextField& field) {
    const Label* label = field.textLabel.get();
    if (!label) return {0, 0};
    auto* rt = label->gameObject().getComponent<RectTransform>();
    Rect r = rt ? rt->canvasRect() : Rect{};
    TextStyle style = labelStyle(*label, false);
    const std::string& text = label->text;
    // With no text there is no line to follow, so the alignment alone decides where the first
    // character would go.
    if (text.empty()) {
        float x = r.x;
        if (style.align == Align::Center) x = r.x + r.w / 2;
        if (style.align == Align::Right) x = r.x + r.w - kCaretInset;
        float y = r.y + r.h / 2;
        if (style.valign == VAlign::Top) y = r.y + p.lineHeight(style.size, style.bold) / 2;
        if (style.valign == VAlign::Bottom) y = r.y + r.h - p.lineHeight(style.size, style.bold) / 2;
        return {x, y};
    }
    // The same layout drawText uses, so the caret follows the wrapped and shrunk text as drawn.
    const TextLayout& l = p.layout(text, r, style);
    const auto& last = l.lines.back();
    // Held inside the right edge: in a rectangle from 0 to 300, text ending at 299 would put the
    // caret at 301, so it stays at 298.
    return {std::min(last.origin.x + last.width + kCaretInset, r.x + r.w - kCaretInset),
            last.origin.y + l.lineHeight / 2};
}

void drawScene(const Scene& scene, const Camera& camera, Painter& painter, const DrawOptions& options) {
    painter.beginBatch();
    painter.fillRect(drawnArea(), look::palette::canvas);
    // Set after the background fill and kept through both walks and the floating parts, so none of
    // them draws outside this area.
    painter.pushClip(drawnArea());
    for (const auto& child : scene.root().children()) drawSprites(*child, camera, painter);
    UiWalk ui{painter, options, {}, {}};
    for (const auto& child : scene.root().children()) ui.walk(*child, 0, false);
    ui.drawFloating();
    painter.popClip();
    painter.endBatch();
}

}  // namespace eng
