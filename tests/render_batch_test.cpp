// A frame drawn as one batch through the compositor, on SDL's renderers: what
// later opaque drawing hides is left out, and a screen that keeps its pixels
// draws again only where the frame changed. Either way every frame must be,
// pixel for pixel, the frame a fresh screen draws whole.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/console.h"
#include "core/gm.h"
#include "pcmodel/catalogue_store.h"
#include "platform/engine.h"
#include "platform/render/control_look.h"
#include "platform/render/scene_drawer.h"
#include "platform/scene.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen_screen.h"
#include "platform/sdl/sdl_painter.h"
#include "records/menu_params.h"
#include "scenes/scenes.h"

#if defined(__SANITIZE_ADDRESS__)
#define BB_LEAKS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BB_LEAKS_CHECKED 1
#endif
#endif
#ifdef BB_LEAKS_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using eng::Rect;
using eng::Rgba;

std::shared_ptr<eng::Fonts> fonts() {
    static auto f = std::make_shared<eng::Fonts>(eng::findFontFile(""));
    return f;
}

eng::Object* uiObject(eng::Scene& scene, eng::Object* parent, const std::string& name, Rect r) {
    eng::Object* o = scene.create(name, parent);
    o->addComponent<eng::RectTransform>()->rect = r;
    return o;
}

eng::PicturePtr checker(int w, int h, Rgba a, Rgba b) {
    auto pic = std::make_shared<eng::Picture>(w, h, a);
    for (int y = 0; y < h; ++y)
        for (int x = (y % 2); x < w; x += 2) pic->set(x, y, b);
    return pic;
}

// "the same" or how many pixels differ and where the first one is.
std::string difference(const eng::Picture& a, const eng::Picture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "different sizes";
    size_t count = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.at(x, y) == b.at(x, y)) && count++ == 0) first = std::to_string(x) + "," + std::to_string(y);
    return count == 0 ? "the same" : std::to_string(count) + " pixels differ, the first at " + first;
}

// A small scene of every kind of drawing, and a screen that keeps its
// pixels from frame to frame.
class Render_Batch : public ::testing::Test {
protected:
    void SetUp() override {
        background = scene.create("Background");
        auto* bg = background->addComponent<eng::SpriteRenderer>();
        bg->sprite.picture = checker(108, 160, {70, 90, 60, 255}, {90, 70, 60, 255});
        bg->sprite.pixelsPerUnit = 10;
        item = scene.create("Item");
        itemSprite = item->addComponent<eng::SpriteRenderer>();
        itemSprite->sprite.picture = checker(20, 12, {200, 180, 40, 255}, {0, 0, 0, 0});
        item->setLocalPosition({1, 2, 0});
        card = uiObject(scene, nullptr, "Card", {60, 300, 960, 700});
        card->addComponent<eng::Panel>()->color = eng::Color::rgb(34, 38, 48, 240);
        title = uiObject(scene, card, "Title", {40, 40, 880, 120})->addComponent<eng::Label>();
        title->text = "Money 100.0";
        eng::Object* b = uiObject(scene, card, "OkButton", {300, 500, 360, 140});
        button = b->addComponent<eng::Button>();
        button->color = eng::Color::rgb(66, 104, 160);
        uiObject(scene, b, "Text", {0, 0, 360, 140})->addComponent<eng::Label>()->text = "OK";
        bar = uiObject(scene, nullptr, "Bar", {0, 0, 1080, 220});
        bar->addComponent<eng::Panel>()->color = eng::Color::rgb(24, 26, 32, 250);
    }

    // The kept screen's frame equals a fresh screen's whole frame.
    void expectSameAsFresh(const std::string& what) {
        const eng::Picture kept = screen.render(&scene, camera);
        eng::OffscreenScreen fresh(540, 1170, fonts());
        ASSERT_EQ(difference(kept, fresh.render(&scene, camera)), "the same") << what;
    }

    eng::Scene scene{0};
    eng::Camera camera;
    eng::OffscreenScreen screen{540, 1170, fonts()};
    eng::Object* background = nullptr;
    eng::Object* item = nullptr;
    eng::SpriteRenderer* itemSprite = nullptr;
    eng::Object* card = nullptr;
    eng::Label* title = nullptr;
    eng::Button* button = nullptr;
    eng::Object* bar = nullptr;
};

