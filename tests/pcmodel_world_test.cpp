// The PC model in the real game scene: random records and objects, spawning
// from records, the options window and the moves between places.

#include <gtest/gtest.h>

#include "pcmodel/item_record.h"
#include "pcmodel/weighted_draw.h"
#include "world_catalogues.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace bb {
namespace {

using pcmodelworld::PcModelWorld;

// ---- an independent form of the draw: tickets laid out in a list ----

struct Tickets {
    std::vector<int> ids;  // -1 for a missing ticket
    // An empty list gives -1 without touching the generator, so the oracle's draw count stays
    // comparable with the game's. The upper bound passed to intRange() is exclusive, which keeps
    // the index inside the list.
    int draw(eng::Random& r) const { return ids.empty() ? -1 : ids[size_t(r.intRange(0, int(ids.size())))]; }
};

// Lays out one entry per ticket, so a definition of rarity 3 stands three times in a row and one
// of rarity 0 or less not at all. Both ends of the window count: in 1995, 0 to 10 years admits
// 1985 to 1995.
template <class Def>
Tickets ticketsOf(const std::vector<Def>& defs, int year, int minAge, int maxAge, int missing = 0) {
    Tickets t;
    for (const Def& d : defs) {
        const int age = year - d.yearAvailable;
        if (age >= minAge && age <= maxAge)
            for (int i = 0; i < d.rarity; ++i) t.ids.push_back(d.ID);
    }
    // The missing tickets must come last. Their place decides which ticket number means "missing",
    // and the comparison with the game's draw is made seed by seed.
    for (int i = 0; i < missing; ++i) t.ids.push_back(-1);
    return t;
}

// Drives follow another rule than the other parts. The minimum age is measured from the first
// year, but the far end looks at the last year of production: in 1995 with 0 to 10 years, a drive
// from 1975 still counts if it was made until 1985 or later.
Tickets driveTickets(const std::vector<PcDrive>& drives, int year, int minAge, int maxAge, std::vector<int> types) {
    Tickets t;
    for (const PcDrive& d : drives) {
        const bool kind = std::find(types.begin(), types.end(), d.Type) != types.end();
        if (kind && year - d.yearAvailable >= minAge && d.yearDiscontinued >= year - maxAge)
            for (int i = 0; i < d.rarity; ++i) t.ids.push_back(d.ID);
    }
    return t;
}

// Reads the pivots from the case's prefab, so the number of bays is known without spawning a PC.
const PcScript& bays(const PcCase& c) { return *c.Prefab->getComponent<PcScript>(); }

// A named function because a braced offset such as {0, 1.2f, 0} can be a function argument but not
// an operand of `+`.
eng::Vec3 plus(eng::Vec3 a, eng::Vec3 b) { return a + b; }

// A PC without a monitor stands with its case centred on its slot; these
// cases draw their picture at their root.
constexpr eng::Vec3 kAloneInSlot{0, -0.5f, 0};

// Compares x and y only: a difference in z goes unnoticed.
void expectNear(eng::Vec3 actual, eng::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The drive arrays of a new PcData hold 0, which is the ID of a real drive. They must be filled
// with -1 or every bay would ask for drive 0.
PcData pcRecord(int pcCase) {
    PcData d;
    d.pcCase = pcCase;
    d.pcDrive35.fill(-1);
    d.pcDrive525.fill(-1);
    d.pcDrive525fh.fill(-1);
    return d;
}

// ---- random records ----

using PcModel_RandomRecords = PcModelWorld;

// Replays each seed on a second generator and makes the same draws by hand. A draw added, left out
// or moved in randomPcData() shifts every later number, so the fixed order is case, 3.5-inch,
// 5.25-inch and full-height bays, then processor, memory, graphics and hard disk.
TEST_F(PcModel_RandomRecords, DrawsCaseBaysThenPartsInThatOrder) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        random().setSeed(seed);
        PcDataPtr record = pcs->randomPcData(0, 10, 2);
        ASSERT_TRUE(record);

        eng::Random oracle(seed);
        const int caseId = ticketsOf(db().PcCases, 1995, 0, 10).draw(oracle);
        ASSERT_EQ(record->pcCase, caseId);
        // The ID is used as an index, so this test needs a catalogue whose case IDs equal their
        // positions.
        const PcScript& b = bays(db().PcCases[size_t(caseId)]);
        std::array<int, 4> d35;
        std::array<int, 6> d525, d525fh;
        // Entries beyond the case's bays cost no draw and stay -1.
        d35.fill(-1);
        d525.fill(-1);
        d525fh.fill(-1);
        // One draw per bay, each from the drive types that fit it: 0 and 2, then 1 and 3, then 4
        // and 5. The missing tickets are not passed here, since they apply only to the four parts
        // below.
        for (size_t i = 0; i < b.Drives35Pivot.size(); ++i)
            d35[i] = driveTickets(db().PcDrives, 1995, 0, 10, {0, 2}).draw(oracle);
        for (size_t i = 0; i < b.Drives525Pivot.size(); ++i)
            d525[i] = driveTickets(db().PcDrives, 1995, 0, 10, {1, 3}).draw(oracle);
        for (size_t i = 0; i < b.Drives525fhPivot.size(); ++i)
            d525fh[i] = driveTickets(db().PcDrives, 1995, 0, 10, {4, 5}).draw(oracle);
        EXPECT_EQ(record->pcDrive35, d35);
        EXPECT_EQ(record->pcDrive525, d525);
        EXPECT_EQ(record->pcDrive525fh, d525fh);
        EXPECT_EQ(record->pcCpu, ticketsOf(db().PcCpus, 1995, 0, 10, 2).draw(oracle));
        EXPECT_EQ(record->pcRam, ticketsOf(db().PcRams, 1995, 0, 10, 2).draw(oracle));
        EXPECT_EQ(record->pcGpu, ticketsOf(db().PcGpus, 1995, 0, 10, 2).draw(oracle));
        EXPECT_EQ(record->pcHdd, ticketsOf(db().PcHdds, 1995, 0, 10, 2).draw(oracle));
        // Equal counts show that the game made no further draw after the last part.
        EXPECT_EQ(random().drawCount(), oracle.drawCount());
        EXPECT_EQ(record->type, 0);
        EXPECT_EQ(record->pcMonitor, -1);
    }
}

