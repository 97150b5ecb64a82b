// Files of the data folder that no game of ours wrote - nested without end,
// of countless keys, links, pipes, holds that cannot be had - end to end
// through the headless console: the game never crashes nor stalls on them,
// tells nothing false, and throws nothing of the player's away unseen.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console_game_test.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// Plants odd files in a data folder, lets the game meet them through console commands, then
// compares labels, state and the bytes on disk with what is expected. The free functions build
// file texts and read them back, and the first fixture wraps the commands for restarting, opening
// a save and pressing Save. Its readers flush the engine's data folder first, so that a check sees
// finished writes. The second fixture runs the built program as a child process instead, because
// its tests look at what a whole run leaves behind.
std::string savedGame(const std::string& name, const std::string& extraKeys = "") {
    return R"({"saveName":")" + name + R"(","difficulty":2,"money":321.0,"billsToPay":0.0,"year":1997,"month":5,)"
           R"("week":2,"yearTemp":0.0)" + extraKeys + "}";
}

// Nested `levels` deep in arrays.
std::string deepArrays(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// `count` keys that no file of the game has.
std::string unknownKeys(size_t count) {
    std::string keys;
    // The comma comes first, so the text can be appended straight after a last value: a count of 2
    // gives ,"unknown0":1,"unknown1":1 and a count of 0 gives nothing.
    for (size_t i = 0; i < count; ++i) keys += ",\"unknown" + std::to_string(i) + "\":1";
    return keys;
}

// Binary mode gives the bytes as they are, which the exact comparisons need. A file that cannot be
// opened gives an empty string, so a missing file shows up as a failed comparison and not as an
// exception.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Sturdy_Files : public ConsoleGameTest {
protected:
    Sturdy_Files() : ConsoleGameTest(26, "bb-sturdy-files") {}

    // Writes past the game's own data folder object, as another program would. The stream is a
    // temporary, so the file is closed before the next command runs.
    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // The game's write may still be under way when its command returns, so it is waited for before
    // the file is read.
    std::string fileText(const std::string& name) const {
        eng::Engine::get().data().flush();
        return readFile(dir_ / name);
    }
    // Asks about the name itself without following it: a link whose target is gone still counts as
    // existing, where fs::exists on the bare path would say no.
    bool fileExists(const std::string& name) const {
        eng::Engine::get().data().flush();
        return fs::exists(fs::symlink_status(dir_ / name));
    }
    // The game as it starts on the folder: its preferences read anew.
    void restartOnTheFolder() { restartOn(dir_); }
    // The new folder object has to be in place before scene 0 opens, since that scene is what
    // meets the files. The short advance gives it time to fill its labels.
    void restartOn(const fs::path& folder) {
        eng::Engine::get().setDataFolder(std::make_unique<eng::DataFolder>(folder));
        run("open-scene 0");
        run("advance 0.1");
    }
    // The menu's parameters are set before scene 1 opens, as they tell it what to do: loadAction=1
    // loads the named save, and 0, as in openNew, begins a new game under that name.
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
    // The label is read just while its panel is open, so an empty string means that the game is
    // saying nothing now, even if an older text is still in the label.
    std::string infoShown() { return get("InfoPanel")["active"].get<bool>() ? label("InfoText") : std::string(); }
    void closeInfo() {
        if (get("InfoPanel")["active"].get<bool>()) run("tap CloseInfoPanelButton");
    }
    // The press of Save and, once its write is done, what the game says of it.
    std::string pressSave() {
        // The menu may still be open from an earlier press, so its button is tapped just when the
        // panel is closed.
        if (!get("GameMenuPanel")["active"].get<bool>()) run("tap OpenGameMenuPanelButton");
        run("tap SaveButton");
        // The order matters: the flush finishes the write, and the step after it lets the game
        // notice the outcome and show its message. Reading the panel before that step could miss
        // it.
        eng::Engine::get().data().flush();
        run("advance 0.02");
        return infoShown();
    }
};

// ---- holds that cannot be had are no other game ----

