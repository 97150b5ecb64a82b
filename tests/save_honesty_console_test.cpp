// What the player is told when a save fails or a load cannot bring everything
// back, end to end through the headless console on the game's own catalogue:
// every failure is told, nothing of a save is thrown away unseen, and a save
// that cannot be played is kept aside while a game that plays starts.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console_game_test.h"

namespace bb {
namespace {

constexpr const char* kFailedSave = "The game could not be saved: the file Blocked.kvts could not be written.";

// A monitor record of the game's catalogue (ID 0) and one it lacks.
constexpr const char* kKnownMonitor =
    R"({"type":1,"pcCase":-1,"pcCpu":-1,"pcRam":-1,"pcGpu":-1,"pcHdd":-1,"pcDrive525":[-1,-1,-1,-1,-1,-1],)"
    R"("pcDrive525fh":[-1,-1,-1,-1,-1,-1],"pcDrive35":[-1,-1,-1,-1],"pcMonitor":0})";
constexpr const char* kUnknownMonitor =
    R"({"type":1,"pcCase":-1,"pcCpu":-1,"pcRam":-1,"pcGpu":-1,"pcHdd":-1,"pcDrive525":[-1,-1,-1,-1,-1,-1],)"
    R"("pcDrive525fh":[-1,-1,-1,-1,-1,-1],"pcDrive35":[-1,-1,-1,-1],"pcMonitor":99999})";
constexpr const char* kUnknownKind =
    R"({"type":7,"pcCase":-1,"pcCpu":-1,"pcRam":-1,"pcGpu":-1,"pcHdd":-1,"pcDrive525":[-1,-1,-1,-1,-1,-1],)"
    R"("pcDrive525fh":[-1,-1,-1,-1,-1,-1],"pcDrive35":[-1,-1,-1,-1],"pcMonitor":0})";

// A whole save in the game's own form, with the shed and the parcels given.
std::string saveWith(const std::string& shed, const std::string& parcels, const std::string& times) {
    return R"({"saveName":"Kept","difficulty":1,"money":500.0,"billsToPay":0.0,"year":1995,"month":3,"week":2,)"
           R"("yearTemp":0.0,"deskPcData":[],"shedPcData":[)" +
           shed + R"(],"dumpsterPcData":[],"pcShopCounterPcData":[],"benchmarkEventPcData":{"type":-1,"pcCase":-1,)"
           R"("pcCpu":-1,"pcRam":-1,"pcGpu":-1,"pcHdd":-1,"pcDrive525":[-1,-1,-1,-1,-1,-1],)"
           R"("pcDrive525fh":[-1,-1,-1,-1,-1,-1],"pcDrive35":[-1,-1,-1,-1],"pcMonitor":-1},"packagesPcData":[)" +
           parcels + R"(],"packageDeliveryTime":[)" + times + R"(],"sbm":0})";
}

class Save_Honesty : public ConsoleGameTest {
protected:
    Save_Honesty() : ConsoleGameTest(11, "bb-save-honesty") {}

    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // Past the data folder's writer: what is on the disk.
    std::string fileText(const std::string& name) const {
        eng::Engine::get().data().flush();
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool fileExists(const std::string& name) const {
        eng::Engine::get().data().flush();
        return std::filesystem::exists(dir_ / name);
    }
    // Time goes on until the autosave's write has finished and the game has looked.
    void advanceToTheAutosave(const std::string& seconds) {
        run("advance " + seconds);
        eng::Engine::get().data().flush();
        run("advance 0.02");
    }
    void openSaved(const std::string& name) {
        run("set-menu loadAction=1 saveName=" + name);
        run("open-scene 1");
        run("advance 0.1");
    }
    void openNew(const std::string& name) {
        run("set-menu loadAction=0 saveName=" + name + " startingYear=1996");
        run("open-scene 1");
        run("advance 0.1");
    }
    // The info message shown, empty when the panel is closed.
    std::string infoShown() { return get("InfoPanel")["active"].get<bool>() ? label("InfoText") : std::string(); }
    void closeInfo() { run("tap CloseInfoPanelButton"); }
    bool warningShown() { return get("SaveWarning")["activeInHierarchy"].get<bool>(); }
    // The menu stays open under the message a press leaves.
    void pressSave() {
        if (!get("GameMenuPanel")["active"].get<bool>()) run("tap OpenGameMenuPanelButton");
        run("tap SaveButton");
    }
};

// ---- a failing save ----

TEST_F(Save_Honesty, EveryFailedPressOfSaveIsToldAndFailingAutosavesKeepTheWarning) {
    std::filesystem::create_directories(dir_ / "Blocked.kvts");
    openNew("Blocked");
    EXPECT_FALSE(warningShown());
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        pressSave();
        EXPECT_EQ(infoShown(), kFailedSave);
        closeInfo();
    }
    EXPECT_TRUE(warningShown());
    EXPECT_EQ(get(pathOf("SaveWarning") + "/Text")["label"], "! Not saved");