TEST_F(PcModel_RandomRecords, DriveArraysFollowTheCasesBays) {
    // Case 0 has two 3.5-inch bays and one 5.25-inch bay.
    int seen = 0;
    // Seeds are tried until case 0 has come up three times. The check after the loop makes the
    // test fail if 40 seeds were not enough, instead of passing with little or nothing examined.
    for (uint64_t seed = 1; seed <= 40 && seen < 3; ++seed) {
        random().setSeed(seed);
        PcDataPtr r = pcs->randomPcData(0, 10);
        if (r->pcCase != 0) continue;
        ++seen;
        EXPECT_NE(r->pcDrive35[0], -1);
        EXPECT_NE(r->pcDrive35[1], -1);
        EXPECT_EQ(r->pcDrive35[2], -1);
        EXPECT_EQ(r->pcDrive35[3], -1);
        EXPECT_NE(r->pcDrive525[0], -1);
        for (size_t i = 1; i < 6; ++i) EXPECT_EQ(r->pcDrive525[i], -1);
        for (int id : r->pcDrive525fh) EXPECT_EQ(id, -1);
    }
    EXPECT_EQ(seen, 3);
}

// In 1995 a window of 20 to 30 years means 1965 to 1975, when no case or monitor of this catalogue
// was made. The 15 missing tickets do not help: a PC without a case is no PC, so the result is
// null and the generator is left alone.
TEST_F(PcModel_RandomRecords, NoCaseInTheWindowGivesNothingAndDrawsNothing) {
    random().setSeed(3);
    EXPECT_EQ(pcs->randomPcData(20, 30, 15), nullptr);
    EXPECT_EQ(pcs->randomMonitorData(20, 30), nullptr);
    EXPECT_EQ(random().drawCount(), 0u);
}

// The same seed is set before each call, so the two records can be equal only if both calls make
// the same draws. Without missing tickets an eligible part is always found.
TEST_F(PcModel_RandomRecords, AbsentAndZeroMissingChanceAreTheSame) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        random().setSeed(seed);
        const PcData absent = *pcs->randomPcData(0, 10);
        random().setSeed(seed);
        const PcData zero = *pcs->randomPcData(0, 10, 0);
        EXPECT_EQ(absent, zero);
        EXPECT_NE(absent.pcCpu, -1);
        EXPECT_NE(absent.pcHdd, -1);
    }
}

TEST_F(PcModel_RandomRecords, MissingTicketsLeavePartsOut) {
    int missing = 0;
    constexpr int kCalls = 4000;
    // One seed for the whole series, so the result is the same on every run. The tolerance of 0.02
    // is more than three standard deviations, each about 0.0055 for 4000 draws at 1/7.
    random().setSeed(21);
    for (int i = 0; i < kCalls; ++i) {
        PcDataPtr r = pcs->randomPcData(0, 10, 1);
        missing += r->pcCpu == -1;
    }
    // Processors of 0 to 10 years: rarities 2 + 3 + 1 = 6, one missing ticket.
    EXPECT_NEAR(missing / double(kCalls), 1.0 / 7.0, 0.02);
}

TEST_F(PcModel_RandomRecords, MonitorRecordKeepsItsNewDriveEntries) {
    random().setSeed(4);
    PcDataPtr m = pcs->randomMonitorData(0, 10);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->type, 1);
    eng::Random oracle(4);
    EXPECT_EQ(m->pcMonitor, ticketsOf(db().PcMonitors, 1995, 0, 10).draw(oracle));
    EXPECT_EQ(m->pcCase, -1);
    // These zeros look like drive IDs but mean nothing on a monitor. Code that reads a record has
    // to check its type before its drives.
    EXPECT_EQ(m->pcDrive35, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(random().drawCount(), 1u);
}

// ---- random objects ----

using PcModel_RandomObjects = PcModelWorld;

// No missing chance is passed, so all four parts and a drive in every bay are certain, whatever
// the seed.
TEST_F(PcModel_RandomObjects, ARandomPcIsCompleteAndStandsAtItsSlot) {
    pcs->randomPc(0, 0, 10);
    eng::Object* s0 = slot(game->shedStorage, 0);
    eng::Object* pc = itemIn(s0);
    ASSERT_NE(pc, nullptr);
    expectNear(pc->worldPosition(), plus(s0->worldPosition(), kAloneInSlot));
    const auto* script = pc->getComponent<PcScript>();
    EXPECT_TRUE(script->pcCpu && script->pcRam && script->pcGpu && script->pcHdd);
    for (const auto* kind : {&script->Drives35Pivot, &script->Drives525Pivot, &script->Drives525fhPivot})
        for (const eng::ObjectRef& bay : *kind) EXPECT_EQ(bay->childCount(), 1u);
    // The price tag belongs to the shop's stock only, and this PC stands in the shed.
    EXPECT_FALSE(script->buyItemObj->activeSelf());
}

