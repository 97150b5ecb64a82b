#pragma once
// The game manager: hub of the game scene. Money and its label, the
// catalogue, the places with their storages, windows and panels, sounds, the
// save record, play time and screenshots. The other controllers of the game
// scene sit on the same object and are reached with gm::m->sibling<T>().

#include <memory>
#include <string>
#include <vector>

#include "pcmodel/database.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "records/save_script.h"

namespace bb {

class settings;
class OnlinePcShop;

class gm : public eng::Cloneable<gm> {
public:
    // Published in the first start-up phase; valid while the game scene is open.
    static gm* m;
    static const Database* database;
    static eng::ObjectRef pcOptionsWindow;

    const Database* _database = nullptr;
    eng::Ref<settings> _settings;
    float money = 0;
    eng::Ref<eng::Label> moneyText;
    std::shared_ptr<SaveScript> saveScript = std::make_shared<SaveScript>();
    eng::ObjectRef gameMenuPanel;
    eng::ObjectRef roomPanel, roomObj;
    eng::ObjectRef shedPanel, shedObj, shedStorage;
    eng::ObjectRef dumpsterPanel, dumpsterObj, dumpsterStorage;
    eng::ObjectRef pcShopPanel, pcShopObj, pcShopStorage, pcShopCounterStorage;
    eng::Ref<eng::Button> pcShopSellButton;
    eng::Ref<eng::Label> pcShopSellText;
    eng::ObjectRef pcSpecsWindow, monitorSpecsWindow;
    eng::ObjectRef pcSwapPartsSpecWindow, pcSwapPartsButton, pcSwapDrives1Window, pcSwapDrives2Window,
        pcSwapDrivesButton;
    eng::ObjectRef monitorActionsView;
    eng::ObjectRef outsidePanel, outsideObj;
    eng::ObjectRef benchmarkPanel, benchmarkObj, benchmarkStorage;
    eng::ObjectRef mailPanel;
    eng::Ref<eng::Label> billsText;
    eng::ObjectRef warningPanel;
    eng::Ref<eng::Label> warningText;
    eng::ObjectRef infoPanel;
    eng::Ref<eng::Label> infoText;
    eng::ObjectRef monitorOverlays;
    eng::Ref<eng::Slider> thermometerSlider;
    eng::Ref<OnlinePcShop> onlinePcShop;
    eng::ObjectRef packagePanel;
    eng::Ref<eng::Label> packageDescText;
    eng::ObjectRef _pcOptionsWindow;
    eng::ObjectRef pcOptionsMoveButtons, pcOptionsBuyButtons, monitorOptionsMoveButtons, monitorOptionsBuyButtons;
    eng::Ref<eng::Label> cheatsText;
    std::vector<eng::ClipPtr> soundClips;
    eng::Ref<eng::AudioSource> audioSource;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void updateMoneyValue();
    void disableAll();
    void enableRoom();
    void enableShed();
    void enableDumpster();
    void enablePcShop();
    void enableOutside();
    void enableBenchmark();
    void saveScreenshot();
    void playSound(int soundID);

    // How the controllers tell the player something: the text on the info
    // panel's card, or on the warning panel's; the player closes it.
    void showInfo(const std::string& text);
    void showWarning(const std::string& text);

    // A controller on the same object as the game manager.
    template <class T>
    T* sibling() const {
        return gameObject().getComponent<T>();
    }

    // The money label's text for an amount: one decimal, "Infinity" when unlimited.
    static std::string moneyLabelText(float money);
    // The money label's cyan, green and red, in the tones of the game's
    // palette; each reads at 5:1 or better on the top bar.
    static constexpr eng::Color kUnlimitedMoneyColor = eng::Color::rgb(92, 212, 230);
    static constexpr eng::Color kMoneyColor = eng::Color::rgb(96, 204, 120);
    static constexpr eng::Color kNoMoneyColor = eng::Color::rgb(236, 98, 88);

private:
    void setUpGame();
    eng::Routine increaseTimePlayed();
    eng::Routine screenshotLogic();
};

}  // namespace bb