TEST_F(Render_Batch, EveryChangeDrawsTheFrameAFreshScreenDraws) {
    ASSERT_TRUE(fonts()->available()) << "DejaVu Sans is needed for text";
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"a label's text", [&] { title->text = "Money 1250.5"; }},
        {"a sprite moved", [&] { item->setLocalPosition({-3, -1, 0}); }},
        {"a sprite turned", [&] { item->setLocalRotation(30); }},
        {"a sprite mirrored", [&] { item->setLocalScale({-1, 1}); }},
        {"a sprite's tint", [&] { itemSprite->color = eng::Color{1, 1, 1, 0.5f}; }},
        {"a button pressed", [&] { button->setInteractable(false); }},
        {"a card's colour", [&] { card->getComponent<eng::Panel>()->color = eng::Color::rgb(120, 40, 40, 200); }},
        {"a card hidden", [&] { card->setActive(false); }},
        {"a card shown again", [&] { card->setActive(true); }},
        {"an object added", [&] { uiObject(scene, bar, "Note", {20, 20, 400, 80})->addComponent<eng::Label>()->text = "New"; }},
        {"the background gone", [&] { background->setActive(false); }},
        {"nothing again", [] {}},
    };
    expectSameAsFresh("the first frame");
    for (const auto& [what, change] : changes) {
        change();
        expectSameAsFresh(what);
    }
}

