// The drawing walk, the text layout, the offscreen pictures and the art.

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/control_look.h"
#include "platform/render/scene_drawer.h"
#include "platform/scene.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen_screen.h"
#include "render_test_support.h"
#include "scenes/art/places.h"
#include "scenes/art/scenery.h"
#include "scenes/scene_kit.h"

using eng::Rect;
using eng::Rgba;
using rendertest::Call;
using rendertest::RecordingPainter;

namespace {

// A null parent makes the object a root. The rect is relative to the parent: a label at x 24
// inside a field at x 100 is expected at 124 on the canvas.
eng::Object* uiObject(eng::Scene& scene, eng::Object* parent, const std::string& name, Rect r) {
    eng::Object* o = scene.create(name, parent);
    o->addComponent<eng::RectTransform>()->rect = r;
    return o;
}

// Each call makes a new picture, so tests can tell pictures apart by pointer even when their
// pixels are equal.
eng::PicturePtr solid(int w, int h, Rgba c) { return std::make_shared<const eng::Picture>(w, h, c); }

}  // namespace

// ---- text layout ----

struct LayoutCase {
    std::string text;
    Rect rect;
    float size;
    eng::Align align;
    eng::VAlign valign;
    std::vector<std::string> lines;
    // The size the layout settles on; equal to size when the text fits without shrinking.
    float fittedSize;
    // Origin of the first line on the canvas, with the rect's own offset included: right-aligned
    // "ab" in a rect at x 10, 200 wide, starts at 10 + 200 - 40 = 170.
    float firstX, firstY;
};

class Render_TextLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Render_TextLayout, WrapsShrinksAndAligns) {
    const LayoutCase& c = GetParam();
    RecordingPainter p;
    eng::TextStyle style;
    style.size = c.size;
    style.align = c.align;
    style.valign = c.valign;
    // The layout measures through the painter, and the recording one gives every character half
    // the font size as its width, so the expected breaks don't depend on an installed font.
    eng::TextLayout l = eng::layoutText(p, c.text, c.rect, style);
    std::vector<std::string> lines;
    for (const auto& line : l.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_FLOAT_EQ(l.size, c.fittedSize);
    // Stops the test here when there are no lines, because the checks below index the first one.
    ASSERT_FALSE(l.lines.empty());
    EXPECT_FLOAT_EQ(l.lines[0].origin.x, c.firstX);
    EXPECT_FLOAT_EQ(l.lines[0].origin.y, c.firstY);
}

// The sizes also pin the shrinking step. "Dumpster" has 8 characters: 152 wide at 38, which is too
// much for 150, but 148 at 37, which would fit. Expecting 36 therefore means 37 is never tried. At
// the smallest size, 28, a character is 14 wide, so 7 of them (98) fit in 100 and the eighth
// starts a new line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Render_TextLayout,
    ::testing::Values(
        // 20 px a character at size 40: "hello world" is 220 wide.
        LayoutCase{"hello world", {0, 0, 200, 200}, 40, eng::Align::Left, eng::VAlign::Top, {"hello", "world"}, 40, 0, 0},
        LayoutCase{"a\nb", {0, 0, 200, 200}, 40, eng::Align::Left, eng::VAlign::Top, {"a", "b"}, 40, 0, 0},
        // A word too wide shrinks the text before it is cut: 160 wide at 40, 144 at 36.
        LayoutCase{"Dumpster", {0, 0, 150, 200}, 40, eng::Align::Left, eng::VAlign::Top, {"Dumpster"}, 36, 0, 0},
        // Cut between characters only when even the smallest size is too wide.
        LayoutCase{"abcdefghij", {0, 0, 100, 200}, 40, eng::Align::Left, eng::VAlign::Top, {"abcdefg", "hij"}, 28, 0, 0},
        LayoutCase{"ab", {0, 0, 200, 100}, 40, eng::Align::Center, eng::VAlign::Middle, {"ab"}, 40, 80, 30},
        LayoutCase{"ab", {10, 20, 200, 100}, 40, eng::Align::Right, eng::VAlign::Bottom, {"ab"}, 40, 170, 80},
        // Too tall at 40: steps down to 36, where two lines of 36 fit in 80.
        LayoutCase{"one two three", {0, 0, 130, 80}, 40, eng::Align::Left, eng::VAlign::Top, {"one two", "three"}, 36, 0, 0},
        // Never below 28, even when it still does not fit.
        LayoutCase{"one two six ten", {0, 0, 60, 30}, 40, eng::Align::Left, eng::VAlign::Top,
                   {"one", "two", "six", "ten"}, 28, 0, 0}));

