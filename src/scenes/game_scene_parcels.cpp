// The parcels: the parcel on the room's doormat with its count, and the
// parcel panel it opens.

#include "core/gm.h"
#include "platform/tap.h"
#include "scenes/art/computer_art.h"
#include "scenes/art/places.h"
#include "scenes/control_sounds.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"
#include "trading/post_delivery.h"

namespace bb {

namespace {

void buildPackagePanel(GameScene& g, postDelivery* post) {
    const kit::Window w = kit::window(g.canvas, "PackagePanel", kit::centred(860, 640), "Parcel");
    eng::Object* panel = w.shown;
    g.game->packagePanel = panel;
    kit::closeButton(w, "ClosePackagePanelButton", [panel] { panel->setActive(false); });
    g.game->packageDescText = kit::label(w.card, "PackageDescText", {40, 170, 780, 200}, "", 44, eng::Align::Center);
    auto* unpack = kit::button(
        w.card, "UnpackPackageButton", {180, 430, 500, 150}, "Unpack to shed", [post] { post->unpackPackage(); },
        kit::palette::good);
    gm* game = g.game;
    sounds::bindOutcome(*unpack, *game,
                        sounds::changesOrRefused([game] { return sounds::itemsIn(game->shedStorage); }, ""));
}

// The parcel waits on the doormat in the room's front corner, where the door is.
void buildParcel(GameScene& g, postDelivery* post) {
    eng::Object* room = g.game->roomObj.get();
    const eng::Vec3 spot{4.3f, -8.2f, 0};
    kit::worldSprite(room, "Doormat", {spot.x, spot.y - 0.38f, 0}, art::doormatPicture(), art::kPixelScale);
    eng::Object* parcel = kit::worldSprite(room, "PackageObj", spot, art::parcelPicture(), art::kPixelScale);
    auto* tap = parcel->addComponent<eng::Tappable>();
    tap->size = {30 * art::kPixelScale / 100.0f, 24 * art::kPixelScale / 100.0f};
    gm* game = g.game;
    tap->onTap = [post, game](eng::Object&) {
        game->playSound(0);
        post->openPackageUI();
    };
    // The count is a plate beside the parcel, drawn over the room and hidden
    // with the parcel; it looks like a control, so it opens the parcel too.
    const eng::Vec2 at = layout::worldToPanel({spot.x, spot.y});
    const eng::Rect view = layout::viewRect();
    eng::Object* note = kit::uiObject(parcel, "PackageText", {view.x + at.x - 310, view.y + at.y - 50, 230, 130});
    auto* plate = note->addComponent<eng::Button>();
    plate->color = kit::palette::card;
    // Outside the canvas, whose controls click by themselves.
    plate->addOnClick([post, game] {
        game->playSound(0);
        post->openPackageUI();
    });
    auto* label = note->addComponent<eng::Label>();
    label->fontSize = 36;
    label->align = eng::Align::Center;
    label->color = kit::palette::text;
    label->bold = true;
    post->packageObj = parcel;
    post->packageText = label;
    post->tempSpawn = kit::worldObject(g.world, "TempSpawn");
    parcel->setActive(false);
}


}  // namespace

void buildParcelContent(GameScene& g) {
    postDelivery* post = controller<postDelivery>(g);
    buildParcel(g, post);
    buildPackagePanel(g, post);
}

}  // namespace bb