// PCs and monitors share the storage and fill it in turn: the PC takes slot 0 and the monitor the
// next free one.
TEST_F(PcModel_RandomObjects, ItemsInTheShopsStockShowTheirPriceTag) {
    pcs->randomPc(2, 0, 10);
    pcs->randomMonitor(2, 0, 10);
    eng::Object* pc = itemIn(slot(game->pcShopStorage, 0));
    eng::Object* monitor = itemIn(slot(game->pcShopStorage, 1));
    ASSERT_TRUE(pc && monitor);
    EXPECT_TRUE(pc->getComponent<PcScript>()->buyItemObj->activeSelf());
    EXPECT_TRUE(monitor->getComponent<MonitorScript>()->buyItemObj->activeSelf());
    expectNear(monitor->worldPosition(), plus(slot(game->pcShopStorage, 1)->worldPosition(), {0, -0.5f, 0}));
}

// Pins down an order of steps that the random sequence depends on. For a PC the free slot is
// looked for before anything is drawn, for a monitor after. Swapping either order would change
// every draw that follows in the game.
TEST_F(PcModel_RandomObjects, AFullStorageTakesNothing) {
    const size_t slots = game->shedStorage->childCount();
    for (size_t i = 0; i < slots; ++i) pcs->randomPc(0, 0, 10);
    ASSERT_NE(itemIn(slot(game->shedStorage, slots - 1)), nullptr);
    const uint64_t before = random().drawCount();
    pcs->randomPc(0, 0, 10);
    EXPECT_EQ(random().drawCount(), before) << "a full storage costs no draw";
    pcs->randomMonitor(0, 0, 10);
    EXPECT_EQ(random().drawCount(), before + 1) << "the monitor is drawn before the slot is looked for";
    // Still one item per slot: the monitor that was drawn in vain was not put on top of another
    // item.
    for (size_t i = 0; i < slots; ++i) EXPECT_EQ(slot(game->shedStorage, i)->childCount(), 1u);
}

// The first two calls name places that these functions do not serve. The last two name the shed
// with a window reaching back to 1945 to 1955, where the catalogue has nothing.
TEST_F(PcModel_RandomObjects, UnknownPlacesAndEmptyWindowsMakeNothing) {
    pcs->randomPc(4, 0, 10);
    pcs->randomMonitor(3, 0, 10);
    pcs->randomPc(0, 40, 50);
    pcs->randomMonitor(0, 40, 50);
    EXPECT_EQ(itemIn(slot(game->shedStorage, 0)), nullptr);
    EXPECT_EQ(itemIn(slot(game->benchmarkStorage, 0)), nullptr);
}

// ---- spawning from records ----

using PcModel_Spawn = PcModelWorld;

// The same record is placed twice, and only the last argument tells the desk from a slot. On the
// desk the offset comes from the case, here 1.2 up, while in a slot a PC without a monitor stands
// at the common offset.
TEST_F(PcModel_Spawn, OnTheDeskAtTheCasesOffsetInTheShedBesideTheSlot) {
    PcData d = pcRecord(1);
    pcs->spawnFromPcData(d, pcs->pcPivot[0].get(), true);
    pcs->spawnFromPcData(d, slot(game->shedStorage, 2), false);
    eng::Object* onDesk = pcs->deskPc(0);
    eng::Object* inShed = itemIn(slot(game->shedStorage, 2));
    ASSERT_TRUE(onDesk && inShed);
    expectNear(onDesk->worldPosition(), plus(pcs->pcPivot[0]->worldPosition(), {0, 1.2f, 0}));
    expectNear(inShed->worldPosition(), plus(slot(game->shedStorage, 2)->worldPosition(), kAloneInSlot));
}

// A round trip: the record becomes objects, and describeItem() reads the objects back into a
// record that must equal the first in every field. The entries left at -1 matter as well, since
// they must come back as empty bays.
TEST_F(PcModel_Spawn, ARecordComesBackWholeWithItsMonitor) {
    PcData d = pcRecord(1);
    d.pcCpu = 2;
    d.pcRam = 1;
    d.pcGpu = 0;
    d.pcHdd = 2;
    d.pcMonitor = 1;
    d.pcDrive35[0] = 3;
    d.pcDrive525 = {1, 4, -1, -1, -1, -1};
    d.pcDrive525fh[0] = 2;
    pcs->spawnFromPcData(d, slot(game->shedStorage, 0), false);
    eng::Object* pc = itemIn(slot(game->shedStorage, 0));
    ASSERT_NE(pc, nullptr);
    const auto* script = pc->getComponent<PcScript>();
    ASSERT_EQ(script->MonitorPivot->childCount(), 1u);
    EXPECT_EQ(script->MonitorPivot->child(0)->getComponent<MonitorScript>()->pcMonitor->ID, 1);
    EXPECT_EQ(describeItem(*pc), d);
}