TEST(Render_Utf8, CharactersAndBackspaceKeepMultiByteLettersWhole) {
    // The literal is split before "b" because a hex escape takes in every hex digit that follows,
    // and b is one.
    EXPECT_EQ(eng::utf8Characters("a\xC3\xA9" "b"), (std::vector<std::string>{"a", "\xC3\xA9", "b"}));
    std::string s = "n\xC3\xA9";
    eng::popUtf8Character(s);
    EXPECT_EQ(s, "n");
    eng::popUtf8Character(s);
    // One call more than there are characters: on an empty string it must do nothing.
    eng::popUtf8Character(s);
    EXPECT_EQ(s, "");
}

// ---- the drawing walk ----

class Render_Walk : public ::testing::Test {
protected:
    eng::Scene scene{0};
    eng::Camera camera;
    // Calls pile up over successive drawScene calls, so a test that draws twice clears them in
    // between; otherwise the second check would also see the first frame.
    RecordingPainter painter;
};

TEST_F(Render_Walk, WorldSpritesInHierarchyOrderThenUiSkippingInactive) {
    auto back = solid(4, 4, {1, 1, 1, 255}), front = solid(2, 2, {2, 2, 2, 255}), hidden = solid(2, 2, {3, 3, 3, 255});
    // The canvas is created before the world, so plain hierarchy order would put its text first.
    // Only a walk that draws the sprites before the UI passes.
    eng::Object* canvas = uiObject(scene, nullptr, "Canvas", {0, 0, 1080, 2340});
    uiObject(scene, canvas, "Title", {100, 100, 400, 100})->addComponent<eng::Label>()->text = "Hello";
    eng::Object* world = scene.create("World");
    eng::Object* a = scene.create("Back", world);
    a->addComponent<eng::SpriteRenderer>()->sprite.picture = back;
    // A child of Back rather than a sibling: this checks that a parent is drawn before its
    // children, and that the child's place builds on its parent's.
    eng::Object* b = scene.create("Front", a);
    b->addComponent<eng::SpriteRenderer>()->sprite.picture = front;
    b->setLocalPosition({1, 2, 0});
    eng::Object* h = scene.create("Hidden", world);
    h->addComponent<eng::SpriteRenderer>()->sprite.picture = hidden;
    h->setActive(false);

    eng::drawScene(scene, camera, painter);

    std::vector<const eng::Picture*> pictures;
    // Indices into the recorded calls; -1 means none seen. The first text and the last picture are
    // kept because comparing those two covers every pair.
    int firstText = -1, lastPicture = -1;
    for (size_t i = 0; i < painter.calls.size(); ++i) {
        if (painter.calls[i].kind == Call::Picture) {
            pictures.push_back(painter.calls[i].picture);
            lastPicture = int(i);
        }
        if (painter.calls[i].kind == Call::Text && firstText < 0) firstText = int(i);
    }
    // Compares pointers, so this checks which pictures were drawn and in what order, and that the
    // inactive one was left out.
    EXPECT_EQ(pictures, (std::vector<const eng::Picture*>{back.get(), front.get()}));
    EXPECT_GT(firstText, lastPicture);
    // 100 canvas pixels a world unit, y up in the world: the child lands right of and above the camera's centre.
    Rect frontRect = painter.calls[size_t(lastPicture)].rect;
    // The local position (1, 2) becomes 100 right and 200 up. The further 1 off each coordinate is
    // half of the 2 x 2 picture, which is centred on its position by default.
    EXPECT_EQ(frontRect, (Rect{camera.canvasCenter.x + 100 - 1, camera.canvasCenter.y - 200 - 1, 2, 2}));
    EXPECT_EQ(painter.texts(), std::vector<std::string>{"Hello"});
}