TEST_F(Sturdy_Files, AHoldThatCannotBeHadIsNotToldAsAnotherGame) {
    // With ".kvts" the save's file name is 251 characters long, within the usual limit of 255. The
    // hold's name adds 15 characters before and 10 after the save name, 271 in all, so the save
    // can be written while its hold cannot.
    const std::string longName(246, 'n');
    struct Case {
        const char* what;
        std::string name;
        std::string holdInTheWay;
    };
    const Case cases[] = {
        {"a folder where the hold's file would be", "h", ".beigebox-hold-h.kvts.lock"},
        {"a save name too long for a hold's file of its own", longName, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The inner folder keeps the outer one from being empty, so a plain removal cannot clear
        // it out of the way.
        if (!c.holdInTheWay.empty()) fs::create_directories(dir_ / c.holdInTheWay / "inside");
        openNew(c.name);
        // Failing to get the hold must not stop the save, nor put a message about another game in
        // place of this one.
        EXPECT_EQ(pressSave(), "Game saved");
        EXPECT_TRUE(fileExists(c.name + ".kvts"));
        run("open-scene 0");
        run("advance 0.1");
    }
}

// The obstacle and the preferences are both in place before the engine is pointed at the folder,
// so the first read already happens without a hold. The 1800 seconds in the file must then show as
// 30 minutes, not as zero.
TEST_F(Sturdy_Files, PreferencesWhoseHoldCannotBeHadAreStillCountedHere) {
    const fs::path folder = dir_ / "another";
    fs::create_directories(folder / ".beigebox-hold-preferences.json.lock" / "inside");
    std::ofstream(folder / "preferences.json") << R"({"timePlayed":1800})";
    restartOn(folder);
    EXPECT_EQ(label("TimePlayedText"), "Time played: 30min");
}

// ---- nesting without end ----

TEST_F(Sturdy_Files, ASaveNestedDeeperThanAnySaveIsUnreadableAndKeptAside) {
    // All before the key x is an ordinary save, so the nesting alone can make it unreadable. A
    // parser that calls itself for each level would go 50000 calls deep here and could run out of
    // stack.
    const std::string deep = savedGame("h", ",\"x\":" + deepArrays(50000));
    writeFile("h.kvts", deep);
    run("open-scene 0");
    run("tap RefreshSavesButton");
    run("tap SaveEntry0");
    // rfind from position 0 tests for a beginning. The save's details have to be shown although
    // the same file cannot be loaded a moment later.
    EXPECT_EQ(label("SaveInfoText").rfind("Name:\nh\n", 0), 0u) << "its details show";
    openSaved("h");
    EXPECT_EQ(infoShown(),
              "This save could not be read, so a new game was started. The old file was kept as h.kvts.unreadable.");
    // The kept copy must match the old file byte for byte, so nothing of it is lost to the new
    // game.
    EXPECT_EQ(fileText("h.kvts.unreadable"), deep);
    const int year = run("state")["year"].get<int>();
    EXPECT_TRUE(year == 1999 || year == 2000) << year << ": a new Normal game's year, not the save's";
}

TEST_F(Sturdy_Files, DeeplyNestedSettingsAndPreferencesAreUnreadable) {
    // The volume of 0.25 stands before the deep part, so a reader that kept what it had parsed up
    // to there would show 25% and not the default 100%.
    writeFile("settings.kvto", R"({"masterVolume":0.25,"x":)" + deepArrays(50000) + "}");
    const std::string preferences = R"({"timePlayed":1800,"x":)" + deepArrays(50000) + "}";
    writeFile("preferences.json", preferences);
    restartOnTheFolder();
    EXPECT_EQ(label("MasterVolumeText"), "Master volume 100%") << "a fresh settings file";
    // The two files are treated differently: the settings are simply written anew with the
    // default, while the preferences are copied aside because the played time cannot be had again.
    EXPECT_EQ(fileText("settings.kvto"), R"({"masterVolume":1.0})");
    EXPECT_EQ(label("TimePlayedText"),
              "Time played: 0min (the old count could not be read and was kept as preferences.json.unreadable)");
    EXPECT_EQ(fileText("preferences.json.unreadable"), preferences);
}

// ---- countless keys ----

TEST_F(Sturdy_Files, UnknownKeysOfASaveAreSkippedAndTheGamePlays) {
    // This file is wide where the earlier one was deep: 200000 keys at the top level, which the
    // loader has to pass over without a message. Year and money are then compared with the file's
    // own values, to show that it was loaded and not replaced by a new game.
    writeFile("h.kvts", savedGame("h", unknownKeys(200000)));
    openSaved("h");
    EXPECT_EQ(infoShown(), "");
    const eng::Json state = run("state");
    EXPECT_EQ(state["year"], 1997);
    EXPECT_EQ(state["money"], 321.0);
}

// A file of the player's few numbers cannot be megabytes long.
TEST_F(Sturdy_Files, PreferencesFarLargerThanAnyAreKeptAside) {
    // With a six-digit number a key takes 18 characters, so 700000 keys come to about 12.5
    // million. The text is valid and flat, which leaves its size as the reason to refuse it.
    const std::string preferences = R"({"timePlayed":1800)" + unknownKeys(700000) + "}";
    ASSERT_GT(preferences.size(), 8'000'000u);
    writeFile("preferences.json", preferences);
    restartOnTheFolder();
    EXPECT_EQ(label("TimePlayedText"),
              "Time played: 0min (the old count could not be read and was kept as preferences.json.unreadable)");
    EXPECT_EQ(fileText("preferences.json.unreadable"), preferences);
}

// ---- what stands in a file's place ----

TEST_F(Sturdy_Files, ASaveThatIsALinkIsWrittenThroughToItsFile) {
    // The link's target is a bare name, which is resolved from the link's own folder, so both
    // names stay inside the data folder.
    writeFile("real.kvts", savedGame("h"));
    fs::create_symlink("real.kvts", dir_ / "h.kvts");
    openSaved("h");
    run("advance 1");
    EXPECT_EQ(pressSave(), "Game saved");
    // A save that is written to a new file and renamed over h.kvts would replace the link with a
    // plain file. The link must survive and real.kvts must receive the text.
    EXPECT_TRUE(fs::is_symlink(dir_ / "h.kvts"));
    EXPECT_NE(fileText("real.kvts"), savedGame("h")) << "the link's file holds the game now";
    EXPECT_EQ(fileText("real.kvts").rfind(R"({"saveName":"h")", 0), 0u);
}

TEST_F(Sturdy_Files, ASaveThatLinksOutOfTheFolderIsNotWrittenThrough) {
    // The target lies beside the data folder and borrows its name, so it does not clash with other
    // folders' files. It is outside dir_, which is why the test removes it itself at the end.
    const fs::path outside = dir_.parent_path() / (dir_.filename().string() + "-outside.kvts");
    std::ofstream(outside) << savedGame("h");
    fs::create_symlink(outside, dir_ / "h.kvts");
    openSaved("h");
    // Here the save must fail and say so, with both the outside file and the link left as they
    // were.
    EXPECT_EQ(pressSave(), "The game could not be saved: the file h.kvts could not be written.");
    EXPECT_EQ(readFile(outside), savedGame("h"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "h.kvts"));
    fs::remove(outside);
}

TEST_F(Sturdy_Files, ASettingsFileThatIsAPipeStaysAndTheVolumeSaysItIsNotSaved) {
    // Opening a pipe for reading normally blocks until someone writes to it, so a game that opened
    // this one like a plain file would hang. That the test gets past the restart is part of what
    // it shows.
    ASSERT_EQ(::mkfifo((dir_ / "settings.kvto").c_str(), 0644), 0);
    restartOnTheFolder();
    EXPECT_TRUE(fs::is_fifo(dir_ / "settings.kvto"));
    EXPECT_EQ(label("MasterVolumeText"), "Master volume 100% (not saved)");
}

// ---- drives with nowhere to go ----

// A PC of case 8 (two 5.25-inch bays, one 3.5-inch) in the shed.
std::string shedPcSave(const std::string& drive525, const std::string& drive35) {
    // The arguments are the bare contents of the two lists, so a test can pass more entries than
    // the case has bays. A value of -1 stands for none, and this PC has no parts other than the
    // drives given.
    return R"({"saveName":"h","difficulty":2,"money":321.0,"billsToPay":0.0,"year":1997,"month":5,"week":2,)"
           R"("yearTemp":0.0,"shedPcData":[{"type":0,"pcCase":8,"pcCpu":-1,"pcRam":-1,"pcGpu":-1,"pcHdd":-1,)"
           R"("pcDrive525":[)" + drive525 + R"(],"pcDrive525fh":[-1,-1,-1,-1,-1,-1],"pcDrive35":[)" + drive35 +
           R"(],"pcMonitor":-1}]})";
}

TEST_F(Sturdy_Files, DrivesInBaysTheCaseLacksAreToldAsLeftOutAndTheSaveKept) {
    // Gives 50 entries: two empty ones for the bays the case has, then 48 drives with nowhere to
    // go. The other text puts one drive in the single 3.5-inch bay and three beyond it.
    std::string fifty = "-1,-1";
    for (int i = 2; i < 50; ++i) fifty += ",4";
    const std::string cases[] = {shedPcSave("-1,-1,-1,-1,-1,-1", "4,4,4,4"), shedPcSave(fifty, "-1,-1,-1,-1")};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // The first round left a copy under this name. It is removed so that the second round's
        // copy can take the plain name that the message is expected to give.
        fs::remove(dir_ / "h.kvts.before-load");
        writeFile("h.kvts", text);
        openSaved("h");
        EXPECT_EQ(infoShown(),
                  "Some items of this save could not be restored and were left out. The save as it was is kept as "
                  "h.kvts.before-load.");
        EXPECT_EQ(fileText("h.kvts.before-load"), text);
        run("open-scene 0");
        run("advance 0.1");
    }
}

