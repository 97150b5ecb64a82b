/*
 * Sets up and serves the running game: waking publishes the manager and its catalogue through
 * statics, and starting turns the menu's choices into a save record and an opening balance. Money
 * is a plain field that other code changes directly, so its label follows only when asked to
 * refresh. Places are switched by hiding them all and then showing one. Play time and screenshots
 * run as routines that wait between their steps.
 */
#include "core/gm.h"

#include <cmath>
#include <cstdio>

#include "pcmodel/pc_manager.h"
#include "pcmodel/spec_texts.h"
#include "persistence/settings.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/png.h"
#include "records/menu_params.h"

namespace bb {

gm* gm::m = nullptr;
const Database* gm::database = nullptr;
eng::ObjectRef gm::pcOptionsWindow;

namespace {
constexpr const char* kTimePlayedKey = "timePlayed";
// Both the wait in seconds and the amount then added, so the stored total matches the time waited.
constexpr float kPlayTimeStep = 60;

}  // namespace

void gm::awake() {
    database = _database;
    pcOptionsWindow = _pcOptionsWindow;
    m = this;
}

// The next game scene is built before its manager wakes: until then there is
// no game manager to reach, not the one of the scene that is gone.
void gm::onDestroy() {
    // The test keeps a manager that is destroyed late from clearing a newer one that has already
    // published itself.
    if (m == this) m = nullptr;
}

void gm::start() {
    // Must come before the label is written, which would otherwise show the balance from before
    // the set-up.
    setUpGame();
    updateMoneyValue();
    eng::Engine::get().scene()->startRoutine(increaseTimePlayed());
}

// Action 0 begins a new game and 1 resumes a saved one; any other value leaves money and the
// record as they are.
void gm::setUpGame() {
    const MenuParams& menu = menuParams();
    auto& random = eng::Engine::get().random();
    if (menu.loadAction == 0) {
        saveScript->saveName = menu.saveName.value_or("");
        saveScript->difficulty = menu.difficulty;
        switch (saveScript->difficulty) {
            case 3: money = float(random.intRange(-100, 0)); break;
            case 2: money = float(random.intRange(0, 200)); break;
            case 1: money = float(random.intRange(200, 400)); break;
            default: break;
        }
        saveScript->sbm = menu.sbm;
        // Comes after the draw by difficulty because it replaces that amount.
        if (saveScript->sbm == kSandboxMark && menu.im) money = INFINITY;
    } else if (menu.loadAction == 1) {
        saveScript->saveName = menu.saveName.value_or("");
        money = saveScript->money;
        if (saveScript->difficulty == 0) saveScript->difficulty = 2;
    }
}

std::string gm::moneyLabelText(float money) {
    if (std::isinf(money)) return money > 0 ? "Infinity" : "-Infinity";
    if (std::isnan(money)) return "NaN";
    return fixedText(money, 1);
}

void gm::updateMoneyValue() {
    if (!moneyText) return;
    moneyText->text = moneyLabelText(money);
    // Infinity would also pass the next test, so it is tested first; zero, debts and NaN fall
    // through to the last colour.
    if (std::isinf(money) && money > 0)
        moneyText->color = kUnlimitedMoneyColor;
    else if (money > 0)
        moneyText->color = kMoneyColor;
    else
        moneyText->color = kNoMoneyColor;
}

// Changing place closes the options window: its buttons act on an item of
// the place the player left.
void gm::disableAll() {
    if (auto* pcs = sibling<PcManager>()) pcs->closeWindow();
    // A place missing from this list would stay visible behind the next one.
    for (auto* o : {&roomPanel, &roomObj, &shedPanel, &shedObj, &dumpsterPanel, &dumpsterObj, &pcShopPanel,
                    &pcShopObj, &outsidePanel, &outsideObj, &benchmarkPanel, &benchmarkObj})
        eng::setShown(*o, false);
}

// Like the other enable methods, this hides nothing: without disableAll() first, two places would
// show together.
void gm::enableRoom() {
    eng::setShown(roomPanel, true);
    eng::setShown(roomObj, true);
}
void gm::enableShed() {
    eng::setShown(shedPanel, true);
    eng::setShown(shedObj, true);
}
void gm::enableDumpster() {
    eng::setShown(dumpsterPanel, true);
    eng::setShown(dumpsterObj, true);
}
void gm::enablePcShop() {
    eng::setShown(pcShopPanel, true);
    eng::setShown(pcShopObj, true);
}
void gm::enableOutside() {
    eng::setShown(outsidePanel, true);
    eng::setShown(outsideObj, true);
}
void gm::enableBenchmark() {
    eng::setShown(benchmarkPanel, true);
    eng::setShown(benchmarkObj, true);
}

void gm::saveScreenshot() { eng::Engine::get().scene()->startRoutine(screenshotLogic()); }

void gm::playSound(int soundID) {
    // With three clips, ids 0 to 2 play and others are ignored.
    if (!audioSource || soundID < 0 || soundID >= int(soundClips.size())) return;
    audioSource->volume = _settings ? _settings->settingsSave.masterVolume : 1.0f;
    if (soundID == 0) audioSource->pitch = eng::Engine::get().looksRandom().floatRange(0.9f, 1.1f);
    audioSource->playOneShot(soundClips[size_t(soundID)]);
}

void gm::showInfo(const std::string& text) {
    if (infoText) infoText->text = text;
    eng::setShown(infoPanel, true);
}

void gm::showWarning(const std::string& text) {
    if (warningText) warningText->text = text;
    eng::setShown(warningPanel, true);
}

// Each run adds one step and starts its successor, so 150 seconds of play add 120.
eng::Routine gm::increaseTimePlayed() {
    co_await eng::waitSeconds(kPlayTimeStep);
    auto& prefs = eng::Engine::get().prefs();
    prefs.setFloat(kTimePlayedKey, prefs.getFloat(kTimePlayedKey, 0) + kPlayTimeStep);
    eng::Engine::get().scene()->startRoutine(increaseTimePlayed());
}

eng::Routine gm::screenshotLogic() {
    eng::ObjectRef menu = gameMenuPanel;
    eng::setShown(menu, false);
    // Lets a frame be drawn without the menu before the screen is read.
    co_await eng::endOfFrame();
    auto& engine = eng::Engine::get();
    eng::Screen& screen = engine.screen();
    int w = screen.width(), h = screen.height();
    eng::Picture frame = screen.readFrame();
    // Keeps the middle: a 1920 by 1080 screen gives 960 by 540 pixels starting at 480, 270.
    eng::Picture shot = frame.crop(w / 4, h / 4, w / 2, h / 2);
    const std::string file = saveScript->saveName + ".png";
    const bool written = engine.data().writeBytes(file, eng::encodePng(shot));
    co_await eng::endOfFrame();
    eng::setShown(menu, true);
    if (!written) {
        eng::debugLog("Couldn't write the screenshot " + file);
        showInfo("The screenshot could not be saved: the file " + file + " could not be written.");
    }
}

}  // namespace bb