TEST_F(Render_Walk, SpriteSizeFollowsPixelScaleAndPivot) {
    eng::Object* o = scene.create("Desk");
    auto* sr = o->addComponent<eng::SpriteRenderer>();
    sr->sprite.picture = solid(10, 4, {9, 9, 9, 255});
    // Half way across and at the bottom edge: the rect reaches 20 to each side of the position and
    // lies wholly above it.
    sr->sprite.pivot = {0.5f, 0};
    sr->pixelScale = 4;
    Rect r = eng::spriteCanvasRect(*o, *sr, camera);
    // 10 x 4 pixels at 100 a unit, times 4: 0.4 x 0.16 units, 40 x 16 canvas pixels, standing on its position.
    EXPECT_EQ(r, (Rect{camera.canvasCenter.x - 20, camera.canvasCenter.y - 16, 40, 16}));
}

// One look of a button and what the recorded calls must show for it. No case is both pressed and
// disabled.
struct ButtonCase {
    const char* name;
    bool interactable, pressed;
    size_t roundedFills;   // raised: lip + face; pressed: one flat face; disabled: rim + slate
    // Canvas y of the face's top edge; the button itself starts at 1000.
    float faceTop;         // where the face begins: sunk when pressed
    bool labelDimmed;
};

class Render_ButtonLook : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(Render_ButtonLook, RaisedPressedAndDisabledLookDifferentAndCarryTheirLabel) {
    const ButtonCase& c = GetParam();
    eng::Scene scene{0};
    eng::Object* o = uiObject(scene, nullptr, "OkButton", {100, 1000, 400, 140});
    auto* button = o->addComponent<eng::Button>();
    button->color = eng::Color::rgb(70, 110, 170);
    auto* label = uiObject(scene, o, "Text", {0, 0, 400, 140})->addComponent<eng::Label>();
    label->text = "OK";
    label->color = eng::Color::rgb(240, 240, 240);
    if (c.pressed) button->press();
    button->setInteractable(c.interactable);

    RecordingPainter p;
    eng::drawScene(scene, eng::Camera{}, p);
    std::vector<Call> rounded;
    for (const auto& call : p.calls)
        if (call.kind == Call::Rounded) rounded.push_back(call);
    ASSERT_EQ(rounded.size(), c.roundedFills);
    // The face is painted over the lip or rim, so it is the last rounded fill. The size check
    // above guarantees there is one.
    const Call& face = rounded.back();
    EXPECT_FLOAT_EQ(face.rect.y, c.faceTop);
    // Disabled is tested first: it replaces the button's own colour, while pressed only darkens
    // it.
    if (!c.interactable) EXPECT_EQ(face.color, eng::look::disabledFace);
    else if (c.pressed) EXPECT_EQ(face.color, eng::look::shade({70, 110, 170, 255}, 0.85f));
    else EXPECT_EQ(face.color, (Rgba{70, 110, 170, 255}));

