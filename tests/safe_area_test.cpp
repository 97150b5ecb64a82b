// A phone's safe area: the canvas is laid out and letterboxed inside it,
// while the backgrounds drawn to the canvas's edges go on over the strips
// under the status bar and the home indicator; a screen without insets (a
// desktop's window) is drawn as it always was.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/control_look.h"
#include "platform/render/scene_drawer.h"
#include "platform/scene.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/safe_area_fit.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/ui.h"
#include "render_test_support.h"

namespace {

using eng::Rect;
using eng::Rgba;
using rendertest::Call;

// The canvas's height and margins are the screen's, for the whole process:
// each test leaves them as it found them.
class SafeArea : public ::testing::Test {
protected:
    void TearDown() override {
        eng::setCanvasHeight(eng::kCanvasHeight);
        eng::setCanvasMargins({});
    }
};

// ---- where the canvas lands ----

struct FitCase {
    std::string what;
    int w, h;
    eng::ScreenInsets insets;
    float canvasHeight;
    eng::CanvasMargins margins;
};

class SafeArea_Fit : public SafeArea, public ::testing::WithParamInterface<FitCase> {};

TEST_P(SafeArea_Fit, TheCanvasFillsTheSafeAreaAndItsMarginsReachTheScreensEdges) {
    const FitCase& c = GetParam();
    eng::setCanvasHeight(eng::canvasHeightFor(eng::safeWidth(c.w, c.insets), eng::safeHeight(c.h, c.insets)));
    EXPECT_EQ(eng::canvasHeight(), c.canvasHeight);
    const eng::SafeAreaFit placed = eng::fitInsideSafeArea(c.w, c.h, c.insets);
    const eng::CanvasFit& fit = placed.fit;
    const eng::CanvasMargins& m = placed.margins;
    EXPECT_NEAR(m.top, c.margins.top, 0.05);
    EXPECT_NEAR(m.right, c.margins.right, 0.05);
    EXPECT_NEAR(m.bottom, c.margins.bottom, 0.05);
    EXPECT_NEAR(m.left, c.margins.left, 0.05);
    // Inside the safe area, touching it at two opposite edges.
    const float top = fit.offsetY, bottom = fit.offsetY + eng::canvasHeight() * fit.scale;
    const float left = fit.offsetX, right = fit.offsetX + eng::kCanvasWidth * fit.scale;
    EXPECT_GE(top, float(c.insets.top));
    EXPECT_LE(bottom, float(c.h - c.insets.bottom) + 0.01f);
    EXPECT_GE(left, float(c.insets.left));
    EXPECT_LE(right, float(c.w - c.insets.right) + 0.01f);
    EXPECT_TRUE(std::abs(right - left - float(eng::safeWidth(c.w, c.insets))) < 1.0f ||
                std::abs(bottom - top - float(eng::safeHeight(c.h, c.insets))) < 1.0f);
    // A margin, where there is one, ends at the screen's edge.
    if (c.insets.top > 0) {
        EXPECT_NEAR(top - m.top * fit.scale, 0, 0.01);
    }
    if (c.insets.bottom > 0) {
        EXPECT_NEAR(bottom + m.bottom * fit.scale, float(c.h), 0.01);
    }
    if (c.insets.left > 0) {
        EXPECT_NEAR(left - m.left * fit.scale, 0, 0.01);
    }
}

// 390 x 844 and 412 x 915 CSS pixels at 3 and 2.625, with a status bar of
// 59 px and a home indicator of 34 px; a desktop's window; a tablet on its
// side, whose letterbox bars left and right stay bars; a phone on its side,
// whose camera's cut-out lies in a letterbox bar, which the picture covers;
// a safe area taller than 21:9, whose letterbox bars the picture covers too.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeArea_Fit,
    ::testing::Values(FitCase{"a desktop window", 540, 1170, {}, 2340, {}},
                      FitCase{"a phone of 390 x 844", 1170, 2532, {177, 0, 102, 0}, 2080, {163.41f, 0, 94.17f, 0}},
                      FitCase{"a phone of 412 x 915", 1082, 2402, {155, 0, 89, 0}, 2154, {154.71f, 0, 88.85f, 0}},
                      FitCase{"a tablet on its side", 2000, 1200, {60, 0, 0, 0}, 1920, {101.05f, 0, 0, 0}},
                      FitCase{"a cut-out in a letterbox bar", 2532, 1170, {0, 0, 0, 141}, 1920, {0, 0, 0, 1652.51f}},
                      FitCase{"a safe area taller than the tallest canvas", 1080, 2800, {40, 0, 20, 0}, 2520,
                              {150, 0, 130, 0}}),
    [](const auto& info) {
        std::string name;
        for (char ch : info.param.what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(SafeArea, WithoutInsetsTheCanvasIsLetterboxedAsBefore) {
    for (const auto& [w, h] : {std::pair{540, 1170}, std::pair{1080, 1170}, std::pair{720, 2400}}) {
        const eng::SafeAreaFit placed = eng::fitInsideSafeArea(w, h, {});
        const eng::CanvasFit plain = eng::CanvasFit::letterbox(w, h);
        EXPECT_EQ(placed.fit.scale, plain.scale) << w << "x" << h;
        EXPECT_EQ(placed.fit.offsetX, plain.offsetX) << w << "x" << h;
        EXPECT_EQ(placed.fit.offsetY, plain.offsetY) << w << "x" << h;
        EXPECT_EQ(placed.margins, eng::CanvasMargins{}) << w << "x" << h;
    }
}

// ---- what goes on over the margins ----

eng::Object* panelObject(eng::Scene& scene, const std::string& name, Rect r, eng::Color color) {
    eng::Object* o = scene.create(name);
    o->addComponent<eng::RectTransform>()->rect = r;
    auto* panel = o->addComponent<eng::Panel>();
    panel->color = color;
    panel->rounded = false;
    return o;
}

// A top bar, a bottom bar, a window's backdrop over the whole canvas and a
// card inside it, on a canvas of 2080 with a phone's margins.
class SafeArea_Drawing : public SafeArea {
protected:
    void SetUp() override {
        eng::setCanvasHeight(2080);
        panelObject(scene, "TopBar", {0, 0, 1080, 240}, topColour);
        panelObject(scene, "BottomBar", {0, 1800, 1080, 280}, bottomColour);
        panelObject(scene, "Backdrop", {0, 0, 1080, 2080}, backdropColour);
        panelObject(scene, "Card", {30, 400, 1020, 600}, cardColour);
    }
    std::vector<Rect> drawnRects() {
        rendertest::RecordingPainter painter;
        eng::drawScene(scene, camera, painter);
        std::vector<Rect> rects;
        for (const Call& call : painter.calls)
            if (call.kind == Call::Fill) rects.push_back(call.rect);
        return rects;
    }
    const eng::Color topColour = eng::Color::rgb(200, 30, 30);
    const eng::Color bottomColour = eng::Color::rgb(30, 200, 30);
    const eng::Color backdropColour = eng::Color::rgb(0, 0, 0, 150);
    const eng::Color cardColour = eng::Color::rgb(30, 30, 200);
    eng::Scene scene{0};
    eng::Camera camera;
};

TEST_F(SafeArea_Drawing, BackgroundsAtTheCanvasEdgesGoOnOverTheMarginsAndNothingElseMoves) {
    eng::setCanvasMargins({163, 0, 94, 0});
    EXPECT_EQ(drawnRects(), (std::vector<Rect>{
                                {0, -163, 1080, 2080 + 163 + 94},  // the canvas's own colour
                                {0, -163, 1080, 240 + 163},        // the top bar
                                {0, 1800, 1080, 280 + 94},         // the bottom bar
                                {0, -163, 1080, 2080 + 163 + 94},  // the backdrop
                                {30, 400, 1020, 600},              // the card, inside
                            }));
}

TEST_F(SafeArea_Drawing, WithoutMarginsEveryBackgroundIsDrawnAsLaidOut) {
    EXPECT_EQ(drawnRects(), (std::vector<Rect>{{0, 0, 1080, 2080},
                                               {0, 0, 1080, 240},
                                               {0, 1800, 1080, 280},
                                               {0, 0, 1080, 2080},
                                               {30, 400, 1020, 600}}));
}

// On SDL's software renderer as a phone of 390 x 844 at 3: the strips show the
// bars, the card stays where it was laid out.
TEST_F(SafeArea_Drawing, ThePhonesStripsShowTheBarsPixels) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    scene.find("Backdrop")->setActive(false);
    constexpr int kW = 1170, kH = 2532;
    const eng::ScreenInsets insets{177, 0, 102, 0};
    eng::setCanvasHeight(eng::canvasHeightFor(eng::safeWidth(kW, insets), eng::safeHeight(kH, insets)));
    const eng::SafeAreaFit placed = eng::fitInsideSafeArea(kW, kH, insets);
    eng::setCanvasMargins(placed.margins);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, eng::kPixelFormat);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    {
        eng::Fonts fonts(eng::findFontFile(""));
        eng::SdlPainter painter(renderer, fonts);
        painter.setFit(placed.fit);
        painter.clear(eng::look::palette::backdrop);
        eng::drawScene(scene, camera, painter);
        painter.endFrame();
    }
    const auto at = [&](int x, int y) {
        const uint32_t v = static_cast<const uint32_t*>(surface->pixels)[size_t(y) * kW + size_t(x)];
        return Rgba{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
    };
    const Rgba top = eng::toRgba(topColour), bottom = eng::toRgba(bottomColour), card = eng::toRgba(cardColour);
    for (int x : {0, 585, kW - 1}) {
        EXPECT_EQ(at(x, 0), top) << "the top strip at " << x;
        EXPECT_EQ(at(x, insets.top - 1), top) << "the top strip's foot at " << x;
        EXPECT_EQ(at(x, kH - insets.bottom), bottom) << "the bottom strip at " << x;
        EXPECT_EQ(at(x, kH - 1), bottom) << "the bottom strip's foot at " << x;
    }
    // The card, from canvas y 400 to 1000, lands below the status bar's strip.
    const float scale = placed.fit.scale;
    const int cardTop = int(std::lround(400 * scale + placed.fit.offsetY));
    EXPECT_EQ(at(585, cardTop + 2), card);
    EXPECT_EQ(at(585, cardTop - 2), eng::look::palette::canvas);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
