// The part-swapping pages of the options window: child 3 exchanges parts,
// child 4 drives, between the PCs of desk positions 0 and 1. The PC page's
// swap buttons open them; each page covers the view from the top bar down,
// with a way back to the PC page.

#include <algorithm>
#include <string>

#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "platform/app_services.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"

namespace bb {

namespace {

using kit::palette::dimText;

constexpr size_t kPcPage = 1;
constexpr size_t kSwapPartsPage = 3;
constexpr size_t kSwapDrivesPage = 4;
constexpr float kPageWidth = 1020;
constexpr float kInset = 40;
constexpr float kButtonHeight = 130;
constexpr int kEntries = 6;
// A drive entry: its name on up to two lines, its row right under it.
constexpr float kNameHeight = 84, kRowTop = 86, kRowHeight = 120;
constexpr float kDrivesTop = 448;
constexpr float kSwapButtonHeight = 140;
constexpr float kLargestEntryPitch = 240;
// A card from under the top bar down to the foot of the screen, over the
// options window's own card, in the window's (the canvas's) coordinates.
eng::Rect pageRect() {
    const float top = layout::kTopBarHeight + 16;
    return {30, top, kPageWidth, eng::canvasHeight() - 20 - top};
}

eng::Object* swapPage(eng::Object* window, const std::string& name, const std::string& title) {
    eng::Object* page = kit::panel(window, name, pageRect(), kit::palette::card)->gameObjectPtr();
    kit::label(page, "Title", {kInset, 30, 640, 90}, title, 52)->bold = true;
    // Back to the PC page, whose own close button then closes the window; in the close control's place.
    kit::button(page, "Close" + name + "Button", kit::closeRect(kPageWidth), "Back",
                [window, page] {
                    page->setActive(false);
                    if (window->childCount() > kPcPage) window->child(kPcPage)->setActive(true);
                }, kit::palette::close);
    return page;
}

void buildSwapPartsPage(GameScene& g, eng::Object* window, PcManager* pcs) {
    eng::Object* page = swapPage(window, "SwapPartsPage", "Swap parts");
    kit::label(page, "Columns", {kInset, 170, kPageWidth - 2 * kInset, 60}, "Desk PC 1 <-> Desk PC 2", 36)->color =
        dimText;
    eng::Object* specs = kit::group(page, "PcSwapPartsSpecWindow", {kInset, 250, kPageWidth - 2 * kInset, 1200});
    const char* lines[] = {"CpuSwapText", "RamSwapText", "GpuSwapText", "HddSwapText"};
    const char* captions[] = {"Swap CPU", "Swap RAM", "Swap GPU", "Swap HDD"};
    constexpr float kRow = 300;
    for (int i = 0; i < 4; ++i) kit::label(specs, lines[i], {0, i * kRow, kPageWidth - 2 * kInset, 130}, "", 40);
    for (int i = 0; i < 4; ++i)
        kit::button(page, "SwapParts" + std::to_string(i) + "Button", {kInset + 200, 250 + i * kRow + 140, 540, kButtonHeight},
                    captions[i], [pcs, i] { pcs->swapParts(i); });
    g.game->pcSwapPartsSpecWindow = specs;
    g.game->pcSwapPartsButton->getComponent<eng::Button>()->addOnClick([pcs] { pcs->updateSwapPartsSpecs(); });
}

std::string bayKindText(int kind) {
    switch (kind) {
        case -1: return "Bays: 5.25\" full height";
        case 0: return "Bays: 5.25\"";
        default: return "Bays: 3.5\"";
    }
}

// One PC's six entries. An entry's own rectangle is the band of its label
// (the drive's name, on up to two lines) with its row right under it: child
// 0, the drive's picture, and child 1, the select button. The gap between
// entries is wider than the one inside, and a rule closes each entry, so that
// every name reads with its own row.
eng::Object* drivesWindow(eng::Object* page, const std::string& name, eng::Rect rect, float pitch, int pc,
                          PcManager* pcs) {
    eng::Object* window = kit::group(page, name, rect);
    for (int i = 0; i < kEntries; ++i) {
        auto* entry =
            kit::label(window, "Drive" + std::to_string(i), {0, i * pitch, rect.w, kNameHeight}, "", 36);
        entry->valign = eng::VAlign::Bottom;
        kit::image(entry->gameObjectPtr(), "DriveImage", {0, kRowTop, 120, kRowHeight});
        const std::string handler = "SelectDrive" + std::to_string(pc);
        kit::button(entry->gameObjectPtr(), handler + std::to_string(i) + "Button",
                    {135, kRowTop, rect.w - 135, kRowHeight}, "Select",
                    [pcs, pc, i] { pc == 1 ? pcs->selectDrive1(i) : pcs->selectDrive2(i); });
        kit::panel(entry->gameObjectPtr(), "Rule", {0, kRowTop + kRowHeight + 10, rect.w, 3}, dimText)->blocksTaps =
            false;
    }
    return window;
}

void buildSwapDrivesPage(GameScene& g, eng::Object* window, PcManager* pcs) {
    eng::Object* page = swapPage(window, "SwapDrivesPage", "Swap drives");
    const float column = (kPageWidth - 3 * kInset) / 2;
    eng::Label* kind = kit::label(page, "BayKindText", {kInset, 160, kPageWidth - 2 * kInset, 54}, bayKindText(0), 40);
    eng::Slider* slider = kit::slider(page, "Select525or35Slider", {kInset, 214, kPageWidth - 2 * kInset, 120}, -1, 1, 0);
    slider->wholeNumbers = true;
    slider->onValueChanged.push_back([pcs, slider, kind](float) {
        pcs->select525or35(*slider);
        kind->text = bayKindText(pcs->selected525or35);
    });
    const char* ends[] = {"Full height", "5.25\"", "3.5\""};
    for (int i = 0; i < 3; ++i)
        kit::label(page, std::string("BayKind") + std::to_string(i) + "Caption",
                   {kInset + i * (kPageWidth - 2 * kInset) / 3, 334, (kPageWidth - 2 * kInset) / 3, 50}, ends[i], 36,
                   i == 0 ? eng::Align::Left : i == 1 ? eng::Align::Center : eng::Align::Right)
            ->color = dimText;
    kit::label(page, "Pc1Caption", {kInset, 390, column, 50}, "Desk PC 1", 36)->color = dimText;
    kit::label(page, "Pc2Caption", {2 * kInset + column, 390, column, 50}, "Desk PC 2", 36)->color = dimText;
    // The swap button stands at the page's foot; the entries share the room
    // above it, five of them at least (the most bays of a kind a case has).
    const float swapTop = pageRect().h - kSwapButtonHeight - 24;
    const float pitch = std::min(kLargestEntryPitch, (swapTop - kDrivesTop - 16) / 5);
    const eng::Rect drives{kInset, kDrivesTop, column, kEntries * pitch};
    g.game->pcSwapDrives1Window = drivesWindow(page, "PcSwapDrives1Window", drives, pitch, 1, pcs);
    g.game->pcSwapDrives2Window = drivesWindow(page, "PcSwapDrives2Window",
                                               {2 * kInset + column, drives.y, drives.w, drives.h}, pitch, 2, pcs);
    kit::button(page, "SwapDrivesButton", {kInset + 200, swapTop, kPageWidth - 2 * kInset - 400, kSwapButtonHeight},
                "Swap drives",
                [pcs] { pcs->swapDrives(); }, kit::palette::good);
    // The page opens on the kind the controller holds (closing the window sets it back to 5.25").
    auto* open = g.game->pcSwapDrivesButton->getComponent<eng::Button>();
    open->addOnClick([pcs, slider, kind] {
        slider->setValueWithoutNotify(float(pcs->selected525or35));
        kind->text = bayKindText(pcs->selected525or35);
        pcs->updateSwapDrives();
    });
}

}  // namespace

void buildSwappingContent(GameScene& g) {
    auto* pcs = g.manager->getComponent<PcManager>();
    eng::Object* window = g.game->_pcOptionsWindow.get();
    if (!pcs || !window || !g.game->pcSwapPartsButton || !g.game->pcSwapDrivesButton) return;
    // The swap buttons open the window's children 3 and 4.
    if (window->childCount() != kSwapPartsPage)
        eng::debugLog("The options window has " + std::to_string(window->childCount()) +
                      " pages before the swapping pages; the swap buttons will open the wrong ones");
    buildSwapPartsPage(g, window, pcs);
    buildSwapDrivesPage(g, window, pcs);
    window->child(kSwapPartsPage)->setActive(false);
    window->child(kSwapDrivesPage)->setActive(false);
}

}  // namespace bb
