/*
 * Builds the controls, windows and world objects of a scene by adding named child objects to a
 * parent and putting one engine component on each. The control builders rest on uiObject(), which
 * gives the child its rectangle, and return the new component so that the caller can adjust it or
 * attach handlers. Windows are a hidden backdrop with a card under it, so activating or
 * deactivating the backdrop shows or hides the whole. Caption colours on buttons are picked by
 * comparing contrast against the face. Nothing is stored here between calls; the state lives in
 * the objects made.
 */
#include "scenes/scene_kit.h"

#include <algorithm>
#include <cmath>

namespace bb::kit {

float luminance(eng::Color c) {
    // Undoes the sRGB curve for a channel from 0 to 1: a straight line near black and a power
    // above it. The weights below add up to 1, so white gives 1 and black 0.
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrast(eng::Color a, eng::Color b) {
    const float la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the divisor above zero: white and black give 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

eng::Color textOn(eng::Color face) {
    // The blue button face gets the light text, at about 4.8 against 2.9, and the accent face gets
    // the dark one, at about 7.9 against 1.8. A tie goes to the light text.
    return contrast(palette::text, face) >= contrast(palette::darkText, face) ? palette::text : palette::darkText;
}

eng::Object* uiObject(eng::Object* parent, const std::string& name, eng::Rect rect) {
    eng::Object* o = parent->addChild(name);
    o->addComponent<eng::RectTransform>()->rect = rect;
    return o;
}

eng::Object* group(eng::Object* parent, const std::string& name, eng::Rect rect) {
    return uiObject(parent, name, rect);
}

eng::Panel* panel(eng::Object* parent, const std::string& name, eng::Rect rect, eng::Color color) {
    auto* p = uiObject(parent, name, rect)->addComponent<eng::Panel>();
    p->color = color;
    return p;
}

eng::Label* label(eng::Object* parent, const std::string& name, eng::Rect rect, const std::string& text,
                  float fontSize, eng::Align align) {
    auto* l = uiObject(parent, name, rect)->addComponent<eng::Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->align = align;
    l->color = palette::text;
    return l;
}

eng::Button* button(eng::Object* parent, const std::string& name, eng::Rect rect, const std::string& caption,
                    std::function<void()> onClick, eng::Color color) {
    return captionedButton(parent, name, rect, caption, std::move(onClick), color).button;
}

CaptionedButton captionedButton(eng::Object* parent, const std::string& name, eng::Rect rect,
                                const std::string& caption, std::function<void()> onClick, eng::Color color) {
    eng::Object* o = uiObject(parent, name, rect);
    auto* b = o->addComponent<eng::Button>();
    b->color = color;
    if (onClick) b->addOnClick(std::move(onClick));
    eng::Label* text = label(o, "Text", {12, 0, rect.w - 24, rect.h}, caption, 40, eng::Align::Center);
    // Chosen once, from the face given here. Code that changes the button's colour later has to
    // set the caption's colour again.
    text->color = textOn(color);
    return {b, text};
}

eng::Slider* slider(eng::Object* parent, const std::string& name, eng::Rect rect, float minValue,
                    float maxValue, float value) {
    auto* s = uiObject(parent, name, rect)->addComponent<eng::Slider>();
    s->minValue = minValue;
    s->maxValue = maxValue;
    // The range goes in before the value, and the value is set without calling handlers.
    s->setValueWithoutNotify(value);
    return s;
}

eng::Toggle* toggle(eng::Object* parent, const std::string& name, eng::Rect rect, const std::string& caption,
                    bool on) {
    eng::Object* o = uiObject(parent, name, rect);
    auto* t = o->addComponent<eng::Toggle>();
    t->setIsOn(on);
    // Leaves a square as wide as the control is tall free at the left, then a gap of 16. At 880 x
    // 120 the caption starts at 136 and is 744 wide.
    label(o, "Text", {rect.h + 16, 0, rect.w - rect.h - 16, rect.h}, caption, 36);
    return t;
}

eng::Dropdown* dropdown(eng::Object* parent, const std::string& name, eng::Rect rect,
                        std::vector<std::string> options) {
    auto* d = uiObject(parent, name, rect)->addComponent<eng::Dropdown>();
    d->options = std::move(options);
    return d;
}

eng::TextField* textField(eng::Object* parent, const std::string& name, eng::Rect rect,
                          const std::string& placeholder) {
    eng::Object* o = uiObject(parent, name, rect);
    auto* f = o->addComponent<eng::TextField>();
    f->placeholder = placeholder;
    f->textLabel = label(o, "Text", {20, 0, rect.w - 40, rect.h}, "", 40);
    return f;
}

eng::Image* image(eng::Object* parent, const std::string& name, eng::Rect rect, eng::Sprite sprite) {
    auto* i = uiObject(parent, name, rect)->addComponent<eng::Image>();
    i->sprite = std::move(sprite);
    return i;
}

// ---- windows ----

namespace {

// The canvas position of where `parent`'s children are placed from.
eng::Vec2 childOrigin(const eng::Object* parent) {
    // Adds up the rectangles' corners from `parent` to the root, passing over objects without one.
    // A group at (60, 740) on a card at (40, 100) gives (100, 840); a null parent gives (0, 0).
    eng::Vec2 origin{0, 0};
    for (const eng::Object* p = parent; p; p = p->parent())
        if (const auto* ui = p->getComponent<eng::RectTransform>()) {
            origin.x += ui->rect.x;
            origin.y += ui->rect.y;
        }
    return origin;
}

}  // namespace

eng::Rect centred(float w, float h) { return {(eng::kCanvasWidth - w) / 2, (eng::canvasHeight() - h) / 2, w, h}; }

eng::Object* backdrop(eng::Object* parent, const std::string& name) {
    const eng::Vec2 origin = childOrigin(parent);
    // The negative offset cancels the parent's position, so the panel starts at the canvas corner
    // however deep the parent lies. That is also why a card placed under it can use canvas pixels.
    eng::Panel* dim =
        panel(parent, name, {-origin.x, -origin.y, eng::kCanvasWidth, eng::canvasHeight()}, palette::backdrop);
    dim->rounded = false;
    dim->gameObject().setActive(false);
    return dim->gameObjectPtr();
}

Window window(eng::Object* parent, const std::string& name, eng::Rect card, const std::string& title) {
    eng::Object* shown = backdrop(parent, name);
    eng::Object* content = panel(shown, "Card", card, palette::card)->gameObjectPtr();
    if (!title.empty())
        label(content, "Title", {kCardInset, kTitleTop, card.w - 2 * kCardInset - 220, kTitleHeight}, title, 52)
            ->bold = true;
    return {shown, content};
}

eng::Button* closeButton(const Window& w, const std::string& name, std::function<void()> onClose, bool backdropCloses,
                         const std::string& caption) {
    const float width = w.card->getComponent<eng::RectTransform>()->rect.w;
    // onClose is copied here and moved on the next line. Swapping the two steps would leave the
    // button with an emptied callback.
    eng::Button* b = button(w.card, name, closeRect(width), caption, onClose, palette::close);
    if (backdropCloses) w.shown->getComponent<eng::Panel>()->onTap.push_back(std::move(onClose));
    return b;
}

Message message(eng::Object* parent, const std::string& name, const std::string& title, const std::string& textName,
                const std::string& okName, eng::Color accent) {
    constexpr float kWidth = 920, kHeight = 760;
    // No title is passed, because a centred one is added below. No close control is made either,
    // so a tap beside the card does not close the message; OK does.
    Window w = window(parent, name, centred(kWidth, kHeight));
    panel(w.card, "Stripe", {0, 0, kWidth, 20}, accent)->blocksTaps = false;
    label(w.card, "Title", {kCardInset, 50, kWidth - 2 * kCardInset, 90}, title, 52, eng::Align::Center)->bold = true;
    eng::Label* text =
        label(w.card, textName, {kCardInset + 10, 160, kWidth - 2 * kCardInset - 20, 380}, "", 44, eng::Align::Center);
    eng::Object* shown = w.shown;
    eng::Button* ok = button(w.card, okName, {(kWidth - 400) / 2, kHeight - 190, 400, 150}, "OK",
                             [shown] { shown->setActive(false); }, palette::button);
    return {w, text, ok};
}

eng::Object* worldSprite(eng::Object* parent, const std::string& name, eng::Vec3 position, eng::PicturePtr picture,
                         int pixelScale, eng::Color color) {
    eng::Object* o = worldObject(parent, name, position);
    auto* r = o->addComponent<eng::SpriteRenderer>();
    r->sprite.picture = std::move(picture);
    r->pixelScale = pixelScale;
    r->color = color;
    return o;
}

eng::Object* worldObject(eng::Object* parent, const std::string& name, eng::Vec3 position) {
    eng::Object* o = parent->addChild(name);
    o->setLocalPosition(position);
    return o;
}

}  // namespace bb::kit