    advanceToTheAutosave("121");
    EXPECT_EQ(infoShown(), "") << "the autosaves do not pile up messages";
    EXPECT_TRUE(warningShown()) << "but the warning stays while they fail";

    std::filesystem::remove(dir_ / "Blocked.kvts");
    advanceToTheAutosave("60");
    EXPECT_FALSE(warningShown()) << "an autosave that succeeds takes it away";
    EXPECT_TRUE(fileExists("Blocked.kvts"));
    pressSave();
    EXPECT_EQ(infoShown(), "Game saved");
}

TEST_F(Save_Honesty, TheFirstFailingAutosaveIsToldAndShowsTheWarning) {
    std::filesystem::create_directories(dir_ / "Blocked.kvts");
    openNew("Blocked");
    advanceToTheAutosave("60");
    EXPECT_EQ(infoShown(), kFailedSave);
    EXPECT_TRUE(warningShown());
}

// An unreadable save that cannot be moved aside must not be written over:
// every press of Save says why nothing was saved.
TEST_F(Save_Honesty, ABlockedSaveSaysWhy) {
    writeFile("Stuck.kvts", "not a save");
    // A folder where the kept copy would go.
    std::filesystem::create_directories(dir_ / "Stuck.kvts.unreadable" / "inside");
    openSaved("Stuck");
    EXPECT_EQ(infoShown(),
              "This save could not be read, so a new game was started. The old file could not be moved aside, so "
              "this game will not be saved.");
    EXPECT_TRUE(warningShown());
    closeInfo();
    for (int press = 0; press < 2; ++press) {
        pressSave();
        EXPECT_EQ(infoShown(),
                  "The game could not be saved: its old save could not be read nor moved aside, and saving would "
                  "overwrite it.");
        closeInfo();
    }
    run("advance 61");
    EXPECT_EQ(fileText("Stuck.kvts"), "not a save");
    EXPECT_TRUE(warningShown());
}

// ---- what a load leaves out is kept ----

TEST_F(Save_Honesty, ASaveWhoseItemsWereLeftOutIsKeptAsItWasBeforeTheFirstWriteOverIt) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"an item of the shed", saveWith(std::string(kKnownMonitor) + "," + kUnknownMonitor, "", "")},
        {"a parcel the catalogue lacks", saveWith(kKnownMonitor, kUnknownMonitor, "2")},
        {"a parcel without its time", saveWith(kKnownMonitor, std::string(kKnownMonitor) + "," + kKnownMonitor, "2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir_ / "Kept.kvts.before-load");
        writeFile("Kept.kvts", c.text);
        openSaved("Kept");
        EXPECT_EQ(infoShown(),
                  "Some items of this save could not be restored and were left out. The save as it was is kept as "
                  "Kept.kvts.before-load.");
        EXPECT_EQ(fileText("Kept.kvts.before-load"), c.text);
        EXPECT_EQ(run("state")["year"], 1995) << "the sound rest is the saved game";
        run("advance 61");
        EXPECT_NE(fileText("Kept.kvts"), c.text) << "the autosave wrote the game as it is";
        EXPECT_EQ(fileText("Kept.kvts.before-load"), c.text) << "and the save as it was stays";
        run("open-scene 0");
        run("advance 0.1");
    }
}

TEST_F(Save_Honesty, ASaveThatLoadsWholeIsNotCopied) {
    writeFile("Kept.kvts", saveWith(kKnownMonitor, kKnownMonitor, "2"));
    openSaved("Kept");
    EXPECT_EQ(infoShown(), "");
    EXPECT_FALSE(fileExists("Kept.kvts.before-load"));
}

// ---- a save that cannot be played ----

TEST_F(Save_Honesty, ASaveWithoutADateIsKeptAsideAndANewGamePlays) {
    const char* texts[] = {"{}", R"({"money":12.0,"year":1999})", R"({"year":1999,"month":2})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::filesystem::remove(dir_ / "Empty.kvts.unreadable");
        writeFile("Empty.kvts", text);
        run("set-menu startingYear=2016");
        openSaved("Empty");
        EXPECT_EQ(infoShown(),
                  "This save could not be read, so a new game was started. The old file was kept as "
                  "Empty.kvts.unreadable.");
        EXPECT_EQ(fileText("Empty.kvts.unreadable"), text);
        const eng::Json state = run("state");
        const int year = state["year"].get<int>();
        EXPECT_TRUE(year == 1999 || year == 2000) << year << ": a new Normal game's year, not the menu's leftover";
        EXPECT_GE(state["month"].get<int>(), 1);
        EXPECT_GE(state["week"].get<int>(), 1);
        EXPECT_FALSE(state["dumpster"].empty()) << "a new game's world";
        run("open-scene 0");
        run("advance 0.1");
    }
}

// A month or week beyond the calendar is brought into it where it is read,
// and so are the weeks a parcel has left: they count down every week.
TEST_F(Save_Honesty, ADateBeyondTheCalendarIsBroughtIntoIt) {
    std::string text = saveWith(kKnownMonitor, std::string(kKnownMonitor) + "," + kKnownMonitor,
                                "-2147483648,2147483647");
    text.replace(text.find("\"year\":1995,\"month\":3,\"week\":2"), 30, "\"year\":-2147483648,\"month\":2147483647,\"week\":-2147483648");
    writeFile("Kept.kvts", text);
    openSaved("Kept");
    const eng::Json state = run("state");
    EXPECT_EQ(state["year"], 1);
    EXPECT_EQ(state["month"], 12);
    EXPECT_EQ(state["week"], 1);
    ASSERT_EQ(state["parcels"].size(), 2u);
    EXPECT_EQ(state["parcels"][0]["weeks"], -1'000'000);
    EXPECT_EQ(state["parcels"][1]["weeks"], 1'000'000);
    run("advance 60");
    run("tap NextWeekButton");
    const eng::Json next = run("state");
    EXPECT_EQ(next["week"], 2);
    EXPECT_EQ(next["parcels"][0]["weeks"], -1'000'001);
    EXPECT_EQ(next["parcels"][1]["weeks"], 999'999);
}

// ---- parcels ----

// A parcel that is neither a PC nor a monitor can never be unpacked, and
// stood in the way of every parcel behind it.
TEST_F(Save_Honesty, AParcelOfAnUnknownKindIsLeftOutAndTheNextOneCanBeUnpacked) {
    writeFile("Kept.kvts", saveWith("", std::string(kUnknownKind) + "," + kKnownMonitor, "0,0"));
    openSaved("Kept");
    EXPECT_EQ(infoShown(),
              "Some items of this save could not be restored and were left out. The save as it was is kept as "
              "Kept.kvts.before-load.");
    closeInfo();
    const eng::Json parcels = run("state")["parcels"];
    ASSERT_EQ(parcels.size(), 1u);
    EXPECT_EQ(parcels[0]["record"]["type"], 1);
    run("tap PackageObj");
    run("tap UnpackPackageButton");
    EXPECT_TRUE(run("state")["parcels"].empty());
    EXPECT_EQ(run("state")["shed"][0]["pcMonitor"], 0);
}

}  // namespace
}  // namespace bb
