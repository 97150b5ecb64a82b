#pragma once
// Turns a finger (or the mouse) on the canvas into what the game's controls
// understand: taps, held buttons, slider drags, drop-down picks and typing.
// The window feeds it SDL events; tests feed it points directly, so both go
// through the same code.
//
// A gesture goes to what was under the finger when it touched down: a button
// is pressed at once and released when the finger lifts (its click only when
// the finger lifts over it); a slider follows the finger until it lifts; a
// toggle, a drop-down, a text field, a window's backdrop or a tappable world
// object act when the finger lifts over the same object. While a drop-down's list is open, the
// next touch either picks an option or closes the list, and reaches nothing
// else.

#include <string>

#include "platform/object.h"
#include "platform/tap.h"
#include "platform/ui.h"

namespace eng {

class Scene;

class InputRouter {
public:
    void pointerDown(const Scene& scene, const Camera& camera, Vec2 canvasPoint);
    void pointerMove(const Scene& scene, const Camera& camera, Vec2 canvasPoint);
    void pointerUp(const Scene& scene, const Camera& camera, Vec2 canvasPoint);
    // The gesture ends without acting (the window lost the pointer).
    void pointerCancel();

    // Typing goes to the focused text field, up to its character limit.
    void typeText(const std::string& utf8);
    void backspace();
    // The focused field's whole text becomes `utf8` (a phone's text box, which
    // edits it as a whole: typing, deleting, corrections), up to its limit.
    void replaceText(const std::string& utf8);
    // Ends the edit: the field loses focus and its end-of-edit handlers run.
    void enter();

    TextField* focusedField() const { return focused_.get(); }
    Dropdown* openDropdown() const;
    Button* heldButton() const { return held_.get(); }
    Slider* draggedSlider() const { return dragged_.get(); }
    // Something is under the finger, open or focused: the window keeps drawing.
    bool isBusy() const;
    // Forgets every gesture and focus without firing anything (a new scene).
    void reset();

private:
    void closeDropdown();
    void pickFromOpenList(Vec2 point);
    void focus(TextField* field);
    void unfocus();
    void beginOn(Object& target, bool isUi, Vec2 point);
    void finishOn(Object& target);
    static Rect rectOf(const Object& o);

    Ref<Button> held_;
    Ref<Slider> dragged_;
    Ref<Dropdown> open_;
    Ref<TextField> focused_;
    ObjectRef downOn_;  // a toggle, drop-down, field or world object waiting for the lift
    int pickedOption_ = -1;  // the open list's row under the touch, -1 outside it
    bool downOnOpenControl_ = false;
    bool pointerIsDown_ = false;
};

}  // namespace eng