// The counterpart of the test above: the same case with one drive in its first 3.5-inch bay.
// Neither a message nor a kept copy may appear, so a copy is not made at every load.
TEST_F(Sturdy_Files, DrivesInTheCasesOwnBaysLoadWithoutAWord) {
    writeFile("h.kvts", shedPcSave("-1,-1,-1,-1,-1,-1", "4,-1,-1,-1"));
    openSaved("h");
    EXPECT_EQ(infoShown(), "");
    EXPECT_FALSE(fileExists("h.kvts.before-load"));
}

// ---- copies kept aside ----

TEST_F(Sturdy_Files, KeptCopiesAreShownInTheSavesDetailsAndCanBeDeleted) {
    writeFile("h.kvts", savedGame("h"));
    writeFile("h.kvts.unreadable", "old");
    writeFile("h.kvts.unreadable-2", "older");
    writeFile("h.kvts.before-load", "as it was");
    // This name begins with h as well but belongs to the save hx, so matching by the save's name
    // alone, without its ".kvts", would list and delete it wrongly.
    writeFile("hx.kvts.unreadable", "another save's");
    run("open-scene 0");
    run("tap RefreshSavesButton");
    run("tap SaveEntry0");
    const std::string details = label("SaveInfoText");
    // The copies are listed in order of name, not in the order in which they were written above.
    EXPECT_NE(details.find("\nKept aside:\nh.kvts.before-load, h.kvts.unreadable, h.kvts.unreadable-2"),
              std::string::npos)
        << details;
    EXPECT_EQ(details.find("hx.kvts"), std::string::npos);
    // Deleting takes the three copies of h and leaves the save itself and hx's copy. With nothing
    // more to delete, the heading and the button go away too.
    run("tap DeleteKeptCopiesButton");
    EXPECT_FALSE(fileExists("h.kvts.unreadable"));
    EXPECT_FALSE(fileExists("h.kvts.unreadable-2"));
    EXPECT_FALSE(fileExists("h.kvts.before-load"));
    EXPECT_TRUE(fileExists("hx.kvts.unreadable"));
    EXPECT_TRUE(fileExists("h.kvts"));
    EXPECT_EQ(label("SaveInfoText").find("Kept aside"), std::string::npos);
    EXPECT_FALSE(get("DeleteKeptCopiesButton")["active"].get<bool>());
}