// What is blended once and copied later (a bar over a picture, a text over
// a colour) is blended again when what lies under it changes: every whole
// frame of a screen that has drawn the scene before is a fresh screen's frame.
TEST_F(Render_Batch, WhatIsBlendedOnceFollowsWhatLiesUnderIt) {
    ASSERT_TRUE(fonts()->available()) << "DejaVu Sans is needed for text";
    eng::Object* label = uiObject(scene, bar, "BarLabel", {20, 20, 600, 120});
    label->addComponent<eng::Label>()->text = "Week 3";
    auto* bg = background->getComponent<eng::SpriteRenderer>();
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the picture under the bar", [&] { bg->sprite.picture = checker(108, 160, {20, 90, 160, 255}, {200, 40, 30, 255}); }},
        {"the picture moved under the bar", [&] { background->setLocalPosition({0.5f, -0.3f, 0}); }},
        {"the bar's colour", [&] { bar->getComponent<eng::Panel>()->color = eng::Color::rgb(90, 20, 20, 200); }},
        {"the text over the bar", [&] { label->getComponent<eng::Label>()->text = "Week 4"; }},
        {"the bar gone from over the picture", [&] { bar->getComponent<eng::RectTransform>()->rect = {0, 1900, 1080, 220}; }},
    };
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1170, 32, eng::kPixelFormat);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    {
        eng::SdlPainter painter(renderer, *fonts());
        // A whole frame, as after a change of place: the painter forgets what it drew.
        auto wholeFrame = [&] {
            painter.setFit(eng::CanvasFit::letterbox(540, 1170));
            painter.clear(eng::look::palette::backdrop);
            eng::drawScene(scene, camera, painter);
            painter.endFrame();
            eng::Picture out(540, 1170);
            for (int y = 0; y < 1170; ++y)
                for (int x = 0; x < 540; ++x) {
                    const uint32_t v = static_cast<const uint32_t*>(surface->pixels)[size_t(y) * 540 + size_t(x)];
                    out.set(x, y, {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)});
                }
            return out;
        };
        for (const auto& [what, change] : changes) {
            // Twice, so that the second frame copies what the first blended.
            wholeFrame();
            wholeFrame();
            change();
            eng::OffscreenScreen fresh(540, 1170, fonts());
            ASSERT_EQ(difference(wholeFrame(), fresh.render(&scene, camera)), "the same") << what;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A window redraws only on a change, so few frames pass while the player goes
// from place to place: what is blended once stays within about one and a
// half screens however many places were seen, and the frames stay right.
TEST_F(Render_Batch, WhatIsBlendedOnceStaysWithinItsBudget) {
    ASSERT_TRUE(fonts()->available()) << "DejaVu Sans is needed for text";
    constexpr int kPlaces = 12;
    std::vector<eng::Object*> places;
    for (int i = 0; i < kPlaces; ++i) {
        eng::Object* place = uiObject(scene, nullptr, "Place" + std::to_string(i), {60, 300, 960, 1500});
        place->addComponent<eng::Panel>()->color = eng::Color::rgb(uint8_t(20 * i), 40, 90, 200);
        uiObject(scene, place, "Name", {40, 40, 880, 120})->addComponent<eng::Label>()->text = "Place " + std::to_string(i);
        place->setActive(false);
        places.push_back(place);
    }
    card->setActive(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1170, 32, eng::kPixelFormat);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    {
        eng::SdlPainter painter(renderer, *fonts());
        const int64_t budget = int64_t(540) * 1170 * 3 / 2;
        int64_t most = 0;
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < kPlaces; ++i) {
                for (int j = 0; j < kPlaces; ++j) places[size_t(j)]->setActive(j == i);
                for (int frame = 0; frame < 2; ++frame) {
                    painter.setFit(eng::CanvasFit::letterbox(540, 1170));
                    painter.clear(eng::look::palette::backdrop);
                    eng::drawScene(scene, camera, painter);
                    painter.endFrame();
                }
                most = std::max(most, painter.blendedOnceArea());
                EXPECT_LE(painter.blendedOnceArea(), budget) << "place " << i;
                eng::Picture out(540, 1170);
                for (int y = 0; y < 1170; ++y)
                    for (int x = 0; x < 540; ++x) {
                        const uint32_t v = static_cast<const uint32_t*>(surface->pixels)[size_t(y) * 540 + size_t(x)];
                        out.set(x, y, {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)});
                    }
                eng::OffscreenScreen fresh(540, 1170, fonts());
                ASSERT_EQ(difference(out, fresh.render(&scene, camera)), "the same") << "place " << i;
            }
        EXPECT_GT(most, budget / 2) << "the places are large enough to reach the budget";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The OpenGL driver keeps memory to the end of the process and is unloaded
// before the leak check runs, so its blocks cannot even be named: what this
// thread allocates while one lives is left out of the check.
struct GlDriverAllocationsUnchecked {
#ifdef BB_LEAKS_CHECKED
    GlDriverAllocationsUnchecked() { __lsan_disable(); }
    ~GlDriverAllocationsUnchecked() { __lsan_enable(); }
#endif
};

// A GPU's renderer, where one can be had (SDL's offscreen video with OpenGL,
// software OpenGL will do). Drawn whole (as after a change of place), the
// first frame draws everything as it is, as drawing into textures costs it
// more than a frame saves, and from the second on what stays the same is
// blended once and copied. A small change is drawn into a layer that keeps
// the frames: whole the first time, as the whole frames before went straight
// to the output, then only what changed. Either way the frames are the first
// one's pixel for pixel, or a whole frame's after a change.
TEST_F(Render_Batch, AGpuRendererBlendsOnceOnlyWhatTheFrameBeforeDrewToo) {
    ASSERT_TRUE(fonts()->available()) << "DejaVu Sans is needed for text";
    [[maybe_unused]] GlDriverAllocationsUnchecked unchecked;
    // Over the tests' dummy driver, which has no GPU.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!video) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("gpu", 0, 0, 540, 1170, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (renderer) SDL_GetRendererInfo(renderer, &info);
    const bool gpu = renderer && !(info.flags & SDL_RENDERER_SOFTWARE) && SDL_RenderTargetSupported(renderer);
    std::vector<eng::Picture> frames;
    std::vector<int64_t> blendedOnce;
    eng::Picture changed, changedAgain, unchangedAgain, wholeAfterChange;
    int64_t firstChangeDrawn = 0, secondChangeDrawn = 0, wholeDrawn = 0;
    auto drawn = [](const eng::FrameWork& work) { return work.filled + work.blended + work.copied; };
    if (gpu) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        eng::SdlPainter painter(renderer, *fonts());
        auto frame = [&](bool whole) {
            if (whole) painter.setFit(eng::CanvasFit::letterbox(w, h));
            painter.clear(eng::look::palette::backdrop);
            eng::drawScene(scene, camera, painter);
            eng::Picture out(w, h);
            std::vector<uint32_t> argb(size_t(w) * size_t(h));
            SDL_RenderReadPixels(renderer, nullptr, eng::kPixelFormat, argb.data(), w * 4);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint32_t v = argb[size_t(y) * size_t(w) + size_t(x)];
                    out.set(x, y, {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255});
                }
            SDL_RenderPresent(renderer);
            painter.endFrame();
            return out;
        };
        for (int i = 0; i < 5; ++i) {
            frames.push_back(frame(true));
            blendedOnce.push_back(painter.blendedOnceArea());
        }
        title->text = "Money 1250.5";
        changed = frame(false);
        firstChangeDrawn = drawn(painter.lastWork());
        title->text = "Money 1251.5";
        changedAgain = frame(false);
        secondChangeDrawn = drawn(painter.lastWork());
        unchangedAgain = frame(false);
        wholeAfterChange = frame(true);
        wholeDrawn = drawn(painter.lastWork());
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!gpu) GTEST_SKIP() << "no GPU renderer that draws into textures";
    EXPECT_EQ(blendedOnce[0], 0) << "the first frame blends nothing once";
    EXPECT_GT(blendedOnce[1], 0) << "the second frame blends once what the first drew";
    EXPECT_GE(blendedOnce.back(), blendedOnce[1]);
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(difference(frames[i], frames[0]), "the same") << "frame " << i;
    EXPECT_NE(difference(changed, frames[0]), "the same") << "the label changed";
    EXPECT_NE(difference(changedAgain, changed), "the same") << "the label changed again";
    EXPECT_EQ(difference(changedAgain, wholeAfterChange), "the same");
    EXPECT_EQ(difference(unchangedAgain, wholeAfterChange), "the same");
    EXPECT_GE(2 * firstChangeDrawn, wholeDrawn) << "the layer behind the output is drawn whole";
    EXPECT_LT(10 * secondChangeDrawn, wholeDrawn) << "the layer holding the frame before gets only the label";
}

