// Parcels in the real game scene: their weeks on the way, the count on the
// parcel by the door, the parcel panel, unpacking into the shed in order of
// ordering, the full shed, and the parcels of a loaded game.

#include <gtest/gtest.h>

#include <fstream>

#include "world_catalogues.h"
#include "persistence/save_file.h"
#include "persistence/save_names.h"
#include "scenes/state_dump.h"

namespace bb {
namespace {

using computerworld::ComputerWorld;
using computerworld::monitorRecord;
using computerworld::pcRecord;
namespace ids = computerworld::ids;

class Parcels : public ComputerWorld {
protected:
    // The record is copied into a shared object of its own, so a later change to the caller's `r`
    // never reaches the parcel. `weeks` is the number of weekly steps until arrival: with 1, a
    // single step brings the time to 0.
    PcDataPtr order(const PcData& r, int weeks) {
        auto record = std::make_shared<PcData>(r);
        parcels->newPackageDelivery(record, weeks);
        return record;
    }
    bool parcelShown() const { return parcels->packageObj->activeSelf(); }
    // The label can be read while the parcel object is hidden. It then holds "[Error]", so tests
    // check the text as well as parcelShown().
    std::string count() const { return parcels->packageText->text; }
    bool panelShown() const { return game->packagePanel->activeSelf(); }
    std::string contents() const { return game->packageDescText->text; }
    PcData pc() const { return pcRecord(db(), ids::kCaseOld, ids::kPartOld); }
    // Steps the parcels alone, without the calendar's nextWeek(), so the test sets only the
    // parcels' clock going.
    void weeks(int n) const {
        for (int i = 0; i < n; ++i) parcels->progressByOneWeek();
    }
    // The qualifier is needed: this fixture's own contents(), which reads the panel, hides the
    // base's function of the same name. The result has one record per slot in slot order, and an
    // empty slot reads as type -2.
    std::vector<PcData> shedContents() const { return GameWorld::contents(game->shedStorage); }
    // Fills every shed slot but the last `free` ones with a monitor.
    void fillShed(size_t free) const {
        const size_t n = game->shedStorage->childCount();
        // Adding `free` to the index, rather than subtracting it from `n`, keeps the unsigned
        // arithmetic from wrapping when `free` exceeds the slot count. With free = 1 only the last
        // slot stays empty, with 0 none does.
        for (size_t i = 0; i + free < n; ++i)
            pcs->spawnFromPcData(monitorRecord(ids::kMonitorUsed), game->shedStorage->child(i), false);
    }
};

// A parcel has arrived once its time is 0 or less. The times 1 and 3 become 0 and 2 after one
// week, then -2 and 0 after two more.
TEST_F(Parcels, AParcelArrivesAfterItsWeeks) {
    order(pc(), 1);
    order(monitorRecord(ids::kMonitorUsed), 3);
    calendar->nextWeek();  // the calendar's week brings every parcel nearer
    EXPECT_EQ(*parcels->packageDeliveryTime, (std::vector<int>{0, 2}));
    EXPECT_TRUE(parcelShown());
    EXPECT_EQ(count(), "X1\nPackages");
    weeks(2);
    EXPECT_EQ(*parcels->packageDeliveryTime, (std::vector<int>{-2, 0}));
    EXPECT_EQ(count(), "X2\nPackages");
}

// Covers both ways of having nothing to collect: no parcel at all, and one with a week still to go
// (2 - 1 = 1).
TEST_F(Parcels, NothingArrivedShowsNoParcel) {
    EXPECT_FALSE(parcelShown());
    EXPECT_EQ(count(), "[Error]");
    order(pc(), 2);
    weeks(1);
    EXPECT_FALSE(parcelShown()) << "a parcel on its way does not show";
    EXPECT_EQ(count(), "[Error]");
    parcels->openPackageUI();
    EXPECT_FALSE(panelShown());
}

// The time keeps falling after arrival, 1 - 5 = -4, so arrival must be tested as "not above 0" and
// not as "equal to 0". The 0 returned by nextArrivedPackage() is an index into the lists, not a
// time.
TEST_F(Parcels, AnArrivedParcelWaitsWithItsTimeFallingBelowZero) {
    order(pc(), 1);
    weeks(5);
    EXPECT_EQ(*parcels->packageDeliveryTime, std::vector<int>{-4});
    EXPECT_EQ(parcels->nextArrivedPackage(), 0);
    EXPECT_TRUE(parcelShown());
}

// Both parcels fall due in the same week, so only the order of ordering can decide which is
// described. Unpacking closes the panel and removes that parcel, and the next opening describes
// the other.
TEST_F(Parcels, ThePanelTellsTheContents) {
    order(monitorRecord(ids::kMonitorNew), 1);
    order(pc(), 1);
    weeks(1);
    parcels->openPackageUI();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(contents(), "Package contents: Monitor") << "the first ordered comes first";
    parcels->unpackPackage();
    EXPECT_FALSE(panelShown());
    parcels->openPackageUI();
    EXPECT_EQ(contents(), "Package contents: Computer");
}

// After two weeks the times 3, 1, 2, 1 stand at 1, -1, 0, -1. The last parcel has waited longer
// than `second`, yet `second` is unpacked before it, because position in the list decides and not
// the time waited.
TEST_F(Parcels, UnpackingTakesTheFirstOrderedOfTheArrivedOnes) {
    const PcData first = monitorRecord(ids::kMonitorNew);
    const PcData second = pc();
    const PcData third = monitorRecord(ids::kMonitorVintage);
    order(monitorRecord(ids::kMonitorUsed), 3);  // still on its way
    order(first, 1);
    order(second, 2);
    order(third, 1);
    weeks(2);
    EXPECT_EQ(count(), "X3\nPackages");
    parcels->openPackageUI();
    parcels->unpackPackage();
    EXPECT_EQ(count(), "X2\nPackages");
    // The panel is not opened again here: unpacking works on the first arrived parcel whether or
    // not the panel shows.
    parcels->unpackPackage();
    EXPECT_EQ(count(), "X1\nPackages");
    parcels->unpackPackage();
    EXPECT_FALSE(parcelShown());
    EXPECT_EQ(count(), "[Error]");
    const std::vector<PcData> shed = shedContents();
    EXPECT_EQ(shed[0], first);
    EXPECT_EQ(shed[1], second);
    EXPECT_EQ(shed[2], third);
    EXPECT_EQ(shed[3].type, -2);
    ASSERT_EQ(parcels->packages->size(), 1u);
    // The records and their times are parallel lists, so both must lose the same entry on each
    // unpacking. What is left is the first order, with 3 - 2 = 1 week to go.
    EXPECT_EQ((*parcels->packages)[0]->pcMonitor, ids::kMonitorUsed);
    EXPECT_EQ(*parcels->packageDeliveryTime, std::vector<int>{1});
    // Unpacking must leave no trace in the state it shares with the rest of the game: nothing
    // selected, and nothing left under tempSpawn.
    EXPECT_FALSE(pcs->selectedPc);
    EXPECT_FALSE(pcs->selectedMonitor);
    EXPECT_EQ(parcels->tempSpawn->childCount(), 0u);
}

// A refusal changes nothing: the parcel stays in the list and the panel stays open, so the player
// can make room and try again.
TEST_F(Parcels, AFullShedKeepsTheParcel) {
    fillShed(0);
    order(pc(), 1);
    weeks(1);
    parcels->openPackageUI();
    parcels->unpackPackage();
    EXPECT_EQ(infoShown(), "Shed is too full to unpack this package");
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(parcels->packages->size(), 1u);
    EXPECT_EQ(count(), "X1\nPackages");
}

TEST_F(Parcels, TheLastFreeSlotTakesTheItem) {
    fillShed(1);
    order(pc(), 1);
    weeks(1);
    parcels->unpackPackage();
    EXPECT_EQ(infoShown(), "");
    EXPECT_EQ(shedContents().back(), pc());
    EXPECT_TRUE(parcels->packages->empty());
}

// Checks the order of the tests inside unpackPackage(): arrival comes before room in the shed. The
// shed is full on purpose, since its message would appear if the order were reversed.
TEST_F(Parcels, UnpackingWithNoArrivedParcelDoesNothing) {
    fillShed(0);
    parcels->unpackPackage();
    EXPECT_EQ(infoShown(), "") << "not even the full shed's message";
    order(pc(), 2);
    parcels->unpackPackage();
    EXPECT_EQ(infoShown(), "");
    EXPECT_EQ(parcels->packages->size(), 1u);
}

// A record of type -1 yields no item, so the parcel must not be taken off the list or its panel
// closed. It still counts as arrived, as the label shows.
TEST_F(Parcels, AParcelOfNoItemStays) {
    PcData nothing = pc();
    nothing.type = -1;
    order(nothing, 1);
    weeks(1);
    parcels->openPackageUI();
    EXPECT_EQ(contents(), "Package contents: [Error]");
    parcels->unpackPackage();
    EXPECT_EQ(parcels->packages->size(), 1u);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(shedContents()[0].type, -2);
    EXPECT_EQ(count(), "X1\nPackages");
}

// Goes through the scene's objects by name instead of calling the manager, so it fails if the tap
// or the button is not wired up.
TEST_F(Parcels, TheParcelObjectAndTheUnpackButtonAreTheControls) {
    order(pc(), 1);
    weeks(1);
    find("PackageObj")->getComponent<eng::Tappable>()->tap();
    EXPECT_TRUE(panelShown());
    find("UnpackPackageButton")->getComponent<eng::Button>()->click();
    EXPECT_EQ(shedContents()[0], pc());
    EXPECT_FALSE(find("PackageObj")->activeSelf());
}

TEST_F(Parcels, TheStateListsTheParcelsWithTheirWeeks) {
    order(monitorRecord(ids::kMonitorUsed), 2);
    order(pc(), 1);
    weeks(1);
    // This local hides the fixture's `parcels` for the rest of the test, so the manager must be
    // used before this line.
    const eng::Json parcels = gameStateJson(*eng::Engine::get().scene())["parcels"];
    ASSERT_EQ(parcels.size(), 2u);
    EXPECT_EQ(parcels[0]["weeks"], 1);
    EXPECT_EQ(parcels[0]["record"]["type"], 1);
    EXPECT_EQ(parcels[0]["record"]["pcMonitor"], ids::kMonitorUsed);
    EXPECT_EQ(parcels[1]["weeks"], 0);
    EXPECT_EQ(parcels[1]["record"]["pcCase"], ids::kCaseOld);
    EXPECT_EQ(parcels[1]["record"]["pcDrive525fh"][0], ids::kDrive525fh);
}

// A saved game with a parcel on its way and one waiting.
class Parcels_Loaded : public Parcels {
protected:
    // Writes the save into the data folder under the very name the menu parameters then ask for.
    // The two lists are parallel: the used monitor has 2 weeks to go, and the new one arrived a
    // week ago, at -1.
    void prepareMenu(MenuParams& p) override {
        SaveScript s;
        s.difficulty = 2;
        s.year = 2005;
        s.month = 3;
        s.week = 2;
        *s.packagesPcData = {std::make_shared<PcData>(monitorRecord(ids::kMonitorUsed)),
                             std::make_shared<PcData>(monitorRecord(ids::kMonitorNew))};
        *s.packageDeliveryTime = {2, -1};
        std::ofstream(dataDir / saveFileName("Parcels")) << saveText(s);
        p = MenuParams{};
        p.loadAction = 1;
        p.saveName = "Parcels";
    }
};

// Compares addresses because the manager must share the save's lists, not copy them: an unpacking
// has to show in the next save. The parcel at index 0 is still on its way, so unpacking passes
// over it and takes index 1.
TEST_F(Parcels_Loaded, AdoptsTheSavesParcelLists) {
    EXPECT_EQ(parcels->packages.get(), game->saveScript->packagesPcData.get());
    EXPECT_EQ(parcels->packageDeliveryTime.get(), game->saveScript->packageDeliveryTime.get());
    EXPECT_EQ(*parcels->packageDeliveryTime, (std::vector<int>{2, -1}));
    EXPECT_TRUE(parcelShown());
    EXPECT_EQ(count(), "X1\nPackages");
    parcels->unpackPackage();
    EXPECT_EQ(shedContents()[0], monitorRecord(ids::kMonitorNew));
    EXPECT_EQ(game->saveScript->packagesPcData->size(), 1u) << "the record sees the change";
}

}  // namespace
}  // namespace bb