// The case decides how many entries count. Those past its last bay are dropped without an error,
// so reading the PC back gives -1 there instead of the drives asked for.
TEST_F(PcModel_Spawn, DriveEntriesBeyondTheBaysAreIgnored) {
    PcData d = pcRecord(1);  // one 3.5-inch bay, two 5.25-inch bays, one full-height bay
    d.pcDrive35 = {0, 3, 0, 3};
    d.pcDrive525 = {1, 1, 4, 4, 4, 4};
    d.pcDrive525fh = {2, 2, 2, 2, 2, 2};
    pcs->spawnFromPcData(d, slot(game->shedStorage, 0), false);
    const PcData back = describeItem(*itemIn(slot(game->shedStorage, 0)));
    EXPECT_EQ(back.pcDrive35, (std::array<int, 4>{0, -1, -1, -1}));
    EXPECT_EQ(back.pcDrive525, (std::array<int, 6>{1, 1, -1, -1, -1, -1}));
    EXPECT_EQ(back.pcDrive525fh, (std::array<int, 6>{2, -1, -1, -1, -1, -1}));
}

// Covers a monitor record whose other fields keep their defaults, then two records that must spawn
// nothing.
TEST_F(PcModel_Spawn, MonitorsAloneAndEmptyRecords) {
    PcData monitor;
    monitor.type = 1;
    monitor.pcMonitor = 2;
    pcs->spawnFromPcData(monitor, slot(game->dumpsterStorage, 0), false);
    eng::Object* m = itemIn(slot(game->dumpsterStorage, 0));
    ASSERT_NE(m, nullptr);
    expectNear(m->worldPosition(), plus(slot(game->dumpsterStorage, 0)->worldPosition(), {0, -0.5f, 0}));
    EXPECT_EQ(describeItem(*m).pcMonitor, 2);

    // Type -1 means no item even though the case is valid, and case 77 is not in the catalogue.
    // Both aim at the same slot, so the one check at the end covers them together.
    PcData empty = pcRecord(0);
    empty.type = -1;
    pcs->spawnFromPcData(empty, slot(game->dumpsterStorage, 1), false);
    PcData unknownCase = pcRecord(77);
    pcs->spawnFromPcData(unknownCase, slot(game->dumpsterStorage, 1), false);
    EXPECT_EQ(slot(game->dumpsterStorage, 1)->childCount(), 0u);
}

// ---- the options window ----

class PcModel_Window : public PcModelWorld {
protected:
    // Builds a PC of case 0 with empty bays, complete by default but for graphics and monitor. The
    // numbers are catalogue IDs, with -1 for none. The object is found again through its place, so
    // `at` should be empty beforehand.
    eng::Object* spawnPc(eng::Object* at, bool isDesk, int cpu = 2, int ram = 2, int gpu = -1, int hdd = 1,
                         int monitor = -1) {
        PcData d = pcRecord(0);
        d.pcCpu = cpu;
        d.pcRam = ram;
        d.pcGpu = gpu;
        d.pcHdd = hdd;
        d.pcMonitor = monitor;
        pcs->spawnFromPcData(d, at, isDesk);
        return itemIn(at);
    }
    eng::Object* spawnMonitor(eng::Object* at, int id) {
        PcData d;
        d.type = 1;
        d.pcMonitor = id;
        pcs->spawnFromPcData(d, at, false);
        return itemIn(at);
    }
    // Null when the PC has no monitor, which the move tests rely on.
    eng::Object* monitorOn(eng::Object* pc) const {
        return itemIn(pc->getComponent<PcScript>()->MonitorPivot.get());
    }
    // Finds the label by its position in the window, so these tests depend on the order of the
    // window's children.
    std::string label(const eng::ObjectRef& window, size_t i) const {
        return window->child(i)->getComponent<eng::Label>()->text;
    }
    bool shown(const char* name) const { return find(name)->activeSelf(); }
    // Asks whether the button can be pressed, which is separate from whether it is shown.
    bool enabled(const char* name) const { return find(name)->getComponent<eng::Button>()->isInteractable(); }
    // The PC's page is child 1 and the monitor's child 2, one more than the first number given to
    // openWindow().
    eng::Object* page(size_t i) const { return pcs->pcOptionsWindow->child(i); }
    // Counts every sound since the audio was set up, so tests compare against a count taken
    // before. The cast throws if the engine does not run with the recording audio.
    size_t clicks() const { return dynamic_cast<eng::RecordingAudio&>(eng::Engine::get().audio()).plays.size(); }
};

// Goes through the tap handler, not openWindow(), and so also covers the sound and the button
// group chosen for an item the player already owns.
TEST_F(PcModel_Window, TappingAPcShowsItsSpecificationsAndMoves) {
    eng::Object* pc = spawnPc(slot(game->shedStorage, 0), false);
    const size_t before = clicks();
    pc->getComponent<PcScript>()->ClickedOnPc();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(pcs->pcOptionsWindow->activeSelf());
    EXPECT_TRUE(page(1)->activeSelf());
    EXPECT_FALSE(page(2)->activeSelf());
    EXPECT_EQ(pcs->selectedPc.get(), pc);
    EXPECT_EQ(label(game->pcSpecsWindow, 0), "CPU: 1.00GHz, 2 Core(s)");
    EXPECT_EQ(label(game->pcSpecsWindow, 1), "RAM: 1.02GB");
    EXPECT_EQ(label(game->pcSpecsWindow, 2), "GPU: NONE/INTEGRATED");
    EXPECT_EQ(label(game->pcSpecsWindow, 3), "HDD: 999MB");
    EXPECT_TRUE(game->pcOptionsMoveButtons->activeSelf());
    EXPECT_FALSE(game->pcOptionsBuyButtons->activeSelf());
    EXPECT_FALSE(game->pcSwapPartsButton->activeSelf()) << "not in the room";
}

