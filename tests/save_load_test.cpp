// Saving and loading in the real game scene: the autosave, a whole game
// coming back in its places, and what never happens to a player's save.

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "calendar/time_system.h"
#include "persistence/save_file.h"
#include "persistence/save_names.h"
#include "world_catalogues.h"

namespace bb::savetest {
namespace {

using namespace ids;

// Gives the money stored in a save's text. The read is checked with EXPECT, since ASSERT cannot be
// used in a function that returns a value; a text that cannot be read fails the test, yet the
// caller still gets a number to compare.
float savedMoney(const std::string& text) {
    SaveScript read;
    EXPECT_TRUE(readSaveText(text, read).ok);
    return read.money;
}

// ---- the autosave ----

class Save_Autosave : public SaveWorld {};

TEST_F(Save_Autosave, SavesAtEveryIntervalOfGameTime) {
    openNewGame("Auto");
    // The amount marks which save the file holds: 10 for the one at 60 s, 20 for the one at 120 s,
    // and 30 must not appear before 180 s.
    game->money = 10;
    engine().advance(59.9);
    EXPECT_FALSE(fileExists("Auto.kvts")) << "no save before the first interval";
    // The clock goes from 59.9 s to 60.1 s, so the first save must fall within this step.
    engine().advance(0.2);
    ASSERT_TRUE(fileExists("Auto.kvts"));
    EXPECT_EQ(savedMoney(fileText("Auto.kvts")), 10);

    game->money = 20;
    engine().advance(59.8);  // 119.9 s
    EXPECT_EQ(savedMoney(fileText("Auto.kvts")), 10);
    engine().advance(0.2);
    EXPECT_EQ(savedMoney(fileText("Auto.kvts")), 20) << "the second save at 120 s";

    game->money = 30;
    engine().advance(29.9);  // 150 s
    EXPECT_EQ(savedMoney(fileText("Auto.kvts")), 20) << "no save between 120 s and 180 s";
}

// An autosave that would write what the file already holds leaves the file
// alone; a change, a file gone or a file changed by someone else is written.
TEST_F(Save_Autosave, WritesOnlyWhatTheFileDoesNotHoldYet) {
    const std::filesystem::path file = std::filesystem::path(dataDir) / "Still.kvts";
    // Tells one written file from another by its inode. A save is written to a text of its own and
    // renamed into place, so a new write shows as a new inode even when the words are the same.
    // The flush comes first because the autosave may still be with the writer.
    auto fileId = [&] {
        data().flush();
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0);
        return st.st_ino;
    };
    openNewGame("Still");
    game->money = 10;
    // The extra 0.1 s makes each later step of 60 s cross one save time: the clock stands at 60.1,
    // 120.1, 180.1, 240.1 and 300.1 s.
    engine().advance(60.1);
    ASSERT_TRUE(fileExists("Still.kvts"));
    const ino_t first = fileId();
    const std::string firstText = fileText("Still.kvts");

    engine().advance(60);
    EXPECT_EQ(fileId(), first) << "nothing changed: the file is not written again";
    EXPECT_EQ(fileText("Still.kvts"), firstText);

    game->money = 20;
    engine().advance(60);
    EXPECT_NE(fileId(), first);
    EXPECT_EQ(savedMoney(fileText("Still.kvts")), 20);

    // The money is still 20, so the game has nothing new to save; it is the missing file that
    // calls for the write. Remembering the last text written would not be enough.
    std::filesystem::remove(file);
    engine().advance(60);
    ASSERT_TRUE(fileExists("Still.kvts")) << "a file gone is written again";
    EXPECT_EQ(savedMoney(fileText("Still.kvts")), 20);

