// Saving in the game scene: the save and load manager on the manager object
// with the places it puts stored items back into, and the in-game menu's
// save, back-to-menu and settings controls.

#include "pcmodel/pc_manager.h"
#include "persistence/save_load_man.h"
#include "persistence/settings.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"

namespace bb {

namespace {

constexpr int kMenuScene = 0;

std::vector<eng::ObjectRef> slotsOf(const eng::ObjectRef& storage) {
    std::vector<eng::ObjectRef> slots;
    if (storage)
        for (const auto& slot : storage->children()) slots.emplace_back(slot.get());
    return slots;
}

// The places the save gathers from, in the same order: the desk positions,
// the shed's, dumpster's and counter's slots, the hall's last slot.
void setSpawnLocations(SaveLoadMan& manager, const GameScene& g, const PcManager* pcs) {
    gm& game = *g.game;
    if (pcs) manager.spawnLocations[0] = pcs->pcPivot;
    manager.spawnLocations[1] = slotsOf(game.shedStorage);
    manager.spawnLocations[2] = slotsOf(game.dumpsterStorage);
    manager.spawnLocations[3] = slotsOf(game.pcShopCounterStorage);
    const std::vector<eng::ObjectRef> hall = slotsOf(game.benchmarkStorage);
    if (!hall.empty()) manager.spawnLocations[4] = {hall.back()};
}

// The volume follows the slider at once; the file is written when the window closes.
void buildSettingsWindow(GameScene& g, eng::Object* menu) {
    auto* controller = g.manager->addChild("Settings")->addComponent<settings>();
    g.game->_settings = controller;
    controller->audioSource = g.game->audioSource;
    const kit::Window w = kit::window(g.canvas, "SettingsWindow", kit::centred(860, 520), "Settings");
    eng::Object* window = w.shown;
    controller->masterVolumeText = kit::label(w.card, "MasterVolumeText", {60, 180, 740, 70}, "", 40);
    controller->masterVolumeSlider = kit::slider(w.card, "MasterVolumeSlider", {60, 290, 740, 120}, 0, 1, 1);
    controller->masterVolumeSlider->onValueChanged.push_back([controller](float) {
        controller->getValues();
        controller->updateUI();
    });
    kit::closeButton(w, "CloseSettingsWindowButton", [controller, window] {
        controller->saveToFile();
        window->setActive(false);
    });
    kit::button(menu, "OpenSettingsWindowButton", {100, 620, 600, 130}, "Settings",
                [window] { window->setActive(true); });
}

// On the top bar, where the player reads how the game stands: a word and a
// sign, not a colour alone. Why it is not saved was told in a message.
void buildSaveWarning(GameScene& g, SaveLoadMan& manager) {
    eng::Object* warning = kit::panel(g.topBar, "SaveWarning", {150, 10, 290, 56}, kit::palette::danger)
                               ->gameObjectPtr();
    kit::label(warning, "Text", {0, 0, 290, 56}, "! Not saved", 36, eng::Align::Center);
    warning->setActive(false);
    manager.saveWarning = warning;
}

}  // namespace

void buildPersistenceContent(GameScene& g) {
    auto* manager = g.manager->addComponent<SaveLoadMan>();
    auto* pcs = g.manager->getComponent<PcManager>();
    manager->saveScript = g.game->saveScript;
    manager->pcManager = pcs;
    setSpawnLocations(*manager, g, pcs);
    buildSaveWarning(g, *manager);
}

void buildPersistenceMenuControls(GameScene& g, eng::Object* menu) {
    auto* manager = g.manager->getComponent<SaveLoadMan>();
    buildSettingsWindow(g, menu);
    // The manager says "Game saved" once the save is stored.
    kit::button(menu, "SaveButton", {100, 180, 600, 130}, "Save game", [manager] { manager->saveAndWait(); },
                kit::palette::good);
    kit::button(menu, "LoadScene0Button", {100, 340, 600, 130}, "Main menu",
                [manager] { manager->LoadScene(kMenuScene); });
    kit::label(menu, "LoadScene0Hint", {60, 476, 680, 110}, "Progress since the last save is not kept", 36,
               eng::Align::Center)
        ->color = kit::palette::dimText;
}

}  // namespace bb
