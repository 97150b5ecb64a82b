// A frame drawn as one batch: what later opaque drawing hides is left out,
// and a screen that keeps its pixels draws again only where the frame
// changed. Either way every frame must be, pixel for pixel, the frame a fresh
// screen draws whole.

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
#include "platform/render/scene_drawer.h"
#include "platform/scene.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen_screen.h"
#include "platform/sdl/sdl_painter.h"
#include "records/menu_params.h"
#include "scenes/scenes.h"

namespace {

using eng::Rect;
using eng::Rgba;
using PixelRect = eng::SdlPainter::PixelRect;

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

std::vector<PixelRect> parts(PixelRect r, std::vector<PixelRect> covers) {
    std::vector<PixelRect> out;
    eng::SdlPainter::uncoveredParts(r, covers, out);
    return out;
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

int area(const std::vector<PixelRect>& rs) {
    int a = 0;
    for (const PixelRect& r : rs) a += r.w * r.h;
    return a;
}

TEST(Render_Uncovered, ARectangleLessItsCoversTilesWhatIsLeft) {
    EXPECT_EQ(area(parts({0, 0, 100, 50}, {})), 5000);
    EXPECT_EQ(area(parts({0, 0, 100, 50}, {{-10, -10, 200, 200}})), 0);
    EXPECT_EQ(area(parts({0, 0, 100, 50}, {{200, 0, 10, 10}})), 5000);
    // A hole in the middle leaves a frame of four bands.
    const auto frame = parts({0, 0, 100, 50}, {{10, 10, 80, 30}});
    EXPECT_EQ(frame.size(), 4u);
    EXPECT_EQ(area(frame), 5000 - 2400);
    // Overlapping covers take their overlap away once.
    EXPECT_EQ(area(parts({0, 0, 100, 50}, {{0, 0, 60, 50}, {40, 0, 60, 25}})), 40 * 25);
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