TEST_F(Sturdy_Files, AHundredKeptCopiesDoNotBlockTheNextOne) {
    writeFile("h.kvts.unreadable", "kept");
    // The first copy has no number and the others run from 2 to 100, which makes a hundred, so the
    // next free name ends in -101.
    for (int n = 2; n <= 100; ++n) writeFile("h.kvts.unreadable-" + std::to_string(n), "kept");
    writeFile("h.kvts", "not a save");
    openSaved("h");
    EXPECT_EQ(infoShown(),
              "This save could not be read, so a new game was started. The old file was kept as h.kvts.unreadable-101.");
    EXPECT_EQ(fileText("h.kvts.unreadable-101"), "not a save");
    // pressSave returns whatever the panel shows, so the message about the unreadable file is
    // closed first and cannot be taken for the answer to the save.
    closeInfo();
    EXPECT_EQ(pressSave(), "Game saved");
}

// ---- what a failed write or removal leaves ----

TEST_F(Sturdy_Files, AScreenshotThatCannotBeWrittenIsTold) {
    // A folder that is not empty stands under the picture's name, so the file can be neither
    // created nor put in its place.
    fs::create_directories(dir_ / "h.png" / "inside");
    openNew("h");
    run("tap OpenGameMenuPanelButton");
    run("tap SaveScreenshotButton");
    run("advance 0.1");
    EXPECT_EQ(infoShown(), "The screenshot could not be saved: the file h.png could not be written.");
}