// The rows use catalogue IDs chosen to reach each unit, and -1 in the third row for a PC with no
// parts at all. Every PC gets a slot of its own, because the earlier ones stay in the shed.
TEST_F(PcModel_Window, TheFourLinesAtEveryUnit) {
    struct Case {
        int cpu, ram, gpu, hdd;
        const char* lines[4];
    };
    const Case cases[] = {
        {0, 0, 0, 0, {"CPU: 4.77MHz, 1 Core(s)", "RAM: 640KB", "GPU: 256KB", "HDD: 20MB"}},
        {1, 1, 1, 2, {"CPU: 33MHz, 1 Core(s)", "RAM: 4.0MB", "GPU: 2.0MB", "HDD: 1.0GB"}},
        {-1, -1, -1, -1, {"CPU: NONE", "RAM: NONE", "GPU: NONE/INTEGRATED", "HDD: NONE"}},
    };
    int i = 0;
    for (const Case& c : cases) {
        eng::Object* pc = spawnPc(slot(game->shedStorage, size_t(i++)), false, c.cpu, c.ram, c.gpu, c.hdd);
        pcs->openWindow(pc, 0, 0);
        for (size_t line = 0; line < 4; ++line) EXPECT_EQ(label(game->pcSpecsWindow, line), c.lines[line]);
    }
}

// An overlay of -1 equals no index, so for the 1600-wide monitor the loop requires every overlay
// to be hidden. The monitors are opened one after another without closing, which also shows that
// the previous overlay is switched off.
TEST_F(PcModel_Window, MonitorTextAndResolutionOverlay) {
    struct Case {
        int monitor;
        int overlay;
        const char* text;
    };
    const Case cases[] = {{0, 0, "Resolution: 640x480\nRefresh rate: 60Hz, Type: CRT"},
                          {1, 2, "Resolution: 1024x768\nRefresh rate: 75Hz, Type: LCD"},
                          {2, -1, "Resolution: 1600x1200\nRefresh rate: 85Hz, Type: CRT"}};
    size_t i = 0;
    for (const Case& c : cases) {
        eng::Object* m = spawnMonitor(slot(game->shedStorage, i++), c.monitor);
        m->getComponent<MonitorScript>()->ClickedOnMonitor();
        EXPECT_TRUE(page(2)->activeSelf());
        EXPECT_FALSE(page(1)->activeSelf());
        EXPECT_EQ(label(game->monitorSpecsWindow, 1), c.text);
        const eng::Object* overlays = game->monitorOverlays.get();
        for (size_t k = 0; k < overlays->childCount(); ++k)
            EXPECT_EQ(overlays->child(k)->activeSelf(), int(k) == c.overlay) << c.monitor << " overlay " << k;
        const auto* image = game->monitorSpecsWindow->child(0)->getComponent<eng::Image>();
        EXPECT_EQ(image->sprite.picture, m->child(0)->getComponent<eng::SpriteRenderer>()->sprite.picture);
        EXPECT_TRUE(game->monitorOptionsMoveButtons->activeSelf());
    }
}

// The third argument of openWindow() picks the group: 0 for moving, 1 for buying, and neither when
// it is left out. The place of the item does not matter here, as the shop PC shows move buttons
// only if asked to.
TEST_F(PcModel_Window, ButtonGroupsByConfigAndTapFlags) {
    eng::Object* pc = spawnPc(slot(game->pcShopStorage, 0), false);
    pcs->openWindow(pc, 0, 1);
    EXPECT_TRUE(game->pcOptionsBuyButtons->activeSelf());
    EXPECT_FALSE(game->pcOptionsMoveButtons->activeSelf());
    pcs->openWindow(pc, 0);
    EXPECT_FALSE(game->pcOptionsBuyButtons->activeSelf());
    EXPECT_FALSE(game->pcOptionsMoveButtons->activeSelf());

    auto* script = pc->getComponent<PcScript>();
    // noButtons still opens the page but withholds the buttons, while clearing `interactable`
    // below keeps the window shut altogether.
    script->noButtons = true;
    script->ClickedOnPc();
    EXPECT_TRUE(page(1)->activeSelf());
    EXPECT_FALSE(game->pcOptionsMoveButtons->activeSelf());

    // Needed before the next step, since the window is still open from the tap above and would
    // hide whether the next one opens it.
    pcs->closeWindow();
    script->interactable = false;
    const size_t before = clicks();
    script->ClickedOnPc();
    EXPECT_EQ(clicks(), before + 1) << "the click sounds even when nothing opens";
    EXPECT_FALSE(pcs->pcOptionsWindow->activeSelf());

    // There is no page for 5: the window itself opens, with all pages off. The loop starts at 1
    // because child 0 is not one of the pages.
    pcs->openWindow(pc, 5, 0);
    EXPECT_TRUE(pcs->pcOptionsWindow->activeSelf());
    for (size_t i = 1; i < pcs->pcOptionsWindow->childCount(); ++i) EXPECT_FALSE(page(i)->activeSelf());
}

