// The in-game computer's money gamble: a play, its odds and the result's message.

#include <algorithm>
#include <string>

#include "core/gm.h"
#include "scenes/control_sounds.h"
#include "scenes/game_scene_computer.h"
#include "trading/money_gamble.h"

namespace bb::computer {

// Builds the gamble's window and hands its balance label and result message to the MoneyGamble
// component that the Play button calls. appWindow appends to the desktop's apps and the taskbar
// takes this window as apps[2], so it must be built after the browser and the launcher.
void buildGamble(Computer& c) {
    eng::Object* window = appWindow(c, "MoneyGamble", "Money gamble");
    addCloseButton(window, "CloseMoneyGambleButton");
    auto* gamble = window->addComponent<MoneyGamble>();
    eng::Object* content = page(kit::group(window, "Pages", pageRect()), "Content", eng::Color::rgb(46, 30, 52));
    kit::label(content, "Intro", {kInset, 40, pageRect().w - 2 * kInset, 160},
               "Feeling lucky? Each play wins or loses a random amount of your money.", 40);
    gamble->bankBalance = kit::label(content, "BankBalance", {kInset, 240, pageRect().w - 2 * kInset, 100}, "", 48);
    const kit::CaptionedButton play = kit::captionedButton(
        content, "PlayGambleButton", {(pageRect().w - 500) / 2, 400, 500, 220}, "Play",
        [gamble] { gamble->playGamble(); }, kit::palette::accent);
    // Dark words on gold: white on it does not read.
    play.caption->color = kWebText;
    // Nothing is measured before the play; the verdict runs after the button's handlers and reads
    // the result text as it then stands.
    sounds::bindOutcome(*play.button, *c.g.game, [gamble] {
        return sounds::Verdict([gamble] {
            // Searching back from position 0 matches only at the text's start; any other wording
            // plays no clip.
            const bool won = gamble->rewardText && gamble->rewardText->text.rfind("You won", 0) == 0;
            return won ? std::string(sounds::kWin) : std::string();
        });
    });
    // Keeps the label's end 20 above the page's on short screens: a canvas 1920 high gives a page
    // of 1330, so it starts at 1010.
    kit::label(content, "Odds", {kInset, std::min(1160.0f, pageRect().h - 320), pageRect().w - 2 * kInset, 300},
               "Odds of a play: 1 in 100 wins 1000 to 9999, 4 in 100 win 500 to 999, 40 in 100 win 50 to 199, "
               "55 in 100 lose 100 to 999.",
               36)
        ->color = kit::palette::dimText;
    // Made last, to lie over the page's other controls.
    kit::Message reward = kit::message(content, "RewardPanel", "Money gamble", "RewardText", "CloseRewardPanelButton",
                                       kit::palette::accent);
    gamble->rewardPanel = reward.window.shown;
    gamble->rewardText = reward.text;
    gamble->rewardText->fontSize = 60;
    gamble->rewardText->bold = true;
}

}  // namespace bb::computer
