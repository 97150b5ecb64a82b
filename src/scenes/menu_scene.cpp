#include "scenes/menu_scene.h"

#include <ctime>

#include "platform/engine.h"
#include "records/menu_params.h"
#include "scenes/scene_kit.h"

namespace bb {

namespace {

std::string dateStampName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y.%m.%d %H.%M.%S", &local);
    return buf;
}

void startQuickGame() {
    auto& p = menuParams();
    p.loadAction = 0;
    p.saveName = dateStampName();
    p.difficulty = 2;
    p.sbm = 0;
    p.im = false;
    eng::Engine::get().loadScene(1);
}

}  // namespace

void buildMenuScene(eng::Scene& scene) {
    eng::Object* canvas = kit::uiObject(&scene.root(), "Canvas", {0, 0, eng::kCanvasWidth, eng::kCanvasHeight});
    kit::panel(canvas, "Background", {0, 0, eng::kCanvasWidth, eng::kCanvasHeight}, kit::palette::bar);
    kit::label(canvas, "Title", {60, 500, 960, 200}, "Beigebox", 120, eng::Align::Center);
    kit::button(canvas, "NewButton", {240, 1100, 600, 160}, "New game", startQuickGame);
}

}  // namespace bb