// Destinations 4 and 5 are the two desk positions. A PC needs the position to be empty, while a
// monitor needs a PC there that has no monitor yet, so the same desk enables opposite buttons for
// the two.
TEST_F(PcModel_Window, DeskButtonsFollowWhatTheDeskHolds) {
    eng::Object* deskPc = spawnPc(pcs->pcPivot[0].get(), true);
    eng::Object* shedPc = spawnPc(slot(game->shedStorage, 0), false);
    pcs->openWindow(shedPc, 0, 0);
    EXPECT_FALSE(enabled("MovePc4Button"));
    EXPECT_TRUE(enabled("MovePc5Button"));

    eng::Object* m = spawnMonitor(slot(game->shedStorage, 1), 0);
    pcs->openWindow(m, 1, 0);
    EXPECT_TRUE(enabled("MoveMonitor4Button"));
    EXPECT_FALSE(enabled("MoveMonitor5Button"));
    // Puts the monitor on the desk PC and thereby frees shed slot 1, where the next monitor is
    // spawned.
    pcs->moveMonitor(4);
    ASSERT_EQ(monitorOn(deskPc), m);
    eng::Object* m2 = spawnMonitor(slot(game->shedStorage, 1), 1);
    pcs->openWindow(m2, 1, 0);
    EXPECT_FALSE(enabled("MoveMonitor4Button")) << "that PC has a monitor already";
}

// Three conditions must hold together: both desk positions taken, the move group asked for, and
// the room on screen. Each is broken in turn while the others hold.
TEST_F(PcModel_Window, SwapButtonsOnlyInTheRoomWithTwoDeskPcs) {
    eng::Object* first = spawnPc(pcs->pcPivot[0].get(), true);
    pcs->openWindow(first, 0, 0);
    EXPECT_FALSE(game->pcSwapPartsButton->activeSelf()) << "one PC on the desk";
    spawnPc(pcs->pcPivot[1].get(), true);
    pcs->openWindow(first, 0, 0);
    EXPECT_TRUE(game->pcSwapPartsButton->activeSelf());
    EXPECT_TRUE(game->pcSwapDrivesButton->activeSelf());
    pcs->openWindow(first, 0, 1);
    EXPECT_FALSE(game->pcSwapPartsButton->activeSelf()) << "only with the move group";
    // Changes the place shown without touching the desk, so the two PCs are still there when the
    // buttons disappear.
    game->disableAll();
    game->enableShed();
    pcs->openWindow(first, 0, 0);
    EXPECT_FALSE(game->pcSwapDrivesButton->activeSelf()) << "the room is not shown";
}

// A processor and memory are enough here, without graphics or a hard disk. Tapping the monitor of
// such a PC selects the PC as well.
TEST_F(PcModel_Window, AMonitorOnAWorkingPcOffersItsActions) {
    eng::Object* working = spawnPc(pcs->pcPivot[0].get(), true, 1, 1, -1, -1, 0);
    monitorOn(working)->getComponent<MonitorScript>()->ClickedOnMonitor();
    EXPECT_TRUE(game->monitorActionsView->activeSelf());
    EXPECT_EQ(pcs->selectedPc.get(), working);

    eng::Object* noRam = spawnPc(pcs->pcPivot[1].get(), true, 1, -1, -1, -1, 0);
    monitorOn(noRam)->getComponent<MonitorScript>()->ClickedOnMonitor();
    EXPECT_FALSE(game->monitorActionsView->activeSelf());
    // The PC selected by the previous tap must be dropped too, or the window would act on a PC
    // that does not belong to this monitor.
    EXPECT_FALSE(pcs->selectedPc);
    EXPECT_EQ(pcs->selectedMonitor.get(), monitorOn(noRam));
}

TEST_F(PcModel_Window, ClosingKeepsOnlyTheFullHeightDriveChoices) {
    // Every choice starts away from 0, so a field that closing does not reset can be told from one
    // that it does.
    pcs->selected525or35 = -1;
    pcs->selected525drive1 = 2;
    pcs->selected525drive2 = 1;
    pcs->selected35drive1 = 1;
    pcs->selected35drive2 = 3;
    pcs->selected525fhdrive1 = 1;
    pcs->selected525fhdrive2 = 2;
    eng::Object* pc = spawnPc(slot(game->shedStorage, 0), false);
    pcs->openWindow(pc, 0, 0);
    find("CloseWindowButton")->getComponent<eng::Button>()->click();
    EXPECT_FALSE(pcs->pcOptionsWindow->activeSelf());
    EXPECT_FALSE(pcs->selectedPc);
    EXPECT_EQ(pcs->selected525or35, 0);
    // The four choices were all positive, so each has to be reset for the sum to reach 0. The two
    // full-height choices below outlive the window, and code that opens it again will find them as
    // they were.
    EXPECT_EQ(pcs->selected525drive1 + pcs->selected525drive2 + pcs->selected35drive1 + pcs->selected35drive2, 0);
    EXPECT_EQ(pcs->selected525fhdrive1, 1);
    EXPECT_EQ(pcs->selected525fhdrive2, 2);
    for (size_t i = 1; i < pcs->pcOptionsWindow->childCount(); ++i) EXPECT_FALSE(page(i)->activeSelf());
}

// ---- moving ----

using PcModel_Moves = PcModel_Window;

