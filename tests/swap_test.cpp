// Swapping parts and drives between the two PCs on the desk, through the
// controller and through the pages of the options window.

#include "persistence/save_file.h"
#include "world_catalogues.h"

namespace bb::savetest {
namespace {

using namespace ids;

// Sets two differing PCs on the desk, swaps their parts or drives, and checks the message, the
// window labels and the records read back from the objects. The helpers find labels and buttons by
// their place among a window's children, so they depend on the layout of those windows. The bay
// kind and the chosen bays are fields of the controller that swapDrives reads, so a test sets
// them, directly or through the select methods, before it swaps. The last group does the same by
// tapping the buttons and moving the slider.
class SwapWorld : public SaveWorld {
protected:
    // The order is fixed: the save name is needed when the game opens, and the desk's pivots are
    // used once it has opened. The final assertion stops a test before it follows a null PC.
    void SetUp() override {
        SaveWorld::SetUp();
        menuParams().saveName = "Swaps";
        openGame();
        pc1 = place(first, pcs->pcPivot[0].get(), true);
        pc2 = place(second, pcs->pcPivot[1].get(), true);
        ASSERT_TRUE(pc1 && pc2);
    }
    PcScript& script(eng::Object* pc) const { return *pc->getComponent<PcScript>(); }
    std::string partsLine(size_t i) const {
        return game->pcSwapPartsSpecWindow->child(i)->getComponent<eng::Label>()->text;
    }
    // The number is 1 or 2 for the PC, not an index from 0, and whatever is not 1 means the second
    // window. Inside an entry, child 0 is the drive's picture and child 1 the select button, whose
    // own child 0 holds the button's text.
    eng::Object* entry(int pc, size_t i) const {
        return (pc == 1 ? game->pcSwapDrives1Window : game->pcSwapDrives2Window)->child(i);
    }
    std::string entryText(int pc, size_t i) const { return entry(pc, i)->getComponent<eng::Label>()->text; }
    eng::Button& selectButton(int pc, size_t i) const { return *entry(pc, i)->child(1)->getComponent<eng::Button>(); }
    std::string selectText(int pc, size_t i) const {
        return entry(pc, i)->child(1)->child(0)->getComponent<eng::Label>()->text;
    }
    // An empty bay gives null. The index itself must be one of the case's bays, as it is not
    // checked.
    eng::Object* driveIn(const std::vector<eng::ObjectRef>& bays, size_t i) const {
        return bays[i]->childCount() ? bays[i]->child(0) : nullptr;
    }
    // Each window has six fixed entries that are switched on or off. activeSelf gives the entry's
    // own switch, so the answer does not depend on whether the window around it is open.
    std::vector<bool> shownEntries(int pc) const {
        std::vector<bool> out;
        for (size_t i = 0; i < 6; ++i) out.push_back(entry(pc, i)->activeSelf());
        return out;
    }

