// End to end through the headless console, on every shape of phone: what a
// player reads and touches is whole and does what it looks like. Texts are
// measured with the game's own font; items, tags and plates are compared
// where they land on the screen.

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console_game_test.h"
#include "pcmodel/catalogue_art.h"
#include "pcmodel/catalogue_store.h"
#include "pcmodel/database.h"
#include "pcmodel/pc_manager.h"
#include "pcmodel/pc_script.h"
#include "platform/local_games_service.h"
#include "platform/render/compositor.h"
#include "platform/scene.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/ui.h"
#include "scenes/game_scene.h"
#include "scenes/scenes.h"

namespace bb {
namespace {

struct Box {
    float left, top, right, bottom;
};

// Where a UI object stands on the canvas, as the console tells it.
Box boxOf(const eng::Json& node) {
    const float x = node["position"][0], y = node["position"][1], w = node["size"][0], h = node["size"][1];
    return {x, y, x + w, y + h};
}

// A world point on the canvas.
eng::Vec2 onCanvas(eng::Vec2 world) {
    const eng::Vec2 p = layout::worldToPanel(world);
    return {p.x + layout::viewRect().x, p.y + layout::viewRect().y};
}

// A sprite's rectangle on the canvas.
Box boxOfSprite(const eng::Object& o) {
    const eng::Vec2 size = o.getComponent<eng::SpriteRenderer>()->sprite.worldSize();
    const eng::Vec3 c = o.worldPosition();
    const eng::Vec2 topLeft = onCanvas({c.x - size.x / 2, c.y + size.y / 2});
    const eng::Vec2 bottomRight = onCanvas({c.x + size.x / 2, c.y - size.y / 2});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

class PlayerScreens : public ConsoleGameTest, public ::testing::WithParamInterface<float> {
protected:
    PlayerScreens() : ConsoleGameTest(8, "bb-player-screens") {}
    void SetUp() override {
        ConsoleGameTest::SetUp();
        eng::setCanvasHeight(GetParam());
    }
    void startSandbox() {
        run("set-menu loadAction=0 saveName=looks difficulty=2 startingYear=2000 sbm=52 im=on");
        run("open-scene 1");
        run("advance 0.1");
    }
    static eng::Scene& scene() { return *eng::Engine::get().scene(); }
    PcManager& pcs() { return *scene().find("GameManager")->getComponent<PcManager>(); }
};

INSTANTIATE_TEST_SUITE_P(Phones, PlayerScreens, ::testing::Values(1920.0f, 2340.0f, 2400.0f, 2520.0f));

// The game's font on a software renderer, at one canvas pixel a pixel.
class MeasuredText {
public:
    explicit MeasuredText(float canvasHeight)
        : fonts_(eng::findFontFile("")),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, eng::kCanvasWidth, int(canvasHeight), 32, eng::kPixelFormat)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          painter_(std::make_unique<eng::SdlPainter>(renderer_, fonts_)) {
        painter_->setFit(eng::CanvasFit::letterbox(eng::kCanvasWidth, int(canvasHeight)));
    }
    ~MeasuredText() {
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    bool available() const { return fonts_.available(); }
    // The size a label's text is written at in its rectangle, and whether
    // its lines fit the rectangle's height there.
    std::pair<float, bool> fitted(const eng::Label& label, const Box& box) {
        eng::TextStyle style;
        style.size = label.fontSize;
        style.bold = label.bold;
        style.wrap = label.wrap;
        const eng::Rect rect{box.left, box.top, box.right - box.left, box.bottom - box.top};
        const eng::TextLayout l = eng::layoutText(*painter_, label.text, rect, style);
        return {l.size, float(l.lines.size()) * l.lineHeight <= rect.h + 0.5f};
    }

private:
    eng::Fonts fonts_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<eng::SdlPainter> painter_;
};

TEST_P(PlayerScreens, EveryAchievementsDescriptionIsWrittenWholeAtItsSize) {
    MeasuredText text(GetParam());
    ASSERT_TRUE(text.available()) << "DejaVu Sans is needed for text";
    eng::Engine::get().setGames(std::make_unique<eng::LocalGamesService>());
    run("open-scene 0");
    run("advance 1");
    run("tap ShowAchievementsUIButton");
    const eng::Object* screen = scene().root().findChild(eng::LocalGamesService::kScreenName);
    ASSERT_NE(screen, nullptr) << "the achievements screen";
    const size_t count = eng::LocalGamesService::achievements().size();
    for (size_t i = 0; i < count; ++i) {
        const std::string row = "Achievement" + std::to_string(i);
        for (const char* part : {"Name", "Description", "Status"}) {
            const std::string path = std::string(eng::LocalGamesService::kScreenName) + "/" + row + "/" + part;
            const eng::Object* o = screen->findChild(row) ? screen->findChild(row)->findChild(part) : nullptr;
            ASSERT_NE(o, nullptr) << path;
            const eng::Label* label = o->getComponent<eng::Label>();
            const Box box = boxOf(get(path)), rowBox = boxOf(get(path.substr(0, path.rfind('/'))));
            const auto [size, fits] = text.fitted(*label, box);
            EXPECT_EQ(size, label->fontSize) << path << ": \"" << label->text << "\" is shrunk";
            EXPECT_TRUE(fits) << path << ": \"" << label->text << "\" is cut";
            EXPECT_LE(box.bottom, rowBox.bottom + 0.5f) << path << " hangs out of its row";
        }
    }
}

// The plate with the parcels' count looks like a button: it is one, and
// opens the parcel as the box beside it does.
TEST_P(PlayerScreens, TheParcelsPlateOpensTheParcel) {
    startSandbox();
    run("tap OpenComputerPanelButton");
    run("tap OpenWebsite0Button");
    run("advance 0.05");
    run("tap Listing0");
    run("tap OrderProductButton");
    run("tap CloseInfoPanelButton");
    run("tap CloseComputerPanelButton");
    for (int week = 0; week < 4 && !get("PackageObj")["active"].get<bool>(); ++week) {
        run("tap NextWeekButton");
        run("advance 0.05");
    }
    ASSERT_TRUE(get("PackageObj")["activeInHierarchy"].get<bool>()) << "a parcel by the door";
    EXPECT_EQ(label("PackageText"), "X1\nPackages");
    EXPECT_TRUE(get("PackageText")["button"]["interactable"].get<bool>());
    run("tap PackageText");
    EXPECT_TRUE(get("PackagePanel")["activeInHierarchy"].get<bool>());
    run("tap UnpackPackageButton");
    EXPECT_FALSE(run("state")["shed"][1].is_null()) << "unpacked into the shed";
}

// The hall's board hangs over the stage: above the tallest case that a
// rival of the back row can be.
TEST_P(PlayerScreens, TheHallsBoardLeavesTheStagesRivalsInSight) {
    startSandbox();
    float tallest = 0;
    for (const PcCase& c : catalogue().PcCases) tallest = std::max(tallest, artWorldSize(c.art).y);
    const eng::Object* hall = scene().find("BenchmarkStorage");
    ASSERT_NE(hall, nullptr);
    const float board = boxOf(get("Scoreboard")).bottom;
    for (size_t i = 0; i < 3; ++i) {
        const eng::Vec3 slot = hall->child(i)->worldPosition();
        const float foot = slot.y + PcManager::kPcSlotOffset.y;
        EXPECT_LE(board, onCanvas({slot.x, foot + tallest}).y) << "over the rival of slot " << i;
    }
}

// The stock's price tags hang under their items, clear of the caption
// under the lower shelf.
TEST_P(PlayerScreens, TheStocksPriceTagsStayClearOfTheCaption) {
    startSandbox();
    run("tap EnablePcShopButton");
    run("advance 0.1");
    const eng::Object* stock = scene().find("PcShopStorage");
    for (int i = 0; i < 6; ++i) (i % 2 ? pcs().randomMonitor(2, 0, 10) : pcs().randomPc(2, 0, 10));
    const Box caption = boxOf(get("StockCaptionPlate"));
    for (size_t i = 0; i < stock->childCount(); ++i) {
        ASSERT_EQ(stock->child(i)->childCount(), 1u) << "slot " << i;
        const eng::Object* tag = stock->child(i)->child(0)->findChild("BuyItemObj");
        ASSERT_TRUE(tag && tag->activeSelf()) << "slot " << i;
        const Box b = boxOfSprite(*tag);
        EXPECT_LE(b.bottom, caption.top) << "the tag of slot " << i;
    }
}

// A tower is drawn left of its root to leave room for a monitor beside it:
// in a slot without one, its case stands centred on its place, on the stock's
// shelves and on the hall's stage alike.
TEST_P(PlayerScreens, ATowerWithoutAMonitorStandsOnItsPlace) {
    startSandbox();
    const PcCase* tower = nullptr;
    for (const PcCase& c : catalogue().PcCases)
        if (c.picturePosition.x < 0 && c.yearAvailable <= 2000) tower = &c;
    ASSERT_NE(tower, nullptr);
    PcData record;
    record.pcCase = tower->ID;
    record.pcDrive35.fill(-1);
    record.pcDrive525.fill(-1);
    record.pcDrive525fh.fill(-1);
    for (const char* storage : {"PcShopStorage", "BenchmarkStorage"}) {
        eng::Object* slot = scene().find(storage)->child(1);
        while (slot->childCount() > 0) eng::destroy(slot->child(0));
        pcs().spawnFromPcData(record, slot, false);
        ASSERT_EQ(slot->childCount(), 1u) << storage;
        const eng::Object* picture = slot->child(0)->findChild("Pictures")->findChild("Case");
        const Box b = boxOfSprite(*picture);
        const float middle = onCanvas({slot->worldPosition().x, 0}).x;
        EXPECT_NEAR((b.left + b.right) / 2, middle, 1.0f) << tower->Name << " in " << storage;
    }
}

}  // namespace
}  // namespace bb