    writeFile("Still.kvts", "{}");
    engine().advance(60);
    EXPECT_EQ(savedMoney(fileText("Still.kvts")), 20) << "a file changed from outside is written again";
}

TEST_F(Save_Autosave, ANewIntervalTakesEffectFromTheNextWait) {
    openNewGame("Interval");
    engine().advance(30);
    // Set at 30 s, in the middle of the first wait. That wait still ends at 60 s, and the one
    // after it at 70 s.
    saves->autosaveInterval = 10;
    game->money = 1;
    engine().advance(29.9);
    EXPECT_FALSE(fileExists("Interval.kvts")) << "the running wait keeps its 60 s";
    engine().advance(0.2);
    EXPECT_EQ(savedMoney(fileText("Interval.kvts")), 1);
    game->money = 2;
    // From 60.1 s to 69.9 s, just short of the first short wait's end; the next step passes it at
    // 70.1 s.
    engine().advance(9.8);
    EXPECT_EQ(savedMoney(fileText("Interval.kvts")), 1);
    engine().advance(0.2);
    EXPECT_EQ(savedMoney(fileText("Interval.kvts")), 2) << "then every 10 s";
}

TEST_F(Save_Autosave, AGameLeftBeforeItsFirstAutosaveHasNoSaveFile) {
    openNewGame("Brief");
    // One second short of the first autosave, so a file found afterwards could only come from
    // leaving the game.
    engine().advance(59);
    find("GameMenuPanel")->setActive(true);
    ASSERT_TRUE(tap("LoadScene0Button"));
    engine().advance(0.1);
    EXPECT_EQ(scene().index(), 0);
    EXPECT_FALSE(fileExists("Brief.kvts"));
    EXPECT_TRUE(data().list(kSavePattern).empty());
}

// ---- the save control and the way back to the menu ----

class Save_Controls : public SaveWorld {};

TEST_F(Save_Controls, TheSaveButtonSavesAndSaysSo) {
    openNewGame("Pressed");
    // Far less than the autosave's 60 s, so the file checked below comes from the button.
    engine().advance(0.1);
    find("GameMenuPanel")->setActive(true);
    ASSERT_TRUE(tap("SaveButton"));
    EXPECT_TRUE(fileExists("Pressed.kvts"));
    EXPECT_EQ(infoShown(), "Game saved");
}

TEST_F(Save_Controls, BackToTheMenuOpensSceneZeroWithoutSaving) {
    openNewGame("Left");
    engine().advance(0.1);
    // Only 0.1 s of the game has passed, so no autosave can have run and a file here would mean
    // that the button saves.
    find("GameMenuPanel")->setActive(true);
    ASSERT_TRUE(tap("LoadScene0Button"));
    engine().advance(0.1);
    EXPECT_EQ(scene().index(), 0);
    EXPECT_FALSE(fileExists("Left.kvts"));
}

// ---- a whole game, saved and loaded ----

class Save_Load : public SaveWorld {};

TEST_F(Save_Load, EverythingComesBackInItsPlace) {
    openNewGame("Full", 3);
    clearWorld();
    // The two desk PCs differ on purpose: this one fills every kind of part and carries a monitor,
    // while the next leaves the processor and graphics card at -1, so missing parts must come back
    // missing.
    const PcData deskBig =
        pcRecord(kCaseBig, kCpu1000, kRam16, kGpu64, kHdd999, {kDrive35, kDrive35Other}, {kDrive525, kDrive525Other},
                 {kDrive525fh}, kMonitorVga);
    const PcData deskSmall = pcRecord(kCaseSmall, -1, kRam4, -1, kHdd40, {kDrive35}, {kDrive525}, {});
    const PcData shedPc = pcRecord(kCaseSmall, kCpu33, -1, -1, -1, {kDrive35Other}, {kDrive525Other}, {});
    const PcData hallPc = pcRecord(kCaseBig, kCpu33, kRam4, -1, kHdd40, {kDrive35, kDrive35}, {kDrive525, kDrive525},
                                   {kDrive525fh});
    place(deskBig, pcs->pcPivot[0].get(), true);
    place(deskSmall, pcs->pcPivot[1].get(), true);
    // Slots 2 and 5 leave gaps in the shed. The save lists the items without their slots, so they
    // come back in slots 0 and 1, this PC first.
    place(shedPc, slot(game->shedStorage, 2));
    place(monitorRecord(kMonitorXga), slot(game->shedStorage, 5));
    place(monitorRecord(kMonitorVga), slot(game->dumpsterStorage, 4));
    place(deskSmall, slot(game->pcShopCounterStorage, 1));
    place(hallPc, slot(game->benchmarkStorage, game->benchmarkStorage->childCount() - 1));
    // Values such as 321.5 and 45.25 are exact in binary, so they can be compared for equality
    // after going through text.
    game->money = 321.5f;
    calendar->year = 1997;
    calendar->month = 11;
    calendar->week = 3;
    calendar->billsToPay = 45.25f;
    climate->yearTemp = -2;
    // Parcels and their times are two lists matched by index: the monitor goes with 1 and the PC
    // with -3. A time below zero must come back as it is.
    parcels->packages->push_back(std::make_shared<PcData>(monitorRecord(kMonitorXga)));
    parcels->packages->push_back(std::make_shared<PcData>(shedPc));
    *parcels->packageDeliveryTime = {1, -3};
    ASSERT_TRUE(saves->Save());

    // Leaving for scene 0 first takes the game's scene away, so what is checked below was built by
    // the load and is not left from before.
    engine().loadScene(0);
    openSavedGame("Full");
    EXPECT_EQ(game->saveScript->saveName, "Full");
    EXPECT_EQ(game->saveScript->difficulty, 3);
    EXPECT_EQ(game->money, 321.5f);
    EXPECT_EQ(calendar->year, 1997);
    EXPECT_EQ(calendar->month, 11);
    EXPECT_EQ(calendar->week, 3);
    EXPECT_EQ(calendar->billsToPay, 45.25f);
    EXPECT_EQ(climate->yearTemp, -2);

    ASSERT_NE(pcs->deskPc(0), nullptr);
    ASSERT_NE(pcs->deskPc(1), nullptr);
    EXPECT_EQ(describeItem(*pcs->deskPc(0)), deskBig) << "the monitor stands on it";
    EXPECT_EQ(describeItem(*pcs->deskPc(1)), deskSmall);
    // The PC must stand 1.2 above its pivot, the offset of the small case; the big case has
    // another one, checked in the test of the single desk PC.
    const eng::Vec3 at = pcs->pcPivot[1]->worldPosition() + eng::Vec3{0, 1.2f, 0};
    EXPECT_EQ(pcs->deskPc(1)->worldPosition(), at) << "at the case's desk offset";

    const std::vector<PcData> shed = contents(game->shedStorage);
    EXPECT_EQ(shed[0], shedPc) << "packed into the first slots, in order";
    EXPECT_EQ(shed[1], monitorRecord(kMonitorXga));
    // A type of -2 is what contents gives for a slot without an item, as against 0 for a PC and 1
    // for a monitor.
    for (size_t i = 2; i < shed.size(); ++i) EXPECT_EQ(shed[i].type, -2) << i;
    EXPECT_EQ(contents(game->dumpsterStorage)[0], monitorRecord(kMonitorVga));
    EXPECT_EQ(contents(game->pcShopCounterStorage)[0], deskSmall);
    EXPECT_EQ(contents(game->benchmarkStorage).back(), hallPc);

    const SaveScript& s = *game->saveScript;
    ASSERT_EQ(s.packagesPcData->size(), 2u);
    EXPECT_EQ(*(*s.packagesPcData)[0], monitorRecord(kMonitorXga));
    EXPECT_EQ(*(*s.packagesPcData)[1], shedPc);
    EXPECT_EQ(*s.packageDeliveryTime, (std::vector<int>{1, -3}));
}

// The file as the game writes it is read in one pass; the same file in any
// other form (here a space after its first brace) through the general reader.
// Both must give the same game, gathered back from the scene.
TEST_F(Save_Load, AFullGameLoadsTheSameThroughEitherReader) {
    openNewGame("Both", 2);
    clearWorld();
    const PcData pc = pcRecord(kCaseBig, kCpu1000, kRam16, kGpu64, kHdd999, {kDrive35, kDrive35Other},
                               {kDrive525, kDrive525Other}, {kDrive525fh}, kMonitorXga);
    const PcData small = pcRecord(kCaseSmall, kCpu33, kRam4, -1, kHdd40, {kDrive35}, {kDrive525}, {});
    place(pc, pcs->pcPivot[0].get(), true);
    place(small, pcs->pcPivot[1].get(), true);
    // Fills the whole shed with a mix: slots 2, 5, 8 and so on get monitors, the other odd slots
    // the small PC and the other even slots the big one. With no gap, each item must come back in
    // its own slot.
    for (size_t i = 0; i < game->shedStorage->childCount(); ++i)
        place(i % 3 == 2 ? monitorRecord(kMonitorVga) : (i % 2 ? small : pc), slot(game->shedStorage, i));
    // Every second slot stays empty here. Loading packs these items together, but the text does
    // not change, since gaps are not written.
    for (size_t i = 0; i < game->dumpsterStorage->childCount(); i += 2) place(small, slot(game->dumpsterStorage, i));
    place(monitorRecord(kMonitorXga), slot(game->pcShopCounterStorage, 0));
    place(pc, slot(game->benchmarkStorage, game->benchmarkStorage->childCount() - 1));
    game->money = 1234.75f;
    calendar->billsToPay = 99.5f;
    climate->yearTemp = 3;
    parcels->packages->push_back(std::make_shared<PcData>(pc));
    parcels->packages->push_back(std::make_shared<PcData>(monitorRecord(kMonitorVga)));
    *parcels->packageDeliveryTime = {2, 1};
    ASSERT_TRUE(saves->Save());
    data().flush();
    const std::string written = fileText("Both.kvts");
    // The brace must be followed directly by a quote. Otherwise the space added below would not
    // make the text differ in form from the one the game writes.
    ASSERT_EQ(written.substr(0, 2), "{\"");

    // Puts the text in the save's place, loads it in a fresh scene and gathers that scene again.
    // Comparing the resulting texts covers what reached the scene, not just what the reader
    // parsed.
    auto loaded = [&](const std::string& text) {
        writeFile("Both.kvts", text);
        engine().loadScene(0);
        openSavedGame("Both");
        SaveScript gathered = *game->saveScript;
        UpdateValues(gathered, *game);
        return saveText(gathered);
    };
    const std::string quick = loaded(written);
    // Drops the first brace and puts back a brace and a space, so the text begins with a brace, a
    // space and a quote while its values stay the same.
    const std::string general = loaded("{ " + written.substr(1));
    EXPECT_EQ(quick, general);
    // Equality of the two readers alone would also hold if both lost the same item; this
    // comparison with the first text rules that out.
    EXPECT_EQ(quick, written) << "the game comes back as it was saved";
}

TEST_F(Save_Load, ADeskWithAPcOnlyAtPositionOneComesBackAtPositionZero) {
    openNewGame("Desk");
    clearWorld();
    const PcData pc = pcRecord(kCaseBig, kCpu33, kRam4, -1, -1, {}, {}, {});
    // Position 0 stays empty. The list of desk PCs keeps no gap, so this PC is its entry 0 and is
    // loaded onto pivot 0.
    place(pc, pcs->pcPivot[1].get(), true);
    ASSERT_TRUE(saves->Save());
    openSavedGame("Desk");
    ASSERT_NE(pcs->deskPc(0), nullptr);
    EXPECT_EQ(pcs->deskPc(1), nullptr);
    // The big case's desk offset is 0.1 to the side and 0.9 up, measured from pivot 0, so the PC
    // has really moved and is not just listed there.
    const eng::Vec3 at = pcs->pcPivot[0]->worldPosition() + eng::Vec3{0.1f, 0.9f, 0};
    EXPECT_EQ(pcs->deskPc(0)->worldPosition(), at);
}

TEST_F(Save_Load, UnlimitedMoneyStaysUnlimited) {
    MenuParams& p = menuParams();
    // Both settings must be in place before openNewGame, which starts the game from them; the game
    // then has infinite money.
    p.sbm = 52;
    p.im = true;
    openNewGame("Rich");
    ASSERT_TRUE(std::isinf(game->money));
    ASSERT_TRUE(saves->Save());
    // JSON has no infinity, so a number is written that is too large for a float: the largest
    // float is about 3.4e+38, and 3.5e+38 read into one becomes infinity again.
    EXPECT_NE(fileText("Rich.kvts").find("\"money\":3.5e+38,"), std::string::npos);
    openSavedGame("Rich");
    EXPECT_TRUE(std::isinf(game->money) && game->money > 0);
    EXPECT_EQ(game->moneyText->text, "Infinity");
    EXPECT_EQ(game->moneyText->color, gm::kUnlimitedMoneyColor);
    EXPECT_EQ(game->saveScript->sbm, 52);
}

TEST_F(Save_Load, ASaveWithoutDifficultyOrSbmIsAnOrdinaryGameAtDifficultyTwo) {
    // The text has neither difficulty nor sbm, so these must come from the defaults, while the
    // keys that are there are taken over.
    writeFile("Old.kvts", "{\"saveName\":\"Old\",\"money\":12.0,\"year\":1994,\"month\":2,\"week\":1}");
    openSavedGame("Old");
    EXPECT_EQ(game->saveScript->difficulty, 2);
    EXPECT_EQ(game->saveScript->sbm, 0);
    EXPECT_EQ(game->money, 12);
    EXPECT_EQ(calendar->year, 1994);
}

// Going on from the fresh record would mean year 0, month 0: a missing save
// starts a new game under its name instead.
TEST_F(Save_Load, AMissingSaveIsLoggedAndStartsANewGameUnderItsName) {
    // A year left in the menu from an earlier choice. The new game must not start in it, which is
    // why 1999 or 2000 is expected below.
    menuParams().startingYear = 2016;
    openSavedGame("Gone");
    EXPECT_TRUE(logged("Couldn't load data"));
    // The menu's request to load is turned into one for a new game.
    EXPECT_EQ(menuParams().loadAction, 0);
    const timeSystem* calendar = game->sibling<timeSystem>();
    EXPECT_TRUE(calendar->year == 1999 || calendar->year == 2000) << calendar->year << ": a new Normal game's year";
    EXPECT_GE(calendar->month, 1);
    EXPECT_LE(calendar->month, 11);
    EXPECT_EQ(game->saveScript->saveName, "Gone");
    EXPECT_EQ(pcs->deskPc(0), nullptr);
}

TEST_F(Save_Load, ANewGameReadsNoFile) {
    // The file has an amount and an item that would both show if it were read.
    writeFile("Fresh.kvts", "{\"money\":999.0,\"shedPcData\":[{\"type\":1,\"pcMonitor\":0}]}");
    openNewGame("Fresh", 1);
    EXPECT_NE(game->money, 999);
    EXPECT_FALSE(logged("Couldn't load data"));
}

// ---- what never happens to a save ----

class Save_Safety : public SaveWorld {};

TEST_F(Save_Safety, AnUnreadableSaveIsKeptAsideAndNeverOverwritten) {
    struct Case {
        const char* text;
        const char* why;
    };
    // One text fails as JSON; the other is sound JSON with a value of the wrong type. Both must
    // end in the same way, and only the reason in the log differs.
    const Case cases[] = {{"garbage{", "not JSON"}, {"{\"money\":\"lots\"}", "money is not a number"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts with an empty folder, an empty log and fresh menu settings. Otherwise
        // the second could pass on what the first left, and its kept file would get another name,
        // as the next test shows.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        eng::capturedLog().clear();
        menuParams() = MenuParams{};
        menuParams().startingYear = 1996;
        writeFile("Bad.kvts", c.text);

        openSavedGame("Bad");
        // The file is moved, not copied: its name must be free so that the new game can save under
        // it.
        EXPECT_FALSE(fileExists("Bad.kvts"));
        EXPECT_EQ(fileText("Bad.kvts.unreadable"), c.text);
        EXPECT_TRUE(loggedStartingWith(std::string("Couldn't read Bad.kvts (") + c.why));
        EXPECT_EQ(infoShown(),
                  "This save could not be read, so a new game was started. The old file was kept as "
                  "Bad.kvts.unreadable.");
        EXPECT_TRUE(calendar->year == 1999 || calendar->year == 2000)
            << calendar->year << ": the game goes on as a new Normal game, not in the menu's leftover year";
        EXPECT_EQ(game->saveScript->saveName, "Bad");

        // Just past the first autosave, the first moment at which the new game could write over
        // something.
        engine().advance(60.1);
        EXPECT_TRUE(fileExists("Bad.kvts")) << "the new game saves under its name";
        EXPECT_EQ(fileText("Bad.kvts.unreadable"), c.text) << "and never over the kept file";
        // The kept file must not match the pattern by which saves are listed, or it would be
        // offered as one.
        EXPECT_EQ(data().list(kSavePattern), std::vector<std::string>{"Bad.kvts"});
    }
}

TEST_F(Save_Safety, AnotherUnreadableCopyOfTheSameSaveGetsANameOfItsOwn) {
    // The first name for a kept file is already taken, so the second text goes to the same name
    // with -2 and the first is not replaced.
    writeFile("Twice.kvts.unreadable", "first");
    writeFile("Twice.kvts", "second");
    openSavedGame("Twice");
    EXPECT_EQ(fileText("Twice.kvts.unreadable"), "first");
    EXPECT_EQ(fileText("Twice.kvts.unreadable-2"), "second");
    // The part of the line between the reason and the new name is left open, so only its start and
    // its end are compared.
    bool told = false;
    for (const std::string& line : eng::capturedLog())
        told |= line.rfind("Couldn't read Twice.kvts (not JSON", 0) == 0 &&
                line.ends_with("; kept it as Twice.kvts.unreadable-2");
    EXPECT_TRUE(told);
}

TEST_F(Save_Safety, UnknownItemsAndOverfullPlacesLoadWhatIsSound) {
    const std::string known = saveText([] {
        SaveScript s;
        s.saveName = "Odd";
        s.difficulty = 2;
        s.year = 1995;
        s.month = 3;
        s.week = 1;
        // Fourteen items for twelve places: entries 12 and 13 are left out for want of room and
        // entry 4 for its case 99. The others are monitors with ID 0 at even and 1 at odd entries,
        // which shows if one has moved.
        for (int i = 0; i < 14; ++i)
            s.shedPcData.push_back(std::make_shared<PcData>(i == 4 ? pcRecord(99, kCpu33, -1, -1, -1, {}, {}, {})
                                                                   : monitorRecord(i % 2)));
        // Three ways to go wrong on a desk of two places: a monitor where only PCs stand, a PC
        // whose processor 42 is unknown but which is kept without it, and a sound PC that is one
        // too many.
        s.deskPcData = {std::make_shared<PcData>(monitorRecord(kMonitorVga)),
                        std::make_shared<PcData>(pcRecord(kCaseSmall, 42, kRam4, -1, -1, {kDrive35}, {kDrive525}, {})),
                        std::make_shared<PcData>(pcRecord(kCaseSmall, kCpu33, kRam4, -1, -1, {}, {}, {}))};
        *s.packagesPcData = {std::make_shared<PcData>(monitorRecord(7)), std::make_shared<PcData>(monitorRecord(1))};
        *s.packageDeliveryTime = {1, 2};
        return s;
    }());
    // A bay array of the wrong length in the counter, too.
    std::string text = known;
    // Changed in the text itself, after saveText, so that the array has seven entries where the
    // reader expects four. The record also leaves out its other parts, which must then come back
    // as -1.
    text.replace(text.find("\"pcShopCounterPcData\":[]"), std::string("\"pcShopCounterPcData\":[]").size(),
                 "\"pcShopCounterPcData\":[{\"type\":0,\"pcCase\":0,\"pcDrive35\":[0,0,0,0,0,0,0]}]");
    writeFile("Odd.kvts", text);

    openSavedGame("Odd");
    const std::vector<PcData> shed = contents(game->shedStorage);
    ASSERT_EQ(shed.size(), 12u);
    for (size_t i = 0; i < shed.size(); ++i) {
        if (i == 4) {
            // A record left out leaves its slot empty and the later ones do not move up: entry 5
            // is still in slot 5. A gap in the game's slots is closed on loading, but this one is
            // not.
            EXPECT_EQ(shed[i].type, -2) << "the unknown case is left out";
        } else {
            EXPECT_EQ(shed[i], monitorRecord(int(i % 2))) << i;
        }
    }
    EXPECT_TRUE(logged("Loading Odd.kvts: left out 2 items beyond the 12 places of the shed"));
    EXPECT_TRUE(logged("Loading Odd.kvts: shed 4: left out a PC with the unknown case ID 99"));
    EXPECT_TRUE(logged("Loading Odd.kvts: desk 0: left out a record of type 1"));
    EXPECT_TRUE(logged("Loading Odd.kvts: desk 1: a PC of case 1 without its unknown processor 42"));
    EXPECT_TRUE(logged("Loading Odd.kvts: left out 1 items beyond the 2 places of the desk"));
    EXPECT_TRUE(logged("Loading Odd.kvts: pcShopCounterPcData[0].pcDrive35 has 7 entries instead of 4"));
    EXPECT_TRUE(logged("Loading Odd.kvts: left out parcel 0: a monitor with the unknown ID 7"));
    // The same holds for the desk: entry 0 is refused and entry 1 still goes to position 1.
    EXPECT_EQ(pcs->deskPc(0), nullptr) << "only PCs stand on the desk";
    ASSERT_NE(pcs->deskPc(1), nullptr);
    EXPECT_EQ(describeItem(*pcs->deskPc(1)), pcRecord(kCaseSmall, -1, kRam4, -1, -1, {kDrive35}, {kDrive525}, {}));
    EXPECT_EQ(contents(game->pcShopCounterStorage)[0], pcRecord(kCaseBig, -1, -1, -1, -1, {0, 0}, {}, {}));
    // Parcel 0 is left out together with its time 1, so the remaining parcel keeps its own time 2.
    // Dropping only the parcel would pair it with the wrong one.
    ASSERT_EQ(game->saveScript->packagesPcData->size(), 1u);
    EXPECT_EQ((*game->saveScript->packagesPcData)[0]->pcMonitor, 1);
    EXPECT_EQ(*game->saveScript->packageDeliveryTime, std::vector<int>{2});
    EXPECT_EQ(infoShown(),
              "Some items of this save could not be restored and were left out. The save as it was is kept as "
              "Odd.kvts.before-load.");
    // The kept copy is the file as it was, with the wrong array and the unknown IDs, and not a
    // text written anew from what could be read.
    EXPECT_EQ(fileText("Odd.kvts.before-load"), text);
    EXPECT_EQ(calendar->year, 1995) << "the sound rest is the saved game";
}

TEST_F(Save_Safety, ACrashBetweenWriteAndRenameLeavesTheOldSaveWholeAndItsTextIsClearedAtTheNextStart) {
    openNewGame("Crash");
    game->money = 100;
    ASSERT_TRUE(saves->Save());
    const std::string old = fileText("Crash.kvts");

    // The next save stops after its text is written and flushed, before the
    // rename, and its process is gone: no process has an id that high.
    game->money = 200;
    // Gathers the changed game without saving it, which gives the very text an interrupted save
    // would have left in its temporary file.
    UpdateValues(*game->saveScript, *game);
    const std::string leftOver = ".beigebox-write-99999999-0.tmp";
    writeFile(leftOver, saveText(*game->saveScript));
    // The first process of the system runs for as long as the system does.
    const std::string underWay = ".beigebox-write-1-0.tmp";
    writeFile(underWay, "another game's write under way");
    restartApp();  // the power went

    // The left-over text is whole and newer, with 200 in it, but it was never renamed, so the save
    // stays at 100.
    EXPECT_EQ(fileText("Crash.kvts"), old);
    EXPECT_FALSE(fileExists(leftOver)) << "the left-over text is cleared at the start";
    EXPECT_TRUE(fileExists(underWay)) << "the write of a process still running is left alone";
    EXPECT_EQ(data().list(kSavePattern), std::vector<std::string>{"Crash.kvts"});
    openSavedGame("Crash");
    EXPECT_EQ(game->money, 100);

    // Saving must still work after the clearing, with the other game's temporary text still in the
    // folder.
    game->money = 300;
    ASSERT_TRUE(saves->Save());
    EXPECT_EQ(savedMoney(fileText("Crash.kvts")), 300);
}

TEST_F(Save_Safety, ANameThatIsNoFileNameOfTheFolderIsNeverWritten) {
    const std::filesystem::path outside = dataDir.parent_path() / (dataDir.filename().string() + "-outside.kvts");
    // With a data folder named X, this name leads to ../X-outside.kvts, a file beside the folder
    // and not in it. The path in outside names the same place, where nothing may appear.
    const std::string hostile = "../" + dataDir.filename().string() + "-outside";
    openNewGame(hostile);
    // The name is refused at once with false, unlike a write that fails later on the disk, for
    // which Save has already returned true.
    EXPECT_FALSE(saves->Save());
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(infoShown(), "The game could not be saved: \"" + hostile + "\" can't be the name of a file.");
    EXPECT_TRUE(logged("Couldn't save the game: \"" + hostile + "\" can't be the name of a file"));
    EXPECT_TRUE(data().list("*").size() <= 2u) << "only the settings and preferences";
}

TEST_F(Save_Safety, AFailingAutosaveIsToldOnceAndAFailingSaveAtEveryPress) {
    const std::string told = "The game could not be saved: the file Blocked.kvts could not be written.";
    // A folder with the save's name makes the write fail, since a file cannot be renamed over a
    // folder.
    std::filesystem::create_directories(dataDir / "Blocked.kvts");
    openNewGame("Blocked");
    // saveAndWait returns what became of the write itself, so the message is there without another
    // frame.
    EXPECT_FALSE(saves->saveAndWait());
    EXPECT_EQ(infoShown(), told);
    EXPECT_TRUE(logged("Couldn't save the game: the file Blocked.kvts could not be written"));
    // Closed each time so that a message found afterwards must be a new one and not the last one
    // still shown.
    game->infoPanel->setActive(false);
    EXPECT_FALSE(saves->saveAndWait());
    EXPECT_EQ(infoShown(), told) << "every press that fails is told";
    game->infoPanel->setActive(false);
    engine().advance(60.1);
    EXPECT_EQ(infoShown(), "") << "told once, not at every autosave";
    EXPECT_TRUE(find("SaveWarning")->activeInHierarchy()) << "but the warning stays";
    EXPECT_TRUE(data().list(".beigebox-write-*").empty()) << "a failed write leaves no text behind";
    // With the folder gone the same name can be written, and the first save that succeeds must
    // take the warning away.
    std::filesystem::remove(dataDir / "Blocked.kvts");
    EXPECT_TRUE(saves->saveAndWait());
    EXPECT_TRUE(fileExists("Blocked.kvts"));
    EXPECT_FALSE(find("SaveWarning")->activeInHierarchy());
}

// The autosave does not wait for the disk: what became of its write is
// learnt at the next frame, or by the next save should that come first.
TEST_F(Save_Safety, AFailedBackgroundSaveIsToldAtTheNextFrameOrTheNextSave) {
    const std::string told = "The game could not be saved: the file Blocked.kvts could not be written.";
    std::filesystem::create_directories(dataDir / "Blocked.kvts");
    for (const bool byTheNextSave : {false, true}) {
        SCOPED_TRACE(byTheNextSave ? "the next save" : "the next frame");
        openNewGame("Blocked");
        // Lets the new game run a frame before the panel is closed, so that whatever is shown
        // after this belongs to the save below.
        engine().advance(eng::kFrameSeconds);
        game->infoPanel->setActive(false);
        eng::setLogCapture(true);
        ASSERT_TRUE(saves->Save()) << "handed to the writer";
        // Waits until the write has failed, so that the silence checked next is not just a write
        // still under way.
        data().flush();
        EXPECT_EQ(infoShown(), "") << "nothing is known before the game looks";
        // This save is handed over too and returns true, although it will fail as well; it is the
        // failure before it that it tells of.
        if (byTheNextSave)
            ASSERT_TRUE(saves->Save());
        else
            engine().advance(eng::kFrameSeconds);
        EXPECT_EQ(infoShown(), told);
        EXPECT_TRUE(logged("Couldn't save the game: the file Blocked.kvts could not be written"));
    }
}

TEST_F(Save_Safety, ClosingTheGameWaitsForItsSave) {
    openNewGame("Left");
    game->money = 1234;
    ASSERT_TRUE(saves->Save());
    // No flush comes before this, so the file can only be complete if closing the scene waited for
    // the writer.
    engine().closeScene();
    // Read past the folder, which would wait by itself.
    std::ifstream in(dataDir / "Left.kvts", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(savedMoney(text), 1234);
}

}  // namespace
}  // namespace bb::savetest