TEST_F(PcModel_Moves, APcGoesToTheFirstFreeSlotOfEachStorage) {
    struct Case {
        int location;
        // A pointer to member lets the table name a storage before there is a scene object to take
        // it from. It is applied to `game` in the loop.
        eng::ObjectRef gm::*storage;
    };
    const Case cases[] = {{0, &gm::shedStorage}, {2, &gm::dumpsterStorage}, {3, &gm::pcShopCounterStorage}};
    for (const Case& c : cases) {
        const eng::ObjectRef& storage = game->*c.storage;
        spawnPc(slot(storage, 0), false);  // slot 0 taken: the move takes slot 1
        // Each round can use desk position 0 again, because the move in the round before has
        // emptied it.
        eng::Object* pc = spawnPc(pcs->pcPivot[0].get(), true, 1, 1, -1, -1, 0);
        pcs->openWindow(pc, 0, 0);
        pcs->movePc(c.location);
        EXPECT_EQ(itemIn(slot(storage, 1)), pc) << c.location;
        // With its monitor a PC stands 0.25 further left than alone, as the pair is centred on the
        // slot.
        expectNear(pc->worldPosition(), plus(slot(storage, 1)->worldPosition(), {-0.25f, -0.5f, 0}));
        EXPECT_NE(monitorOn(pc), nullptr) << "the monitor moves with its PC";
        EXPECT_FALSE(pcs->pcOptionsWindow->activeSelf());
        EXPECT_FALSE(pcs->selectedPc);
        EXPECT_EQ(infoShown(), "");
    }
}

// In a slot, a PC with its monitor stands with the two centred on the slot,
// and once the monitor is taken off, with its case alone centred.
TEST_F(PcModel_Moves, APcInASlotStandsAsWhatItShowsIsCentred) {
    eng::Object* shedSlot = slot(game->shedStorage, 0);
    eng::Object* pc = spawnPc(shedSlot, false, 2, 2, -1, 1, 0);
    ASSERT_NE(monitorOn(pc), nullptr);
    expectNear(pc->worldPosition(), plus(shedSlot->worldPosition(), PcManager::kPcSlotOffset));
    // Only the monitor is selected and moved. The PC stays in its slot but must shift to the
    // position of a lone case, so taking off a monitor has to place its former PC anew.
    pcs->openWindow(monitorOn(pc), 1, 0);
    pcs->moveMonitor(2);
    EXPECT_EQ(monitorOn(pc), nullptr);
    EXPECT_NE(itemIn(slot(game->dumpsterStorage, 0)), nullptr) << "the monitor is in the dumpster";
    expectNear(pc->worldPosition(), plus(shedSlot->worldPosition(), kAloneInSlot));
}

// A refused move must leave everything as it was, selection included, so that another destination
// can be chosen in the same window.
TEST_F(PcModel_Moves, FullPlacesRefuseAndKeepTheWindowOpen) {
    eng::Object* dumpster = game->dumpsterStorage.get();
    for (size_t i = 0; i < dumpster->childCount(); ++i) spawnMonitor(dumpster->child(i), 0);
    eng::Object* pc = spawnPc(slot(game->shedStorage, 0), false);
    pcs->openWindow(pc, 0, 0);
    pcs->movePc(2);
    EXPECT_EQ(infoShown(), "The choosen location is full");
    EXPECT_EQ(itemIn(slot(game->shedStorage, 0)), pc);
    EXPECT_TRUE(pcs->pcOptionsWindow->activeSelf());
    EXPECT_EQ(pcs->selectedPc.get(), pc);
}

// Location 1 means any free desk position, while 4 and 5 name the first and the second. With
// position 0 taken, 4 is refused and 1 finds position 1.
TEST_F(PcModel_Moves, TheDeskAndItsTwoPositions) {
    eng::Object* first = spawnPc(pcs->pcPivot[0].get(), true);
    eng::Object* pc = spawnPc(slot(game->shedStorage, 0), false);
    pcs->openWindow(pc, 0, 0);
    pcs->movePc(4);
    EXPECT_EQ(infoShown(), "The choosen location is full");
    // Clears the message, so that the next check cannot pass on the old text.
    hideInfo();
    pcs->movePc(1);
    EXPECT_EQ(pcs->deskPc(1), pc);
    // The offset on the desk belongs to the case: 0.1 and 0.9 for case 0, against 0 and 1.2 for
    // case 1.
    expectNear(pc->worldPosition(), plus(pcs->pcPivot[1]->worldPosition(), {0.1f, 0.9f, 0}));

    eng::Object* third = spawnPc(slot(game->shedStorage, 0), false);
    for (int location : {1, 4, 5}) {
        pcs->openWindow(third, 0, 0);
        pcs->movePc(location);
        EXPECT_EQ(infoShown(), "The choosen location is full") << location;
        hideInfo();
    }
    // A PC can be moved to the other position of the desk it stands on.
    pcs->openWindow(first, 0, 0);
    // Location 4 is the position this PC itself stands on, and its own presence makes it count as
    // taken.
    pcs->movePc(4);
    EXPECT_EQ(infoShown(), "The choosen location is full");
}

