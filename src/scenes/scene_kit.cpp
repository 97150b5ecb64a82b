/*
 * Creates scene objects by adding a named child to a parent, attaching a component and filling in
 * its fields. The UI builders go through uiObject, which gives the child its rectangle; the sprite
 * builder goes through worldObject, which gives it a position instead. Most UI builders return the
 * attached component, not the object. The parent is used unchecked, so it must not be null.
 */
#include "scenes/scene_kit.h"

namespace bb::kit {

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
    eng::Object* o = uiObject(parent, name, rect);
    auto* b = o->addComponent<eng::Button>();
    b->color = color;
    // Calling an empty std::function throws, so a button built without a handler registers
    // nothing.
    if (onClick) b->addOnClick(std::move(onClick));
    // A height of 110 or more gets the larger caption: 110 gives size 40, 109 gives 32.
    float size = rect.h >= 110 ? 40 : 32;
    // The caption keeps 12 free on either side, so a button 300 wide has a label 276 wide.
    label(o, "Text", {12, 0, rect.w - 24, rect.h}, caption, size, eng::Align::Center);
    return b;
}

eng::Slider* slider(eng::Object* parent, const std::string& name, eng::Rect rect, float minValue,
                    float maxValue, float value) {
    auto* s = uiObject(parent, name, rect)->addComponent<eng::Slider>();
    s->minValue = minValue;
    s->maxValue = maxValue;
    // The range is set before the value, and listeners are not told, so building a scene does not
    // look like the player moving the slider.
    s->setValueWithoutNotify(value);
    return s;
}

eng::Toggle* toggle(eng::Object* parent, const std::string& name, eng::Rect rect, const std::string& caption,
                    bool on) {
    eng::Object* o = uiObject(parent, name, rect);
    auto* t = o->addComponent<eng::Toggle>();
    t->setIsOn(on);
    // A square at the left, as wide as the row is high, plus a gap of 16 stays free of the
    // caption: in a 400 by 60 row it starts at 76 and is 324 wide.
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
    // The field keeps a pointer to this child label, which starts out empty.
    f->textLabel = label(o, "Text", {20, 0, rect.w - 40, rect.h}, "", 40);
    return f;
}

eng::Image* image(eng::Object* parent, const std::string& name, eng::Rect rect, eng::Sprite sprite) {
    auto* i = uiObject(parent, name, rect)->addComponent<eng::Image>();
    i->sprite = std::move(sprite);
    return i;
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