    int text = -1;
    for (size_t i = 0; i < p.calls.size(); ++i)
        if (p.calls[i].kind == Call::Text) text = int(i);
    ASSERT_GE(text, 0);
    EXPECT_EQ(p.calls[size_t(text)].color, c.labelDimmed ? eng::look::disabledInk : (Rgba{240, 240, 240, 255}));
    // The label sinks with a pressed button.
    float labelTop = 1000 + (140 - 40) / 2.0f + (c.pressed && c.interactable ? eng::look::kPressDepth : 0);
    EXPECT_FLOAT_EQ(p.calls[size_t(text)].rect.y, labelTop);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Looks, Render_ButtonLook,
                         ::testing::Values(ButtonCase{"raised", true, false, 2, 1000, false},
                                           ButtonCase{"pressed", true, true, 1, 1000 + eng::look::kPressDepth, false},
                                           ButtonCase{"disabled", false, false, 2, 1000 + eng::look::kBorder, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Its words say why it cannot be pressed ("Counter is empty"), so they read.
TEST(Render_DisabledButton, ItsWordsReadOnItsSlate) {
    // Turns the painter's byte colours into the type that contrast takes; alpha is dropped.
    auto color = [](Rgba c) { return eng::Color::rgb(c.r, c.g, c.b); };
    EXPECT_GE(bb::kit::contrast(color(eng::look::disabledInk), color(eng::look::disabledFace)), 4.5f);
}

TEST_F(Render_Walk, AnOpenDropDownListIsDrawnAboveLaterControls) {
    eng::Object* canvas = uiObject(scene, nullptr, "Canvas", {0, 0, 1080, 2340});
    auto* d = uiObject(scene, canvas, "DifficultyDropdown", {100, 500, 600, 120})->addComponent<eng::Dropdown>();
    d->options = {"Easy", "Normal", "Hard"};
    // Comes later in the hierarchy and starts at 600, above the dropdown's lower edge at 620, so
    // it would paint over the open list if the list were drawn in its plain turn.
    auto* cover = uiObject(scene, canvas, "Cover", {0, 600, 1080, 600})->addComponent<eng::Panel>();
    cover->color = eng::Color::rgb(1, 2, 3);

    eng::drawScene(scene, camera, painter);
    EXPECT_EQ(painter.texts(), std::vector<std::string>{"Easy"});
    // indexOf gives -1 when no call matches: a closed dropdown draws its chosen option but no
    // list.
    EXPECT_EQ(painter.indexOf(Call::Rounded, eng::look::palette::listFill), -1);

    d->expanded = true;
    painter.calls.clear();
    eng::drawScene(scene, camera, painter);
    int list = painter.indexOf(Call::Rounded, eng::look::palette::listFill);
    int coverAt = painter.indexOf(Call::Rounded, {1, 2, 3, 255});
    ASSERT_GE(list, 0);
    EXPECT_GT(list, coverAt);
    // The first "Easy" is the closed control, which stays drawn; the other three are the rows of
    // the list.
    EXPECT_EQ(painter.texts(), (std::vector<std::string>{"Easy", "Easy", "Normal", "Hard"}));
    EXPECT_EQ(painter.calls[size_t(list)].rect, eng::look::dropdownListRect({100, 500, 600, 120}, 3));
}

TEST_F(Render_Walk, AFocusedFieldShowsItsCaretAfterTheTextAndBlinks) {
    eng::Object* o = uiObject(scene, nullptr, "SaveNameField", {100, 300, 800, 120});
    auto* field = o->addComponent<eng::TextField>();
    auto* label = uiObject(scene, o, "Text", {24, 0, 752, 120})->addComponent<eng::Label>();
    field->textLabel = label;
    field->setText("abc");
    // Draws a new frame in the given blink phase and returns the carets in it. A caret is
    // recognised as a plain fill in the accent colour, so any other such fill in this scene would
    // be counted too.
    auto caretCalls = [&](bool visible) {
        painter.calls.clear();
        eng::drawScene(scene, camera, painter, eng::DrawOptions{visible});
        std::vector<Call> out;
        for (const auto& c : painter.calls)
            if (c.kind == Call::Fill && c.color == eng::look::palette::accent) out.push_back(c);
        return out;
    };
    // Without focus there is no caret, even in the phase that shows it.
    EXPECT_TRUE(caretCalls(true).empty());
    field->focused = true;
    auto carets = caretCalls(true);
    ASSERT_EQ(carets.size(), 1u);
    // "abc" at size 40 is 60 wide from the label's left edge at 124.
    EXPECT_FLOAT_EQ(carets[0].rect.x, 124 + 60 + 2);
    EXPECT_TRUE(caretCalls(false).empty());
}

TEST_F(Render_Walk, AnEmptyFieldShowsItsPlaceholder) {
    eng::Object* o = uiObject(scene, nullptr, "SaveNameField", {100, 300, 800, 120});
    auto* field = o->addComponent<eng::TextField>();
    field->placeholder = "Save name";
    field->textLabel = uiObject(scene, o, "Text", {24, 0, 752, 120})->addComponent<eng::Label>();
    eng::drawScene(scene, camera, painter);
    // The list must match exactly, so the placeholder stands in for the text and is never drawn
    // along with it.
    EXPECT_EQ(painter.texts(), std::vector<std::string>{"Save name"});
    field->setText("Mine");
    painter.calls.clear();
    eng::drawScene(scene, camera, painter);
    EXPECT_EQ(painter.texts(), std::vector<std::string>{"Mine"});
}

// ---- offscreen pictures through SDL's software renderer ----

class Render_Offscreen : public ::testing::Test {
protected:
    // Loaded on first use and shared by all the screens these tests make, so the font is looked up
    // once in a run.
    static std::shared_ptr<eng::Fonts> fonts() {
        static auto f = std::make_shared<eng::Fonts>(eng::findFontFile(""));
        return f;
    }
    // Counts exact matches only, so pixels blended at the edge of a letter are left out. The area
    // is clipped to the picture, and its right and bottom edges are exclusive.
    static size_t count(const eng::Picture& pic, Rect area, Rgba c) {
        size_t n = 0;
        for (int y = std::max(0, int(area.y)); y < std::min(pic.height(), int(area.y + area.h)); ++y)
            for (int x = std::max(0, int(area.x)); x < std::min(pic.width(), int(area.x + area.w)); ++x)
                if (pic.at(x, y) == c) ++n;
        return n;
    }
    eng::Scene scene{0};
    eng::Camera camera;
};

TEST_F(Render_Offscreen, ALabelsColourAppearsWhereTheLabelIsAndNowhereElse) {
    ASSERT_TRUE(fonts()->available()) << "DejaVu Sans is needed for text";
    auto* label = uiObject(scene, nullptr, "MoneyText", {40, 100, 500, 90})->addComponent<eng::Label>();
    label->text = "1234.5";
    label->fontSize = 60;
    label->color = eng::Color::rgb(20, 220, 90);
    // Exactly half of the 1080 x 2340 canvas in both directions, so there are no bars and canvas
    // coordinates are simply halved.
    eng::OffscreenScreen screen(540, 1170, fonts());
    eng::Picture pic = screen.render(&scene, camera);
    ASSERT_EQ(pic.width(), 540);
    const Rgba green{20, 220, 90, 255};
    // The canvas is halved on a 540-wide screen.
    EXPECT_GT(count(pic, {20, 50, 250, 45}, green), 150u);
    // The whole picture holds no more of this colour than the label's rect does, so none of it was
    // drawn elsewhere.
    EXPECT_EQ(count(pic, {0, 0, 540, 1170}, green), count(pic, {20, 50, 250, 45}, green));
}

TEST_F(Render_Offscreen, PicturesScaleNearestNeighbourWithTheirTint) {
    auto pic = std::make_shared<eng::Picture>(2, 1);
    pic->set(0, 0, {200, 40, 40, 255});
    pic->set(1, 0, {40, 40, 200, 255});
    eng::Object* o = scene.create("Pair");
    auto* sr = o->addComponent<eng::SpriteRenderer>();
    sr->sprite.picture = pic;
    sr->sprite.pixelsPerUnit = 1;  // each picture pixel is one world unit: 100 canvas pixels
    // The tint multiplies each channel: green 40 becomes 20, while red and blue keep their values.
    sr->color = eng::Color{1, 0.5f, 1, 1};
    eng::OffscreenScreen screen(1080, 2340, fonts());
    eng::Picture out = screen.render(&scene, camera);
    int cx = int(camera.canvasCenter.x), cy = int(camera.canvasCenter.y);
    // Hard edge at the centre: no blended column between the two halves.
    EXPECT_EQ(out.at(cx - 100, cy), (Rgba{200, 20, 40, 255}));
    EXPECT_EQ(out.at(cx - 1, cy), (Rgba{200, 20, 40, 255}));
    EXPECT_EQ(out.at(cx, cy), (Rgba{40, 20, 200, 255}));
    // The pair covers 200 x 100 canvas pixels around the centre, so this is its last pixel at the
    // lower right; the next check is one column past the edge.
    EXPECT_EQ(out.at(cx + 99, cy + 49), (Rgba{40, 20, 200, 255}));
    EXPECT_EQ(out.at(cx + 100, cy), eng::look::palette::canvas);
}

TEST_F(Render_Offscreen, AWideScreenLetterboxesTheCanvas) {
    // Height sets the scale here: 1170 / 2340 is 0.5, so the canvas takes 540 of the 1080 columns
    // and leaves a bar of 270 on each side.
    eng::OffscreenScreen screen(1080, 1170, fonts());
    eng::Picture out = screen.render(&scene, camera);
    // The canvas is 540 wide in the middle; the sides are bars.
    EXPECT_EQ(out.at(100, 500), eng::look::palette::backdrop);
    EXPECT_EQ(out.at(540, 500), eng::look::palette::canvas);
    EXPECT_EQ(out.at(1000, 500), eng::look::palette::backdrop);
}

TEST_F(Render_Offscreen, WindowSizedAndHeadlessPicturesAgreeAtTheSameSize) {
    auto* label = uiObject(scene, nullptr, "Title", {40, 100, 900, 90})->addComponent<eng::Label>();
    label->text = "Same pixels";
    scene.create("Box")->addComponent<eng::SpriteRenderer>()->sprite.picture = solid(30, 20, {90, 60, 30, 255});
    // Two separate screens, so the result may depend only on the scene, the camera and the size,
    // not on anything a screen keeps.
    eng::OffscreenScreen a(540, 1170, fonts()), b(540, 1170, fonts());
    EXPECT_EQ(a.render(&scene, camera).pixels(), b.render(&scene, camera).pixels());
}

// ---- the art ----

TEST(Render_Art, BackgroundsFillTheWorldViewAndDifferFromEachOther) {
    std::vector<eng::PicturePtr> all = {bb::art::roomBackground(),   bb::art::shedBackground(),
                                        bb::art::alleyBackground(),  bb::art::pcShopBackground(),
                                        bb::art::outsideBackground(), bb::art::benchmarkHallBackground()};
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(all[i]->width(), bb::art::kBackgroundWidth);
        ASSERT_EQ(all[i]->height(), bb::art::kBackgroundHeight);
        // ASSERT rather than EXPECT: one hole ends the test instead of reporting a failure for
        // every transparent pixel.
        for (const auto& px : all[i]->pixels()) ASSERT_EQ(px.a, 255) << "background " << i << " has a hole";
        // Compares with the earlier backgrounds only, so each pair is checked once.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(all[i]->pixels(), all[j]->pixels()) << i << " and " << j;
    }
    // Compares the pointers, not the pixels: a second call must return the same picture.
    EXPECT_EQ(bb::art::roomBackground(), bb::art::roomBackground()) << "made once and shared";
}

TEST(Render_Art, TintedSceneryIsPaleSoTheSeasonGivesItsColour) {
    for (const auto& pic : {bb::art::treeCrownPicture(), bb::art::grassPicture(), bb::art::bushPicture()}) {
        size_t opaque = 0, transparent = 0;
        for (const auto& px : pic->pixels()) {
            // The colour of a fully transparent pixel is never seen, so it is only counted. Partly
            // transparent ones go through the colour checks below.
            if (px.a == 0) {
                ++transparent;
                continue;
            }
            ++opaque;
            EXPECT_GE(std::min({px.r, px.g, px.b}), 160);
            // The channels must lie close together, so the picture is nearly grey and brings no
            // hue of its own to the tint: (180, 176, 170) passes with a spread of 10, (200, 180,
            // 170) fails with 30.
            EXPECT_LE(std::max({px.r, px.g, px.b}) - std::min({px.r, px.g, px.b}), 16);
        }
        // Without this, a picture with nothing drawn in it would pass, since the colour checks
        // would never run.
        EXPECT_GT(opaque, 0u);
        EXPECT_GT(transparent, 0u) << "a shape, not a block";
    }
}