// The real game scene, driven through its controls, on a screen that keeps
// its pixels: after every step its frame is a fresh screen's frame.
class Render_BatchGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "bb-batch-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        data = pattern;
        auto& engine = eng::Engine::get();
        engine.reset();
        engine.setDataFolder(std::make_unique<eng::DataFolder>(data));
        engine.random().setSeed(5);
        bb::registerScenes();
        engine.loadScene(0);
        console = std::make_unique<bb::Console>(engine);
    }
    void TearDown() override {
        console.reset();
        eng::Engine::get().reset();
        bb::menuParams() = bb::MenuParams{};
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    std::filesystem::path data;
    std::unique_ptr<bb::Console> console;
};

TEST_F(Render_BatchGame, AToursFramesAreTheFramesAFreshScreenDraws) {
    ASSERT_TRUE(fonts()->available()) << "DejaVu Sans is needed for text";
    eng::OffscreenScreen kept(540, 1170, fonts());
    auto& engine = eng::Engine::get();
    const std::vector<std::string> steps = {
        "tap OpenNewGamePanelButton",
        "set-menu loadAction=0 saveName=batch difficulty=2 startingYear=1995 sbm=0",
        "open-scene 1",
        "advance 0.5",
        "tap EnableShedButton",
        "tap EnableDumpsterButton",
        "tap EnablePcShopButton",
        "tap OpenMailPanelButton",
        "tap EnableOutsideButton",
        "tap EnableBenchmarkButton",
        "tap EnableRoomButton",
        "advance 61",
        "tap NextWeekButton",
        "advance 0.5",
    };
    for (const std::string& step : steps) {
        console->execute(step);
        ASSERT_TRUE(engine.scene()) << step;
        const eng::Picture frame = kept.render(engine.scene(), engine.camera());
        eng::OffscreenScreen fresh(540, 1170, fonts());
        ASSERT_EQ(difference(frame, fresh.render(engine.scene(), engine.camera())), "the same") << "after " << step;
    }
}

}  // namespace
