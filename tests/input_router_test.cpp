// The input paths of the window, driven through the router it uses: taps,
// held buttons, slider drags, drop-down picks, toggles and typing.

#include <gtest/gtest.h>

#include "platform/render/control_look.h"
#include "platform/render/input_router.h"
#include "platform/scene.h"

using eng::Rect;
using eng::Vec2;

namespace {

// Feeds finger and keyboard events into an eng::InputRouter and checks how the controls react. The
// fixture keeps one scene with two roots, a world for tappable things and a canvas for interface
// controls, and its builders add callbacks that write to one shared log, so a test can compare
// which controls acted and in what order. A gesture is a down, perhaps some moves, and an up; the
// router remembers the touched control in between. The slider, drop-down and text tests also read
// the control's value and the router's own state.
class Input_Router : public ::testing::Test {
protected:
    eng::Object* ui(const std::string& name, Rect r, eng::Object* parent = nullptr) {
        eng::Object* o = scene.create(name, parent ? parent : canvas);
        o->addComponent<eng::RectTransform>()->rect = r;
        return o;
    }
    eng::Button* button(const std::string& name, Rect r) {
        auto* b = ui(name, r)->addComponent<eng::Button>();
        // Each entry ends in a space, so the expected strings in the tests end in one too.
        b->addOnClick([this, name] { log += name + ".click "; });
        b->addOnPress([this, name] { log += name + ".press "; });
        b->addOnRelease([this, name] { log += name + ".release "; });
        return b;
    }
    eng::Object* worldThing(const std::string& name) {
        eng::Object* o = scene.create(name, world);
        auto* t = o->addComponent<eng::Tappable>();
        t->size = {2, 2};  // 200 x 200 canvas pixels round the camera's centre
        t->onTap = [this](eng::Object& self) { log += self.name() + ".tap "; };
        return o;
    }
    void tap(Vec2 p) {
        router.pointerDown(scene, camera, p);
        router.pointerUp(scene, camera, p);
    }
    void down(Vec2 p) { router.pointerDown(scene, camera, p); }
    void move(Vec2 p) { router.pointerMove(scene, camera, p); }
    void up(Vec2 p) { router.pointerUp(scene, camera, p); }

    eng::Scene scene{0};
    // Members are initialised in the order they are declared, so scene must stay above world and
    // canvas, whose initialisers create objects in it.
    eng::Object* world = scene.create("World");
    eng::Object* canvas = [this] {
        eng::Object* c = scene.create("Canvas");
        c->addComponent<eng::RectTransform>()->rect = {0, 0, eng::kCanvasWidth, eng::kCanvasHeight};
        return c;
    }();
    eng::Camera camera;
    eng::InputRouter router;
    std::string log;
};

}  // namespace

struct TapCase {
    const char* name;
    Vec2 point;
    const char* log;
};

class Input_TapRouting : public Input_Router, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Input_TapRouting, TheTopmostActiveControlElseTheTopmostWorldObject) {
    worldThing("BackPc");
    worldThing("FrontPc");  // later in the hierarchy: on top
    button("OkButton", {500, 1100, 200, 100});  // over the world objects' right half
    auto* card = ui("Card", {0, 0, 300, 300})->addComponent<eng::Panel>();
    card->blocksTaps = true;
    button("HiddenButton", {0, 1500, 300, 300})->gameObject().setActive(false);
    // A world unit is 100 canvas pixels and y runs upward: 540 − 4.4 × 100 = 100 and 1170 − 10.2 ×
    // 100 = 150.
    worldThing("Behind")->setLocalPosition({-4.4f, 10.2f, 0});  // under the card, at canvas (100, 150)
    tap(GetParam().point);
    EXPECT_EQ(log, GetParam().log);
}

