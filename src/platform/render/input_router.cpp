/*
 * Turns pointer and typing events into changes of the scene's controls. A press decides what the
 * gesture belongs to and remembers it: a held button, a dragged slider, a target waiting for
 * release, or a row of the open drop-down. Moves and the release then act on that memory, and an
 * open list takes presses and releases before anything else. Focus and the open list outlive a
 * gesture, while the other state is cleared when the pointer is released or cancelled.
 */
#include "platform/render/input_router.h"

#include "platform/render/control_look.h"
#include "platform/scene.h"

namespace eng {

namespace {

// The click alone: press and release have already run with the gesture.
void fireClick(Button& button) {
    // Runs over a copy, so a handler that changes onClick does not disturb the loop.
    const auto handlers = button.onClick;
    for (const auto& fn : handlers)
        if (fn) fn();
}

bool usable(const Object* o) { return o && o->activeInHierarchy(); }

}  // namespace

// An object without a RectTransform gets an empty rectangle.
Rect InputRouter::rectOf(const Object& o) {
    auto* rt = o.getComponent<RectTransform>();
    return rt ? rt->canvasRect() : Rect{};
}

// A list that was collapsed or hidden elsewhere counts as closed even while open_ still refers to
// it; the next pointerDown clears that leftover.
Dropdown* InputRouter::openDropdown() const {
    Dropdown* d = open_.get();
    return d && d->expanded && usable(open_.object()) ? d : nullptr;
}

bool InputRouter::isBusy() const {
    return pointerIsDown_ || held_ || dragged_ || openDropdown() || focused_;
}

// Only forgets: no release(), no endEdit(), and an expanded drop-down is not collapsed, unlike in
// pointerCancel(), unfocus() and closeDropdown().
void InputRouter::reset() {
    held_ = {};
    dragged_ = {};
    open_ = {};
    focused_ = {};
    downOn_ = {};
    pickedOption_ = -1;
    downOnOpenControl_ = false;
    pointerIsDown_ = false;
}

void InputRouter::closeDropdown() {
    if (Dropdown* d = open_.get()) d->expanded = false;
    open_ = {};
}

// `field` must not be null. Choosing the focused field again does not end its edit; choosing
// another ends the old edit first, so one field at a time has the focus.
void InputRouter::focus(TextField* field) {
    if (focused_.get() == field) return;
    unfocus();
    field->focused = true;
    focused_ = field;
}

void InputRouter::unfocus() {
    TextField* f = focused_.get();
    // Cleared before endEdit(), so anything that call sets off finds no focused field and cannot
    // end the same edit twice.
    focused_ = {};
    if (f) f->endEdit();
}

void InputRouter::pointerDown(const Scene& scene, const Camera& camera, Vec2 point) {
    // A press that arrives before the last one ended lets go of the old button or slider first.
    pointerCancel();
    pointerIsDown_ = true;
    if (Dropdown* d = openDropdown()) {
        Rect control = rectOf(d->gameObject());
        pickedOption_ = look::dropdownOptionAt(control, d->options.size(), point);
        downOnOpenControl_ = control.contains(point);
        // A press outside the list and its control closes the list and goes no further, so it does
        // not also work what lies there.
        if (pickedOption_ < 0 && !downOnOpenControl_) closeDropdown();
        return;
    }
    closeDropdown();
    std::optional<TapTarget> target = hitTest(scene, camera, point);
    Object* hit = target ? target->object : nullptr;
    // Pressing the focused field itself keeps its edit going; pressing anything else, or nothing,
    // ends it.
    if (focused_ && (!hit || hit != focused_.object())) unfocus();
    if (hit) beginOn(*hit, target->isUi, point);
}

// Buttons and sliders answer the press at once. Other targets are only noted in downOn_ and act in
// finishOn, once the release lands on them too.
void InputRouter::beginOn(Object& target, bool isUi, Vec2 point) {
    if (!isUi) {
        downOn_ = &target;
        return;
    }
    if (auto* button = target.getComponent<Button>(); button && button->isInteractable()) {
        held_ = button;
        button->press();
        return;
    }
    if (auto* slider = target.getComponent<Slider>(); slider && slider->interactable) {
        dragged_ = slider;
        slider->setValue(look::sliderValueAt(rectOf(target), *slider, point));
        return;
    }
    if (auto* t = target.getComponent<Toggle>(); t && t->interactable) downOn_ = &target;
    if (auto* d = target.getComponent<Dropdown>(); d && d->interactable) downOn_ = &target;
    if (auto* f = target.getComponent<TextField>(); f && f->interactable) downOn_ = &target;
    if (auto* panel = target.getComponent<Panel>(); panel && panel->isTappable()) downOn_ = &target;
}

void InputRouter::pointerMove(const Scene&, const Camera&, Vec2 point) {
    if (Slider* s = dragged_.get()) {
        // The point may leave the slider's rectangle during a drag; sliderValueAt clamps it to the
        // nearer end.
        if (usable(dragged_.object())) s->setValue(look::sliderValueAt(rectOf(s->gameObject()), *s, point));
        return;
    }
    // Sliding off a held button lets go of it without a click, as on a phone.
    if (Button* b = held_.get(); b && !rectOf(b->gameObject()).contains(point)) {
        // With held_ empty, the later release finds no button to click, and sliding back on does
        // not press it again.
        held_ = {};
        b->release();
    }
}

void InputRouter::pointerUp(const Scene& scene, const Camera& camera, Vec2 point) {
    // Ignores a release whose press was already cancelled.
    if (!pointerIsDown_) return;
    pointerIsDown_ = false;
    if (openDropdown()) {
        pickFromOpenList(point);
        return;
    }
    if (Slider* s = dragged_.get()) {
        dragged_ = {};
        if (usable(s->gameObjectPtr())) s->setValue(look::sliderValueAt(rectOf(s->gameObject()), *s, point));
        return;
    }
    if (Button* b = held_.get()) {
        held_ = {};
        // Measured before release(), while whether the button can still be clicked is asked after
        // it, so a button disabled by its own release does not click.
        bool over = rectOf(b->gameObject()).contains(point);
        b->release();
        if (over && b->isInteractable() && usable(b->gameObjectPtr())) fireClick(*b);
        return;
    }
    Object* waiting = downOn_.get();
    downOn_ = {};
    if (!waiting || !usable(waiting)) return;
    // Hit-tests again, so a target that moved away or got covered since the press is not tapped.
    std::optional<TapTarget> target = hitTest(scene, camera, point);
    if (target && target->object == waiting) finishOn(*waiting);
}

void InputRouter::pickFromOpenList(Vec2 point) {
    // Not null here: pointerUp has just checked that a list is open.
    Dropdown* d = openDropdown();
    Rect control = rectOf(d->gameObject());
    int under = look::dropdownOptionAt(control, d->options.size(), point);
    bool onControl = control.contains(point);
    // Press and release must be on the same row: pressing row 2 and letting go on row 3 picks
    // nothing and leaves the list open. The list closes before setValue(), so whatever the change
    // sets off sees it closed.
    if (pickedOption_ >= 0 && under == pickedOption_) {
        closeDropdown();
        d->setValue(under);
    } else if (downOnOpenControl_ && onControl) {
        closeDropdown();
    }
    pickedOption_ = -1;
    downOnOpenControl_ = false;
}

// Asks again whether the control is interactable, since that may have changed since the press. The
// first match acts alone, and Tappable comes last.
void InputRouter::finishOn(Object& target) {
    if (auto* t = target.getComponent<Toggle>(); t && t->interactable) {
        t->setIsOn(!t->isOn());
        return;
    }
    if (auto* d = target.getComponent<Dropdown>(); d && d->interactable) {
        d->expanded = true;
        open_ = d;
        return;
    }
    if (auto* f = target.getComponent<TextField>(); f && f->interactable) {
        focus(f);
        return;
    }
    if (auto* panel = target.getComponent<Panel>(); panel && panel->isTappable()) {
        panel->tap();
        return;
    }
    if (auto* tappable = target.getComponent<Tappable>()) tappable->tap();
}

// Lets a held button go without a click; an open list and the focused field stay as they are.
void InputRouter::pointerCancel() {
    if (Button* b = held_.get()) b->release();
    held_ = {};
    dragged_ = {};
    downOn_ = {};
    pickedOption_ = -1;
    downOnOpenControl_ = false;
    pointerIsDown_ = false;
}

void InputRouter::typeText(const std::string& utf8) {
    TextField* f = focused_.get();
    if (!f || !usable(focused_.object())) return;
    // Text goes in at the end; a focused field that is hidden ignores typing but keeps the focus.
    f->setText(f->text() + utf8);
}

void InputRouter::backspace() {
    TextField* f = focused_.get();
    if (!f || !usable(focused_.object())) return;
    std::string text = f->text();
    popUtf8Character(text);
    f->setText(text);
}

void InputRouter::replaceText(const std::string& utf8) {
    TextField* f = focused_.get();
    if (!f || !usable(focused_.object())) return;
    f->setText(utf8);
}

void InputRouter::enter() { unfocus(); }

}  // namespace eng