    // The two PCs differ in all four parts, and this one has no GPU, so a swap with nothing is
    // covered too. Their first 3.5 and 5.25 inch drives are of the same kind, so swapping those
    // would not show in the records; the tests choose this PC's second bay.
    const PcData first = pcRecord(kCaseBig, kCpu33, kRam4, -1, kHdd40, {kDrive35, kDrive35Other},
                                  {kDrive525, kDrive525Other}, {kDrive525fh});
    const PcData second = pcRecord(kCaseSmall, kCpu1000, kRam16, kGpu64, kHdd999, {kDrive35}, {kDrive525}, {});
    eng::Object* pc1 = nullptr;
    eng::Object* pc2 = nullptr;
};

// ---- parts ----

class Swap_Parts : public SwapWorld {};

TEST_F(Swap_Parts, EachPartChangesHandsWithItsMessage) {
    // Called by hand just for the starting lines. After that, swapParts has to refresh the lines
    // itself, as the loop below reads them without another call.
    pcs->updateSwapPartsSpecs();
    EXPECT_EQ(partsLine(0), "CPU: 33MHz, 1 Core(s) <-> CPU: 1000MHz, 2 Core(s)");
    EXPECT_EQ(partsLine(1), "RAM: 4.0MB <-> RAM: 16.0MB");
    EXPECT_EQ(partsLine(2), "GPU: NONE/INTEGRATED <-> GPU: 64.0MB");
    EXPECT_EQ(partsLine(3), "HDD: 40MB <-> HDD: 999MB");

    struct Case {
        int part;
        const char* message;
        const char* line;
    };
    // The part's number is also the number of its line: 0 CPU, 1 RAM, 2 GPU, 3 HDD. The swaps add
    // up, so after the four rounds the PCs have exchanged all their parts.
    const Case cases[] = {{2, "Gpu swapped", "GPU: 64.0MB <-> GPU: NONE/INTEGRATED"},
                          {0, "Cpu swapped", "CPU: 1000MHz, 2 Core(s) <-> CPU: 33MHz, 1 Core(s)"},
                          {1, "Ram swapped", "RAM: 16.0MB <-> RAM: 4.0MB"},
                          {3, "Hdd swapped", "HDD: 999MB <-> HDD: 40MB"}};
    for (const Case& c : cases) {
        pcs->swapParts(c.part);
        EXPECT_EQ(infoShown(), c.message);
        EXPECT_EQ(partsLine(size_t(c.part)), c.line);
    }
    EXPECT_EQ(script(pc1).pcCpu->ID, kCpu1000);
    EXPECT_EQ(script(pc1).pcRam->ID, kRam16);
    EXPECT_EQ(script(pc1).pcGpu->ID, kGpu64);
    EXPECT_EQ(script(pc1).pcHdd->ID, kHdd999);
    EXPECT_EQ(script(pc2).pcCpu->ID, kCpu33);
    EXPECT_EQ(script(pc2).pcGpu, nullptr) << "a part can be given away for none";
}

TEST_F(Swap_Parts, TheOpenPcsSpecificationsFollowTheSwap) {
    // The window is opened before the swap, so its label can show the new CPU just if swapParts
    // refreshes it. The same CPU reads 1000MHz on the swap page but 1.00GHz here.
    pcs->openWindow(pc1, 0, 0);
    pcs->swapParts(0);
    EXPECT_EQ(game->pcSpecsWindow->child(0)->getComponent<eng::Label>()->text, "CPU: 1.00GHz, 2 Core(s)");
}

TEST_F(Swap_Parts, TwoPcsAreNeeded) {
    eng::destroy(pc2);
    pcs->swapParts(0);
    EXPECT_EQ(infoShown(), "Desk must have 2 PCs to swap parts");
    EXPECT_EQ(script(pc1).pcCpu->ID, kCpu33);
    pcs->updateSwapPartsSpecs();
    // The notice goes on the second line and the others are emptied, so no specifications of the
    // destroyed PC are left standing.
    EXPECT_EQ(partsLine(0), "");
    EXPECT_EQ(partsLine(1), "NOT ENOUGH PCs ON THE DESK");
    EXPECT_EQ(partsLine(2), "");
    EXPECT_EQ(partsLine(3), "");
}

TEST_F(Swap_Parts, ANumberThatIsNoPartDoesNothing) {
    // -1 and 4 lie just outside the valid numbers 0 to 3. Neither a message nor a change in either
    // record is allowed.
    for (int part : {-1, 4, 99}) pcs->swapParts(part);
    EXPECT_EQ(infoShown(), "");
    EXPECT_EQ(describeItem(*pc1), first);
    EXPECT_EQ(describeItem(*pc2), second);
}

TEST_F(Swap_Parts, SwappedPcsAreSavedAsTheyAre) {
    pcs->swapParts(2);
    // Kind 0 means the 5.25 inch bays. The first PC's second bay is chosen and the second PC's
    // choice is left at its first, so kDrive525Other and kDrive525 change places, as the records
    // below show.
    pcs->selected525or35 = 0;
    pcs->selected525drive1 = 1;
    pcs->swapDrives();
    UpdateValues(*game->saveScript, *game);
    // Must hold before the two entries are followed below, since a missing one would end the test
    // program.
    ASSERT_EQ(game->saveScript->deskPcData.size(), 2u);
    EXPECT_EQ(*game->saveScript->deskPcData[0],
              pcRecord(kCaseBig, kCpu33, kRam4, kGpu64, kHdd40, {kDrive35, kDrive35Other}, {kDrive525, kDrive525},
                       {kDrive525fh}));
    EXPECT_EQ(*game->saveScript->deskPcData[1],
              pcRecord(kCaseSmall, kCpu1000, kRam16, -1, kHdd999, {kDrive35}, {kDrive525Other}, {}));
}

// ---- drives ----

class Swap_Drives : public SwapWorld {};

TEST_F(Swap_Drives, TheWindowsShowEachPcsBaysOfTheKind) {
    // The kinds are 1 for 3.5 inch, 0 for 5.25 inch and -1 for full height. After a change of the
    // field alone, updateSwapDrives has to be called for the windows to follow.
    pcs->selected525or35 = 1;
    pcs->updateSwapDrives();
    EXPECT_EQ(shownEntries(1), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(shownEntries(2), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(entryText(1, 0), "Drive 0");
    // The number shown is the drive's own, not the bay's: the second bay reads Drive 3.
    EXPECT_EQ(entryText(1, 1), "Drive 3");
    EXPECT_EQ(entryText(2, 0), "Drive 0");
    const eng::Object* drive = driveIn(script(pc1).Drives35Pivot, 1);
    const auto* picture = drive->child(0)->getComponent<eng::SpriteRenderer>();
    const auto* image = entry(1, 1)->child(0)->getComponent<eng::Image>();
    // The entry has to borrow both the picture and the colour of the drive standing in the PC, so
    // it looks the same as on the desk.
    EXPECT_EQ(image->sprite.picture, picture->sprite.picture);
    EXPECT_EQ(image->color, picture->color);
    for (int pc : {1, 2}) {
        EXPECT_EQ(selectText(pc, 0), ">Selected<");
        // The chosen bay's button is disabled, and all the others, those of hidden entries
        // included, stay ready to be pressed.
        EXPECT_FALSE(selectButton(pc, 0).isInteractable());
        for (size_t i = 1; i < 6; ++i) {
            EXPECT_EQ(selectText(pc, i), "Select");
            EXPECT_TRUE(selectButton(pc, i).isInteractable());
        }
    }

    pcs->selected525or35 = -1;
    pcs->updateSwapDrives();
    EXPECT_EQ(shownEntries(1), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(shownEntries(2), (std::vector<bool>(6, false))) << "the small case has no full-height bay";
    EXPECT_EQ(entryText(1, 0), "Drive 2");
}

TEST_F(Swap_Drives, SwappingExchangesTheSelectedBays) {
    pcs->selected525or35 = 1;
    pcs->selectDrive1(1);
    pcs->selectDrive2(0);
    EXPECT_EQ(selectText(1, 1), ">Selected<");
    // The two objects are remembered before the swap, so the checks can tell that the drives
    // themselves moved and were not replaced by new ones of the same kind.
    eng::Object* a = driveIn(script(pc1).Drives35Pivot, 1);
    eng::Object* b = driveIn(script(pc2).Drives35Pivot, 0);
    pcs->swapDrives();
    EXPECT_EQ(infoShown(), "Drives swapped");
    EXPECT_EQ(driveIn(script(pc1).Drives35Pivot, 1), b);
    EXPECT_EQ(driveIn(script(pc2).Drives35Pivot, 0), a);
    // A new parent alone is not enough: the drive must also stand where its new bay is, and the
    // bay must hold just the one drive.
    EXPECT_EQ(a->worldPosition(), script(pc2).Drives35Pivot[0]->worldPosition());
    EXPECT_EQ(b->worldPosition(), script(pc1).Drives35Pivot[1]->worldPosition());
    EXPECT_EQ(script(pc1).Drives35Pivot[1]->childCount(), 1u);
    EXPECT_EQ(entryText(1, 1), "Drive 0") << "the windows show the new drives";
    EXPECT_EQ(entryText(2, 0), "Drive 3");
    EXPECT_EQ(describeItem(*pc1).pcDrive35, (std::array<int, 4>{kDrive35, kDrive35, -1, -1}));
    EXPECT_EQ(describeItem(*pc2).pcDrive35, (std::array<int, 4>{kDrive35Other, -1, -1, -1}));

    // The second PC's choice is still its first bay, which now holds kDrive35Other. Swapped with
    // the first PC's first bay, it ends up there, and that bay's kDrive35 goes back.
    pcs->selectDrive1(0);
    pcs->swapDrives();
    EXPECT_EQ(describeItem(*pc1).pcDrive35, (std::array<int, 4>{kDrive35Other, kDrive35, -1, -1}));
    EXPECT_EQ(describeItem(*pc2).pcDrive35, (std::array<int, 4>{kDrive35, -1, -1, -1}));
}

TEST_F(Swap_Drives, ABayThatOnePcLacksExchangesNothing) {
    pcs->selected525or35 = 1;
    // The small case has a single 3.5 inch bay, so index 1 exists on the first PC's side but not
    // here. The swap then ends without a message and without taking a drive out of either PC.
    pcs->selectDrive2(1);
    pcs->swapDrives();
    EXPECT_EQ(infoShown(), "");
    EXPECT_EQ(describeItem(*pc1), first);
    EXPECT_EQ(describeItem(*pc2), second);
}

TEST_F(Swap_Drives, AKindThatIsNoKindSaysDrivesSwappedAndExchangesNothing) {
    pcs->selected525or35 = 5;
    pcs->swapDrives();
    EXPECT_EQ(infoShown(), "Drives swapped");
    EXPECT_EQ(describeItem(*pc1), first);
    EXPECT_EQ(describeItem(*pc2), second);
}

TEST_F(Swap_Drives, TheSliderSetsTheKindByDroppingTheFraction) {
    eng::Object holder("Slider");
    auto* slider = holder.addComponent<eng::Slider>();
    slider->minValue = -1;
    slider->maxValue = 1;
    // The cases tell dropping the fraction from its neighbours: rounding down would turn -0.5 into
    // -1, and rounding to the nearest would turn 0.99 into 1. The outer kinds are thus reached
    // just at the slider's ends.
    const std::pair<float, int> cases[] = {{-1, -1}, {-0.5f, 0}, {0, 0}, {0.99f, 0}, {1, 1}};
    for (const auto& [value, kind] : cases) {
        // Set without notice, so the kind changes through the direct call below and through
        // nothing else.
        slider->setValueWithoutNotify(value);
        pcs->select525or35(*slider);
        EXPECT_EQ(pcs->selected525or35, kind) << value;
    }
}

TEST_F(Swap_Drives, ChangingTheKindKeepsEachKindsSelections) {
    auto* slider = control<eng::Slider>("Select525or35Slider");
    ASSERT_NE(slider, nullptr);
    // setValue does notify, so here the slider drives the controller as a player's hand would.
    slider->setValue(1);
    pcs->selectDrive1(1);
    slider->setValue(0);
    pcs->selectDrive2(0);
    pcs->selectDrive1(1);
    slider->setValue(-1);
    slider->setValue(1);
    // Each kind keeps its choice in fields of its own. Going from 3.5 to 5.25 inch, on to full
    // height and back therefore loses neither of the two choices made.
    EXPECT_EQ(pcs->selected35drive1, 1);
    EXPECT_EQ(pcs->selected525drive1, 1);
    EXPECT_EQ(selectText(1, 1), ">Selected<");
    EXPECT_EQ(labelText("BayKindText"), "Bays: 3.5\"");
}

// ---- the pages of the options window ----

class Swap_Pages : public SwapWorld {};

TEST_F(Swap_Pages, TheSwapButtonsOpenFilledPagesAndBackReturnsToThePc) {
    pcs->openWindow(pc1, 0, 0);
    ASSERT_TRUE(tap("PcSwapPartsButton"));
    EXPECT_TRUE(shown("SwapPartsPage"));
    EXPECT_FALSE(shown("PcPage"));
    EXPECT_EQ(labelText("CpuSwapText"), "CPU: 33MHz, 1 Core(s) <-> CPU: 1000MHz, 2 Core(s)");
    ASSERT_TRUE(tap("SwapParts1Button"));
    EXPECT_EQ(infoShown(), "Ram swapped");
    game->infoPanel->setActive(false);
    ASSERT_TRUE(tap("CloseSwapPartsPageButton"));
    EXPECT_FALSE(shown("SwapPartsPage"));
    EXPECT_TRUE(shown("PcPage"));
    // The first PC began with 4.0MB, so the specifications on its own page have followed the swap
    // made on the other page.
    EXPECT_EQ(game->pcSpecsWindow->child(1)->getComponent<eng::Label>()->text, "RAM: 16.0MB");

    ASSERT_TRUE(tap("PcSwapDrivesButton"));
    EXPECT_TRUE(shown("SwapDrivesPage"));
    EXPECT_EQ(control<eng::Slider>("Select525or35Slider")->value(), 0);
    EXPECT_EQ(labelText("BayKindText"), "Bays: 5.25\"");
    EXPECT_EQ(entryText(1, 1), "Drive 4");
    control<eng::Slider>("Select525or35Slider")->setValue(1);
    EXPECT_EQ(labelText("BayKindText"), "Bays: 3.5\"");
    ASSERT_TRUE(tap("SelectDrive11Button"));
    // The first tap chose the bay and so disabled its button, which makes the second tap fail.
    EXPECT_FALSE(tap("SelectDrive11Button")) << "the selected bay's button cannot be pressed";
    ASSERT_TRUE(tap("SwapDrivesButton"));
    EXPECT_EQ(infoShown(), "Drives swapped");
    EXPECT_EQ(describeItem(*pc2).pcDrive35[0], kDrive35Other);
    EXPECT_EQ(describeItem(*pc1).pcDrive35[1], kDrive35);

    pcs->closeWindow();
    pcs->openWindow(pc1, 0, 0);
    ASSERT_TRUE(tap("PcSwapDrivesButton"));
    // The kind was 1 when the window closed. Opening the same PC again has to begin at 0, so a
    // choice from the last visit does not carry over.
    EXPECT_EQ(control<eng::Slider>("Select525or35Slider")->value(), 0) << "closing the window went back to 5.25\"";
}

}  // namespace
}  // namespace bb::savetest