// The steps build on each other, so their order matters. The third one succeeds and fills the
// entry. The fourth then breaks all three rules at once, and the message shown tells which is
// tested first. The first two establish the messages for the event and the monitor.
TEST_F(PcModel_Moves, TheBenchmarkHallTestsItsEntryThenTheEventThenTheMonitor) {
    eng::Object* hall = game->benchmarkStorage.get();
    // The player's entry is the hall's last slot, not its first free one.
    eng::Object* entry = hall->child(hall->childCount() - 1);
    eng::Object* withMonitor = spawnPc(slot(game->shedStorage, 0), false, 1, 1, -1, -1, 0);
    eng::Object* plain = spawnPc(slot(game->shedStorage, 1), false);
    struct Step {
        eng::Object* pc;
        bool eventOpen;
        const char* message;
    };
    const Step steps[] = {
        {plain, false, "There is no currently open event\n(events happen every 2 weeks)"},
        {withMonitor, true, "Remove monitor to participate in the event"},
        {plain, true, ""},
        {withMonitor, false, "The choosen location is full"},  // the entry is tested first
    };
    for (const Step& s : steps) {
        events->isEventOpen = s.eventOpen;
        pcs->openWindow(s.pc, 0, 0);
        pcs->movePc(6);
        EXPECT_EQ(infoShown(), s.message);
        hideInfo();
    }
    EXPECT_EQ(itemIn(entry), plain);
    expectNear(plain->worldPosition(), plus(entry->worldPosition(), kAloneInSlot));
    // The first slot was free all along and must stay empty, unlike in a move to an ordinary
    // storage.
    EXPECT_EQ(itemIn(hall->child(0)), nullptr);
}

// Location 1 looks for the first desk PC without a monitor, and 4 and 5 name one position. Finding
// none gives the message, but a named position without a PC is passed over in silence.
TEST_F(PcModel_Moves, MonitorsToStoragesAndOntoDeskPcs) {
    eng::Object* m = spawnMonitor(slot(game->dumpsterStorage, 0), 1);
    pcs->openWindow(m, 1, 0);
    pcs->moveMonitor(1);
    EXPECT_EQ(infoShown(), "The choosen location is full") << "no desk PC at all";
    hideInfo();
    pcs->moveMonitor(5);
    EXPECT_EQ(infoShown(), "") << "an empty desk position: nothing, no message";
    EXPECT_TRUE(pcs->pcOptionsWindow->activeSelf());
    // Location 6 is no destination for a monitor, so it stays where it is. The window is still
    // open from above and the monitor still selected, so the refusal is not for want of a
    // selection.
    pcs->moveMonitor(6);
    EXPECT_EQ(itemIn(slot(game->dumpsterStorage, 0)), m);

    spawnPc(pcs->pcPivot[0].get(), true, 1, 1, -1, -1, 0);
    eng::Object* second = spawnPc(pcs->pcPivot[1].get(), true);
    pcs->openWindow(m, 1, 0);
    pcs->moveMonitor(4);
    EXPECT_EQ(infoShown(), "The choosen location is full");
    hideInfo();
    // The first desk PC already has a monitor, so the search goes on to the second.
    pcs->moveMonitor(1);
    EXPECT_EQ(monitorOn(second), m);
    expectNear(m->worldPosition(), second->getComponent<PcScript>()->MonitorPivot->worldPosition());
    EXPECT_FALSE(pcs->selectedMonitor);

    // The successful move cleared the selection, so the monitor has to be chosen again before it
    // can be taken off the PC.
    pcs->openWindow(m, 1, 0);
    pcs->moveMonitor(0);
    EXPECT_EQ(itemIn(slot(game->shedStorage, 0)), m);
    expectNear(m->worldPosition(), plus(slot(game->shedStorage, 0)->worldPosition(), {0, -0.5f, 0}));
}

// Presses the real buttons to check that each passes its own number. Every move closes the window
// and drops the selection, hence the new tap before the second button.
TEST_F(PcModel_Moves, MoveButtonsCallTheirDestinations) {
    eng::Object* pc = spawnPc(slot(game->dumpsterStorage, 0), false);
    pc->getComponent<PcScript>()->ClickedOnPc();
    find("MovePc1Button")->getComponent<eng::Button>()->click();
    EXPECT_EQ(pcs->deskPc(0), pc);
    pc->getComponent<PcScript>()->ClickedOnPc();
    find("MovePc3Button")->getComponent<eng::Button>()->click();
    EXPECT_EQ(itemIn(slot(game->pcShopCounterStorage, 0)), pc);
    // Dumpster slot 0 is free again, as the PC left it with the first move.
    eng::Object* m = spawnMonitor(slot(game->dumpsterStorage, 0), 0);
    m->getComponent<MonitorScript>()->ClickedOnMonitor();
    find("MoveMonitor0Button")->getComponent<eng::Button>()->click();
    EXPECT_EQ(itemIn(slot(game->shedStorage, 0)), m);
}

// The selection must not keep a destroyed item alive or point at it: once the object is collected,
// selectedPc reads as empty. movePc() and updatePcSpecs() then have to return without doing
// anything, and without a message.
TEST_F(PcModel_Moves, AnItemGoneWhileItsWindowIsOpenMovesNowhere) {
    eng::Object* pc = spawnPc(slot(game->dumpsterStorage, 0), false);
    pcs->openWindow(pc, 0, 0);
    calendar->updateDumpster();  // the weekly refresh takes it away
    eng::collectDestroyed();
    EXPECT_FALSE(pcs->selectedPc);
    pcs->movePc(0);
    pcs->updatePcSpecs();
    EXPECT_EQ(itemIn(slot(game->shedStorage, 0)), nullptr);
    EXPECT_EQ(infoShown(), "");
}

}  // namespace
}  // namespace bb