// The world things cover x 440 to 640, and the button starts at x 500. So x 600 lies on both and
// the button wins, while x 450 reaches only the front thing.
INSTANTIATE_TEST_SUITE_P(
    Points, Input_TapRouting,
    ::testing::Values(TapCase{"button", {600, 1150}, "OkButton.press OkButton.release OkButton.click "},
                      TapCase{"world", {450, 1150}, "FrontPc.tap "},
                      TapCase{"blockedByPanel", {100, 150}, ""},
                      TapCase{"hiddenButton", {100, 1600}, ""},
                      TapCase{"nothing", {900, 2000}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Input_Router, AHeldButtonIsPressedUntilTheFingerLifts) {
    auto* b = button("LeftPaddleButton", {100, 1800, 300, 200});
    down({200, 1900});
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(router.heldButton(), b);
    EXPECT_TRUE(router.isBusy());
    EXPECT_EQ(log, "LeftPaddleButton.press ");
    // Still inside the button, whose x runs from 100 to 400, so the press goes on.
    move({250, 1950});
    EXPECT_TRUE(b->isPressed());
    up({250, 1950});
    EXPECT_FALSE(b->isPressed());
    EXPECT_FALSE(router.isBusy());
    EXPECT_EQ(log, "LeftPaddleButton.press LeftPaddleButton.release LeftPaddleButton.click ");
}

TEST_F(Input_Router, SlidingOffAHeldButtonLetsGoWithoutAClick) {
    auto* b = button("SellButton", {100, 1800, 300, 200});
    down({200, 1900});
    // Leaving the button releases it at once; the later lift adds neither a second release nor a
    // click.
    move({600, 1900});
    EXPECT_FALSE(b->isPressed());
    up({600, 1900});
    EXPECT_EQ(log, "SellButton.press SellButton.release ");
}

TEST_F(Input_Router, ADisabledButtonIgnoresTheTapButSwallowsIt) {
    worldThing("Pc");
    // Covers exactly the area of the world thing, so an empty log shows that the tap did not fall
    // through to it.
    auto* b = button("BuyButton", {440, 1070, 200, 200});
    b->setInteractable(false);
    tap({540, 1170});
    EXPECT_EQ(log, "");
}

TEST_F(Input_Router, ASliderFollowsTheFingerAndStaysInItsRange) {
    auto* s = ui("VolumeSlider", {100, 1000, 800, 100})->addComponent<eng::Slider>();
    s->minValue = 0;
    s->maxValue = 10;
    std::vector<float> seen;
    s->onValueChanged.push_back([&](float v) { seen.push_back(v); });
    // Pressing already sets the value: (500 − 100) / 800 is half of the range 0 to 10.
    down({500, 1050});
    EXPECT_FLOAT_EQ(s->value(), 5);
    EXPECT_EQ(router.draggedSlider(), s);
    move({900, 1200});  // the finger may leave the slider's rectangle while dragging
    EXPECT_FLOAT_EQ(s->value(), 10);
    move({5000, 1050});
    EXPECT_FLOAT_EQ(s->value(), 10);
    // The lift moves the slider as well: (180 − 100) / 800 = 0.1, which gives 1.
    up({180, 1050});
    EXPECT_FLOAT_EQ(s->value(), 1);
    // The move to x 5000 left the value at 10, and an unchanged value calls no callback, so there
    // are three entries and not four.
    EXPECT_EQ(seen, (std::vector<float>{5, 10, 1}));
    EXPECT_EQ(router.draggedSlider(), nullptr);
}

TEST_F(Input_Router, AWholeNumberSliderSnapsAndATallSliderRunsBottomToTop) {
    auto* kind = ui("KindSlider", {100, 1000, 600, 100})->addComponent<eng::Slider>();
    kind->minValue = -1;
    kind->maxValue = 1;
    kind->wholeNumbers = true;
    // Along −1 to 1, 0.8 of the way is 0.6 and snaps to 1; 0.45 of the way, tapped next, is −0.1
    // and snaps to 0.
    tap({100 + 600 * 0.8f, 1050});
    EXPECT_FLOAT_EQ(kind->value(), 1);
    tap({100 + 600 * 0.45f, 1050});
    EXPECT_FLOAT_EQ(kind->value(), 0);

    auto* tall = ui("TallSlider", {900, 1200, 100, 800})->addComponent<eng::Slider>();
    tall->minValue = 0;
    tall->maxValue = 100;
    // Higher than wide, so it runs upward: a tap a quarter of the way down from the top is three
    // quarters of the range.
    tap({950, 1200 + 800 * 0.25f});
    EXPECT_FLOAT_EQ(tall->value(), 75);
}

TEST_F(Input_Router, ADropDownOpensThenPicksAnOptionAndCloses) {
    auto* d = ui("DifficultyDropdown", {100, 500, 600, 120})->addComponent<eng::Dropdown>();
    d->options = {"Easy", "Normal", "Hard"};
    std::vector<int> picked;
    d->onValueChanged.push_back([&](int v) { picked.push_back(v); });
    tap({400, 560});
    ASSERT_TRUE(d->expanded);
    EXPECT_EQ(router.openDropdown(), d);
    // Asks the look code for the place of option 2 of 3, so the test needs no layout numbers of
    // its own.
    Rect hard = eng::look::dropdownOptionRect({100, 500, 600, 120}, 3, 2);
    tap({hard.x + hard.w / 2, hard.y + hard.h / 2});
    EXPECT_FALSE(d->expanded);
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(picked, std::vector<int>{2});
}

TEST_F(Input_Router, TouchingOutsideAnOpenListClosesItAndReachesNothingElse) {
    auto* d = ui("DifficultyDropdown", {100, 500, 600, 120})->addComponent<eng::Dropdown>();
    d->options = {"Easy", "Normal", "Hard"};
    button("StartButton", {100, 1500, 600, 120});
    tap({400, 560});
    ASSERT_TRUE(d->expanded);
    // This point lies on StartButton, but the open list uses up the whole tap; only the next one
    // reaches the button.
    tap({400, 1560});
    EXPECT_FALSE(d->expanded);
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(log, "");
    tap({400, 1560});
    EXPECT_EQ(log, "StartButton.press StartButton.release StartButton.click ");
}

TEST_F(Input_Router, TappingTheOpenDropDownAgainClosesIt) {
    auto* d = ui("DifficultyDropdown", {100, 500, 600, 120})->addComponent<eng::Dropdown>();
    d->options = {"Easy", "Normal"};
    tap({400, 560});
    tap({400, 560});
    EXPECT_FALSE(d->expanded);
    EXPECT_EQ(router.openDropdown(), nullptr);
}

TEST_F(Input_Router, AToggleFlipsOnlyWhenTheFingerLiftsOverIt) {
    auto* t = ui("SbmToggle", {100, 700, 500, 100})->addComponent<eng::Toggle>();
    tap({150, 750});
    EXPECT_TRUE(t->isOn());
    down({150, 750});
    // Lifting elsewhere gives up the flip, so the toggle keeps its state.
    up({900, 1900});
    EXPECT_TRUE(t->isOn());
    tap({150, 750});
    EXPECT_FALSE(t->isOn());
}

TEST_F(Input_Router, ATextFieldTakesTypingUpToItsLimitAndEndsTheEditOnEnter) {
    eng::Object* o = ui("SaveNameField", {100, 300, 800, 120});
    auto* field = o->addComponent<eng::TextField>();
    auto* label = ui("Text", {24, 0, 752, 120}, o)->addComponent<eng::Label>();
    field->textLabel = label;
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.push_back([&](const std::string& t) { ended.push_back(t); });

    router.typeText("ignored");  // nothing has focus yet
    EXPECT_EQ(field->text(), "");
    tap({500, 360});
    ASSERT_EQ(router.focusedField(), field);
    EXPECT_TRUE(field->focused);
    router.typeText("ab");
    // One character of two bytes in UTF-8. The limit of 5 counts characters, so a, b, this one, c
    // and d fit, and e and f are dropped.
    router.typeText("\xC3\xA9");
    router.typeText("cdef");
    // The literal is split because a hex escape takes in all hex digits that follow, and c and d
    // are hex digits.
    EXPECT_EQ(field->text(), "ab\xC3\xA9" "cd");
    EXPECT_EQ(label->text, field->text());
    router.backspace();
    router.backspace();
    EXPECT_EQ(field->text(), "ab\xC3\xA9");
    // Takes away both bytes of the character in one step; half of it would be broken UTF-8.
    router.backspace();
    EXPECT_EQ(field->text(), "ab");
    router.enter();
    EXPECT_FALSE(field->focused);
    EXPECT_EQ(router.focusedField(), nullptr);
    EXPECT_EQ(ended, std::vector<std::string>{"ab"});
}

TEST_F(Input_Router, TappingElsewhereEndsTheEditBeforeTheOtherControlActs) {
    eng::Object* o = ui("SaveNameField", {100, 300, 800, 120});
    auto* field = o->addComponent<eng::TextField>();
    field->textLabel = ui("Text", {24, 0, 752, 120}, o)->addComponent<eng::Label>();
    field->onEndEdit.push_back([&](const std::string& t) { log += "end(" + t + ") "; });
    button("CreateButton", {100, 600, 800, 120});
    tap({500, 360});
    router.typeText("mine");
    tap({500, 660});
    // The edit ends before the button's press, so a button handler finds the typed text already
    // finished.
    EXPECT_EQ(log, "end(mine) CreateButton.press CreateButton.release CreateButton.click ");
    EXPECT_FALSE(field->focused);
}

TEST_F(Input_Router, AWorldTapNeedsTheFingerToLiftOverTheSameObject) {
    worldThing("Pc");
    down({540, 1170});
    up({1000, 300});
    EXPECT_EQ(log, "");
    tap({540, 1170});
    EXPECT_EQ(log, "Pc.tap ");
}

TEST_F(Input_Router, ADestroyedControlUnderAGestureIsForgottenSafely) {
    auto* b = button("SellButton", {100, 1800, 300, 200});
    down({200, 1900});
    // The button goes away between down and up. The router must not act on it at the lift, so the
    // log stops at the press.
    eng::destroy(&b->gameObject());
    eng::collectDestroyed();
    up({200, 1900});
    EXPECT_EQ(router.heldButton(), nullptr);
    EXPECT_EQ(log, "SellButton.press ");
}