TEST_F(Sturdy_Files, ASaveThatCannotBeDeletedStaysListedAndSaysSo) {
    writeFile("h.kvts", savedGame("h"));
    run("open-scene 0");
    run("tap RefreshSavesButton");
    run("tap SaveEntry0");
    // Between the listing and the tap, the file became a folder that cannot be removed as a file.
    fs::remove(dir_ / "h.kvts");
    fs::create_directories(dir_ / "h.kvts" / "inside");
    run("tap OpenDeleteSaveConfirmWindowButton");
    run("tap DeleteSaveButton");
    // The options window stays open on the same save, and its details label carries the reason, so
    // the player sees that the save is still there.
    EXPECT_TRUE(get("SaveOptionsWindow")["active"].get<bool>());
    EXPECT_EQ(label("SaveInfoText"), "This save could not be deleted: the file h.kvts could not be removed.");
}

// ---- unlimited money ----

TEST_F(Sturdy_Files, UnlimitedBillsPaidFromUnlimitedMoneyLeaveItUnlimited) {
    // 3.5e+38 is past the largest float, about 3.4e+38, so both values become infinity when held
    // as floats. Plain subtraction would give infinity minus infinity, which is NaN, and that
    // would then spread to the labels and the next save.
    writeFile("h.kvts", R"({"saveName":"h","difficulty":2,"money":3.5e+38,"billsToPay":3.5e+38,"year":2000,)"
                        R"("month":1,"week":1})");
    openSaved("h");
    run("tap OpenMailPanelButton");
    run("tap PayBillsButton");
    EXPECT_EQ(label("MoneyText"), "Infinity");
    EXPECT_EQ(label("MailBillsText").find("NaN"), std::string::npos);
    EXPECT_EQ(pressSave(), "Game saved");
    // JSON has no number for infinity, so the money is written as 3.5e+38 again, which loads as
    // unlimited the next time, while the paid bills are a plain zero.
    EXPECT_NE(fileText("h.kvts").find(R"("money":3.5e+38,"billsToPay":0.0)"), std::string::npos);
}

// ---- the program as the player starts it ----

class Sturdy_Program : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/bb-sturdy-program-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The game gets a subfolder, so the file of typed lines next to it does not turn up among
        // the game's own files.
        fs::create_directories(data());
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path data() const { return dir_ / "data"; }
    // The headless game on the folder, typed these lines; its exit status.
    int play(const std::string& input) const {
        std::ofstream(dir_ / "in.txt") << input;
        // The paths are put in single quotes for the shell, the seed is fixed, and the output is
        // thrown away because the tests look at just the result and the files.
        const std::string command = std::string("'") + BEIGEBOX_BINARY + "' --headless --seed 1 --data-dir '" +
                                    data().string() + "' < '" + (dir_ / "in.txt").string() + "' > /dev/null 2>&1";
        return std::system(command.c_str());
    }
    // The game's own files that no listing shows.
    std::vector<std::string> hiddenFilesLeft() const {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(data()))
            if (entry.path().filename().string().rfind('.', 0) == 0) left.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to make the
        // comparison, and its message on failure, the same each time.
        std::sort(left.begin(), left.end());
        return left;
    }

    fs::path dir_;
};

TEST_F(Sturdy_Program, AGameLeavesNoHoldFilesBehindWhenItQuits) {
    ASSERT_EQ(play("set-menu loadAction=0 saveName=h\nopen-scene 1\nadvance 2\ntap OpenGameMenuPanelButton\n"
                   "tap SaveButton\nadvance 1\nquit\n"),
              0);
    // Shows that the game really started and saved. Without this, a run that did nothing would
    // also leave no hidden files and pass the next check.
    EXPECT_TRUE(fs::exists(data() / "h.kvts"));
    EXPECT_EQ(hiddenFilesLeft(), std::vector<std::string>{});
}

// The achievements' progress would go back to nothing at the first write.
TEST_F(Sturdy_Program, AnUnreadableGamesServiceFileIsKeptAside) {
    // The first part is a proper record of progress, but the text after it breaks the JSON, so the
    // file as a whole cannot be parsed. It is in place before the program starts, and the copy
    // must hold these same bytes.
    const std::string broken = R"({"achievements":{"bbx.ach.01":100}, broken)";
    std::ofstream(data() / "games_service.json") << broken;
    ASSERT_EQ(play("set-menu loadAction=0 saveName=h\nopen-scene 1\nadvance 2\nquit\n"), 0);
    EXPECT_EQ(readFile(data() / "games_service.json.unreadable"), broken);
}

}  // namespace
}  // namespace bb
