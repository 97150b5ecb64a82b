// The platform's stores and services: data folder, preferences, JSON floats,
// PNG, app services, the fake games service and the synthesised clips.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "platform/app_services.h"
#include "platform/audio.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "platform/games_service.h"
#include "platform/json_records.h"
#include "platform/png.h"
#include "platform/preferences.h"

namespace fs = std::filesystem;
using eng::DataFolder;

namespace {

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    // mkdtemp fills in the six X's in place, so it needs the writable buffer that pattern.data()
    // gives. The name it makes is unique, so tests running side by side don't share a folder.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "beigebox-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // With an error_code, remove_all reports a failure instead of throwing. An exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Names in the order the file system's own directory reading returns them.
std::vector<std::string> rawListing(const fs::path& folder) {
    std::vector<std::string> names;
    // Reads with readdir and doesn't sort, so the result can stand as the expected order for
    // DataFolder::list.
    DIR* dir = ::opendir(folder.c_str());
    while (dirent* entry = ::readdir(dir)) {
        // The name is copied at once, because the next readdir call may overwrite the entry.
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Sorted, because directory_iterator promises no order and the result is compared with a literal
// list. Hidden entries are included, so a leftover temporary file would show up.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// googletest builds a new fixture for each test, so no test sees another's files. The member order
// matters: folder's initialiser uses temp.path(), so temp must be declared first, and it is then
// destroyed last.
class DataFolderTest : public ::testing::Test {
protected:
    TempFolder temp;
    // The data folder sits one level below temp, which leaves room beside it for files that a name
    // with ".." in it would reach.
    DataFolder folder{temp.path() / "data"};
};

}  // namespace

// ---- DataFolder -----------------------------------------------------------

TEST(Platform_DataFolderNames, SafeAndUnsafeNames) {
    struct Case {
        // A std::string rather than a C string, so that a name can hold a NUL byte, as the last
        // case does.
        std::string name;
        bool safe;
    };
    // The table marks the limits: 255 bytes pass and 256 don't; "." and ".." are refused but "..."
    // and ".hidden" pass; both kinds of slash and the control bytes, 0x7f included, are refused,
    // while UTF-8 bytes above 0x7f pass.
    const Case cases[] = {
        {"save 1.kvts", true},
        {"2024.03.05 14.07.09.kvts", true},
        {"Moxel.qa", true},
        {".hidden", true},
        {"...", true},
        {"caf\xc3\xa9.png", true},
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"..\\x", false},
        {"\x01", false},
        {"tab\there", false},
        {"line\nbreak.kvts", false},
        {"del\x7f", false},
        {std::string("nul\0byte", 8), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFolder::isSafeName(c.name), c.safe) << "name: \"" << c.name << "\"";
    }
}

TEST_F(DataFolderTest, ConstructorCreatesTheFolder) {
    EXPECT_TRUE(fs::is_directory(temp.path() / "data"));
    // Neither a nor b exists yet, so the constructor has to make the parent folders as well.
    DataFolder nested(temp.path() / "a" / "b" / "c");
    EXPECT_TRUE(fs::is_directory(temp.path() / "a" / "b" / "c"));
}

TEST_F(DataFolderTest, UnsafeNamesTouchNothing) {
    // A file just outside the data folder, reachable only by leaving it.
    std::ofstream(temp.path() / "outside.kvts") << "keep me";
    // The first name would climb from temp/data to the file written above. A refused name shows as
    // an empty path, false or nullopt, depending on what the method returns.
    for (const std::string name : {"../outside.kvts", "", "..", "sub/file", "\x01"}) {
        EXPECT_EQ(folder.pathOf(name), fs::path()) << name;
        EXPECT_FALSE(folder.exists(name)) << name;
        EXPECT_FALSE(folder.readText(name)) << name;
        EXPECT_FALSE(folder.readBytes(name)) << name;
        EXPECT_FALSE(folder.writeText(name, "overwritten")) << name;
        EXPECT_FALSE(folder.writeBytes(name, {1, 2, 3})) << name;
        EXPECT_FALSE(folder.remove(name)) << name;
        EXPECT_FALSE(folder.rename(name, "inside.kvts")) << name;
        EXPECT_FALSE(folder.creationTime(name)) << name;
        EXPECT_FALSE(folder.lastAccessTime(name)) << name;
    }
    // The source exists and has a good name, so the rename below can fail only because of its
    // target.
    EXPECT_TRUE(folder.writeText("inside.kvts", "x"));
    EXPECT_FALSE(folder.rename("inside.kvts", "../moved.kvts"));
    EXPECT_TRUE(folder.exists("inside.kvts"));
    EXPECT_FALSE(fs::exists(temp.path() / "moved.kvts"));
    // Read with a plain stream, since the folder refuses any name that leads here.
    std::ifstream in(temp.path() / "outside.kvts");
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "keep me");
}

TEST_F(DataFolderTest, WriteThenReadTextAndBytes) {
    const std::string text = "{\"saveName\":\"caf\xc3\xa9\",\"money\":0.1}\n";
    ASSERT_TRUE(folder.writeText("save 1.kvts", text));
    EXPECT_TRUE(folder.exists("save 1.kvts"));
    EXPECT_EQ(folder.pathOf("save 1.kvts"), temp.path() / "data" / "save 1.kvts");
    EXPECT_EQ(folder.readText("save 1.kvts"), text);

    // The zeros would cut the data short if it were handled as a C string, and the 10 and 13 would
    // change under line-end translation.
    const std::vector<uint8_t> bytes = {0, 255, 10, 13, 0, 7};
    ASSERT_TRUE(folder.writeBytes("shot.png", bytes));
    EXPECT_EQ(folder.readBytes("shot.png"), bytes);

    // Writing a shorter text over a longer one shows that the file is replaced: any tail of the
    // old content would make the comparison fail.
    ASSERT_TRUE(folder.writeText("save 1.kvts", "short"));
    EXPECT_EQ(folder.readText("save 1.kvts"), "short");
    // An empty file reads as an optional holding "", which differs from the nullopt that a file
    // that isn't there gives.
    ASSERT_TRUE(folder.writeText("empty", ""));
    EXPECT_EQ(folder.readText("empty"), "");
}

TEST_F(DataFolderTest, MissingFilesReadAsNothing) {
    EXPECT_FALSE(folder.exists("none.kvts"));
    EXPECT_EQ(folder.readText("none.kvts"), std::nullopt);
    EXPECT_EQ(folder.readBytes("none.png"), std::nullopt);
    EXPECT_EQ(folder.creationTime("none.kvts"), std::nullopt);
    EXPECT_EQ(folder.lastAccessTime("none.kvts"), std::nullopt);
}

TEST_F(DataFolderTest, AFolderIsNotAFile) {
    // The folder's name matches the pattern, so list() has to look at the kind of entry and not
    // just at its name.
    fs::create_directory(temp.path() / "data" / "dir.kvts");
    EXPECT_FALSE(folder.exists("dir.kvts"));
    EXPECT_EQ(folder.readText("dir.kvts"), std::nullopt);
    EXPECT_TRUE(folder.list("*.kvts").empty());
    EXPECT_FALSE(folder.writeText("dir.kvts", "x"));
    EXPECT_TRUE(fs::is_directory(temp.path() / "data" / "dir.kvts"));
}

TEST_F(DataFolderTest, WritesLeaveNoTemporaryFileBehind) {
    ASSERT_TRUE(folder.writeText("a.kvts", "one"));
    ASSERT_TRUE(folder.writeText("a.kvts", "two"));
    ASSERT_TRUE(folder.writeBytes("a.png", {1, 2}));
    // Compares the whole content of the folder, not what list() chooses to show, so a stray file
    // under any name fails the test.
    EXPECT_EQ(namesIn(temp.path() / "data"), (std::vector<std::string>{"a.kvts", "a.png"}));
}

TEST_F(DataFolderTest, ListingSavesDuringWritesNeverShowsTemporaryFiles) {
    ASSERT_TRUE(folder.writeText("stays.kvts", "x"));
    // Shared by the two threads, hence atomic. The writer sets it after its last write, which ends
    // the listing loop below.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        // One mebibyte (1 << 20 bytes) makes a write last long enough for listings to overlap with
        // it.
        const std::string big(1 << 20, 'x');
        for (int i = 0; i < 20; ++i) folder.writeText("busy.kvts", big);
        done = true;
    });
    // Gathers the names from many listings, so a temporary name that shows up in a single one of
    // them is still caught.
    std::set<std::string> seen;
    while (!done) {
        for (const auto& name : folder.list("*.kvts")) seen.insert(name);
    }
    writer.join();
    // The loop may end without having seen busy.kvts, or may not run at all. This listing comes
    // after the join, when the file is certain to be there.
    for (const auto& name : folder.list("*.kvts")) seen.insert(name);
    EXPECT_EQ(seen, (std::set<std::string>{"busy.kvts", "stays.kvts"}));
}

TEST_F(DataFolderTest, AWriterKilledAtAnyMomentLeavesAWholeFile) {
    // The two texts differ in both letter and length, so a mixed or cut-off file equals neither.
    const std::string oldText(200000, 'o'), newText(300000, 'n');
    // The delays let the kill land at different stages of the child's work. With 0 ms it may come
    // before the first write.
    for (int delayMs : {0, 1, 2, 3, 5, 8}) {
        ASSERT_TRUE(folder.writeText("save.kvts", oldText));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it can't go on to run the rest of the test.
            // SIGKILL can't be caught, so it gets no chance to tidy up after itself.
            for (;;) folder.writeText("save.kvts", newText);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for by now, so nothing is writing while the parent reads.
        auto text = folder.readText("save.kvts");
        ASSERT_TRUE(text);
        // EXPECT_TRUE keeps texts of hundreds of thousands of characters out of a failure message;
        // the size is enough to tell what went wrong.
        EXPECT_TRUE(*text == oldText || *text == newText) << "size " << text->size() << " after " << delayMs << " ms";
        // Whatever else the killed child may have left in the folder, the pattern must bring up
        // nothing but the save.
        EXPECT_EQ(folder.list("*.kvts"), std::vector<std::string>{"save.kvts"});
    }
}

TEST_F(DataFolderTest, ListKeepsTheFolderOrderAndSkipsOtherEntries) {
    // Written out of alphabetical order, and with x.kvts.png among them, which contains .kvts but
    // doesn't end in it.
    for (const char* name : {"m.kvts", "b.kvts", "z.kvts", "b.png", "a.kvts", "notes.txt", "x.kvts.png"}) {
        ASSERT_TRUE(folder.writeText(name, name));
    }
    fs::create_directory(temp.path() / "data" / "folder.kvts");
    const auto raw = rawListing(temp.path() / "data");
    // copy_if keeps the raw order, so the filtered names are what list() must return, position by
    // position.
    auto rawMatching = [&](auto keep) {
        std::vector<std::string> kept;
        std::copy_if(raw.begin(), raw.end(), std::back_inserter(kept), keep);
        return kept;
    };
    // The raw listing doesn't say which entries are folders, so folder.kvts is left out by name.
    // That leaves the m, b, z and a saves: four.
    const auto saves = rawMatching([](const std::string& n) { return n.ends_with(".kvts") && n != "folder.kvts"; });
    ASSERT_EQ(saves.size(), 4u);
    EXPECT_EQ(folder.list("*.kvts"), saves);
    EXPECT_EQ(folder.list("b.*"), rawMatching([](const std::string& n) { return n.starts_with("b."); }));
    // The question mark stands for exactly one character, so b.png matches and x.kvts.png doesn't.
    EXPECT_EQ(folder.list("?.png"), std::vector<std::string>{"b.png"});
}

TEST(Platform_DataFolderPattern, StarAndQuestionMark) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A star may stand for nothing (".kvts"), and letter case counts. A question mark takes one
    // character, not one byte: the é is two bytes long. In "aaa.kvts" against "*a.kvts" the star
    // has to take "aa" and leave the last a for the pattern, so a match that stops at the first a
    // would fail.
    const Case cases[] = {
        {"a.kvts", "*.kvts", true},
        {".kvts", "*.kvts", true},
        {"a.kvts.png", "*.kvts", false},
        {"a.KVTS", "*.kvts", false},
        {"save.kvts", "s?ve.kvts", true},
        {"sve.kvts", "s?ve.kvts", false},
        {"caf\xc3\xa9.kvts", "caf?.kvts", true},
        {"abc", "a*b*c", true},
        {"aXbYc", "a*b*c", true},
        {"acb", "a*b*c", false},
        {"anything", "*", true},
        {"", "*", true},
        {"abc", "abc", true},
        {"abcd", "abc", false},
        {"aaa.kvts", "*a.kvts", true},
        {".beigebox-write-1-2.tmp", "*.kvts", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::matchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    }
}

TEST_F(DataFolderTest, RemoveAndRename) {
    // Removing a file that isn't there counts as success, since the wanted state already holds.
    // Renaming one that isn't there fails, as the last check shows.
    EXPECT_TRUE(folder.remove("never-there.kvts"));
    ASSERT_TRUE(folder.writeText("a.kvts", "a"));
    EXPECT_TRUE(folder.remove("a.kvts"));
    EXPECT_FALSE(folder.exists("a.kvts"));
    EXPECT_TRUE(folder.remove("a.kvts"));

    ASSERT_TRUE(folder.writeText("old.kvts", "content"));
    // The target exists beforehand, so the rename has to replace it: afterwards new.kvts holds
    // "content" and not "replaced".
    ASSERT_TRUE(folder.writeText("new.kvts", "replaced"));
    EXPECT_TRUE(folder.rename("old.kvts", "new.kvts"));
    EXPECT_FALSE(folder.exists("old.kvts"));
    EXPECT_EQ(folder.readText("new.kvts"), "content");
    EXPECT_FALSE(folder.rename("old.kvts", "other.kvts"));
}

TEST_F(DataFolderTest, FileTimesAreSecondsSinceTheEpoch) {
    const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    ASSERT_TRUE(folder.writeText("t.kvts", "x"));
    // Five seconds of room for a slow machine.
    const auto after = before + 5;
    auto created = folder.creationTime("t.kvts");
    auto accessed = folder.lastAccessTime("t.kvts");
    ASSERT_TRUE(created && accessed);
    // One second of slack, because file times may come from a coarser clock that lags a little
    // behind system_clock.
    EXPECT_GE(*created, before - 1);
    EXPECT_LE(*created, after);

    // The access time is whatever the file system holds: set it and read it back.
    struct timespec times[2] = {{1000000000, 0}, {UTIME_OMIT, UTIME_OMIT}};
    // The first entry of times is the access time; UTIME_OMIT in the second leaves the
    // modification time alone.
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.pathOf("t.kvts").c_str(), times, 0), 0);
    EXPECT_EQ(folder.lastAccessTime("t.kvts"), 1000000000);
}

TEST(Platform_DataFolderRoot, FollowsTheXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied, because setenv may invalidate the pointers that getenv returned. From here on the
    // pointers serve just to tell an unset variable from an empty one.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DataFolder::defaultRoot(), fs::path("/data/home/beigebox"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::defaultRoot(), fs::path("/home/player/.local/share/beigebox"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // The XDG rules want an absolute path, so a relative one is ignored and the folder under HOME
    // is used as if the variable were unset.
    EXPECT_EQ(DataFolder::defaultRoot(), fs::path("/home/player/.local/share/beigebox"));

    // A variable that was unset has to be unset again; setting it to an empty string would leave a
    // different environment for later tests.
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
}

// ---- Preferences ----------------------------------------------------------

class PreferencesTest : public DataFolderTest {
protected:
    // Turning the capture on also clears the lines kept before, so the log counts in these tests
    // start from zero.
    void SetUp() override { eng::setLogCapture(true); }
    void TearDown() override { eng::setLogCapture(false); }
};

TEST_F(PreferencesTest, ValuesPersistAcrossInstances) {
    {
        eng::Preferences prefs(&folder);
        EXPECT_FALSE(prefs.hasKey("timePlayed"));
        EXPECT_EQ(prefs.getFloat("timePlayed"), 0.0f);
        // The second argument is what comes back for an absent key. Reading stores nothing, so the
        // key is still absent afterwards.
        EXPECT_EQ(prefs.getFloat("timePlayed", 7.5f), 7.5f);
        prefs.setFloat("timePlayed", 5400.1f);
        prefs.setFloat("other", 0.1f);
        // JSON has no number for infinity, so the store writes it as the string "Infinity" and
        // turns it back when loading.
        prefs.setFloat("unlimited", std::numeric_limits<float>::infinity());
    }
    // The keys come out in alphabetical order, not in the order they were set. The numbers are the
    // shortest decimals that give the same float again.
    EXPECT_EQ(folder.readText("preferences.json"), R"({"other":0.1,"timePlayed":5400.1,"unlimited":"Infinity"})");
    eng::Preferences again(&folder);
    EXPECT_TRUE(again.hasKey("timePlayed"));
    EXPECT_EQ(again.getFloat("timePlayed"), 5400.1f);
    EXPECT_EQ(again.getFloat("other"), 0.1f);
    EXPECT_EQ(again.getFloat("unlimited"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(eng::capturedLog().empty());
}

TEST_F(PreferencesTest, UnreadableFileGivesAnEmptyStoreAndALogLine) {
    // The first entry is well formed and the text breaks after it. Nothing may be taken from such
    // a file, not even that entry.
    ASSERT_TRUE(folder.writeText("preferences.json", "{\"timePlayed\": 60, broken"));
    eng::Preferences prefs(&folder);
    EXPECT_FALSE(prefs.hasKey("timePlayed"));
    ASSERT_EQ(eng::capturedLog().size(), 1u);
    EXPECT_EQ(eng::capturedLog()[0],
              "Couldn't read preferences.json, starting with no preferences; kept it as preferences.json.unreadable");
    EXPECT_EQ(prefs.keptAs(), "preferences.json.unreadable");
    // The unreadable text is preserved byte for byte under the new name, so the write below can't
    // destroy it.
    EXPECT_EQ(folder.readText("preferences.json.unreadable"), "{\"timePlayed\": 60, broken");

    prefs.setFloat("timePlayed", 60);
    // A second instance reads from disk, which shows that setFloat left a readable file in the old
    // one's place.
    eng::Preferences repaired(&folder);
    EXPECT_EQ(repaired.getFloat("timePlayed"), 60.0f);
}

TEST_F(PreferencesTest, WrongValueTypesAreSkipped) {
    // The whole number 120 is accepted as a float. The string and the list are skipped with one
    // log line each, hence the two lines expected below.
    ASSERT_TRUE(folder.writeText("preferences.json", R"({"timePlayed":120,"name":"x","list":[1]})"));
    eng::Preferences prefs(&folder);
    EXPECT_EQ(prefs.getFloat("timePlayed"), 120.0f);
    EXPECT_FALSE(prefs.hasKey("name"));
    EXPECT_FALSE(prefs.hasKey("list"));
    EXPECT_EQ(eng::capturedLog().size(), 2u);
}

// The store is written by the folder's writer; a write that failed is logged
// when the next one is handed over, and the next one puts the file right.
TEST_F(PreferencesTest, AFailedWriteIsLoggedAtTheNextOne) {
    // A folder standing where the file belongs makes the write fail.
    std::filesystem::create_directory(folder.root() / "preferences.json");
    eng::Preferences prefs(&folder);
    prefs.setFloat("timePlayed", 60);
    // Without the flush, the first write might still be waiting when the folder is removed below,
    // and would then succeed.
    folder.flush();
    EXPECT_TRUE(eng::capturedLog().empty());
    std::filesystem::remove(folder.root() / "preferences.json");

    prefs.setFloat("timePlayed", 120);
    ASSERT_EQ(eng::capturedLog().size(), 1u);
    EXPECT_EQ(eng::capturedLog()[0], "Couldn't write preferences.json");
    // There is no flush before this read, so readText has to see the write that was just handed
    // over.
    EXPECT_EQ(folder.readText("preferences.json"), R"({"timePlayed":120.0})");
    EXPECT_FALSE(folder.exists("preferences.json.part"));
}

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
    eng::Preferences prefs(&folder);
    EXPECT_FALSE(prefs.hasKey("timePlayed"));
    EXPECT_TRUE(eng::capturedLog().empty());
    // Opening and reading a store must not create its file; that is left to the first value set.
    EXPECT_FALSE(folder.exists("preferences.json"));
}

// ---- JSON floats ----------------------------------------------------------

TEST(Platform_JsonRecords, FloatsAreWrittenShortestAndReadBackExactly) {
    // 16777217 is 2^24 + 1, which a float can't hold: the literal becomes 16777216, and that is
    // the value which has to survive the round trip.
    const float values[] = {0.1f, 3.3f, 5400.1f, 1e-7f, 16777217.0f, -2.5f, 1.0f / 3.0f};
    for (float v : values) {
        const std::string text = eng::Json(v).dump();
        EXPECT_EQ(eng::Json::parse(text).get<float>(), v) << text;
    }
    // Widened to double, 0.1f would print as 0.10000000149011612, so the text has to be made from
    // the float itself.
    EXPECT_EQ(eng::Json(0.1f).dump(), "0.1");
    EXPECT_EQ(eng::Json(3.3f).dump(), "3.3");
    // The ".0" keeps a whole float from being read back as an integer.
    EXPECT_EQ(eng::Json(100.0f).dump(), "100.0");
}

TEST(Platform_JsonRecords, InfinityAndNanAreWrittenAsNull) {
    // JSON has no infinity: a saved record must represent unlimited money itself.
    EXPECT_EQ(eng::Json(std::numeric_limits<float>::infinity()).dump(), "null");
    EXPECT_EQ(eng::Json(-std::numeric_limits<float>::infinity()).dump(), "null");
    EXPECT_EQ(eng::Json(std::numeric_limits<float>::quiet_NaN()).dump(), "null");
    // The number is too large for a double. With exceptions turned off, parse answers with a
    // discarded value rather than infinity.
    EXPECT_TRUE(eng::Json::parse("1e999", nullptr, false).is_discarded());
}

TEST(Platform_JsonRecords, KeysKeepTheirOrder) {
    eng::Json record;
    // Sorted keys would put difficulty first, so this order tells insertion order from
    // alphabetical order.
    record["saveName"] = "b";
    record["money"] = 0.1f;
    record["difficulty"] = 2;
    EXPECT_EQ(record.dump(), R"({"saveName":"b","money":0.1,"difficulty":2})");
}

// ---- PNG ------------------------------------------------------------------

TEST(Platform_Png, RoundTripKeepsEveryPixel) {
    eng::Picture picture(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The colours change along both axes and the alpha along x, so swapped axes or a lost
            // alpha would show. Pixel (2, 1), for instance, is {100, 100, 3, 175}. No value leaves
            // the range of a byte.
            picture.pixels()[size_t(y) * 5 + x] = {uint8_t(x * 50), uint8_t(y * 100), uint8_t(x + y), uint8_t(255 - x * 40)};
        }
    }
    const std::vector<uint8_t> png = eng::encodePng(picture);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    auto decoded = eng::decodePng(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 5);
    EXPECT_EQ(decoded->height(), 3);
    EXPECT_EQ(decoded->pixels(), picture.pixels());
}

TEST(Platform_Png, GarbageDecodesToNothing) {
    eng::Picture picture(4, 4);
    std::vector<uint8_t> good = eng::encodePng(picture);
    // Shows that the undamaged file decodes, so the refusals below come from what was done to it.
    ASSERT_TRUE(eng::decodePng(good));

    std::vector<std::vector<uint8_t>> garbage = {
        {},
        {1, 2, 3},
        {0x89, 'P', 'N', 'G'},
        std::vector<uint8_t>(good.begin(), good.begin() + 8),
        std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)),
        std::vector<uint8_t>(1000, 0xAB),
    };
    // A header that claims a picture of 100000 x 100000 pixels.
    std::vector<uint8_t> huge = good;
    // 100000 is 0x000186A0, written with the high byte first as PNG wants it.
    const uint8_t side[4] = {0x00, 0x01, 0x86, 0xA0};
    // The width starts at byte 16, after the 8 bytes of signature and the header chunk's 4 bytes
    // of length and 4 of type. The height follows at byte 20.
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    garbage.push_back(huge);
    for (size_t i = 0; i < garbage.size(); ++i) EXPECT_FALSE(eng::decodePng(garbage[i])) << "case " << i;
}

TEST(Platform_Png, DamagedFilesNeverCrash) {
    eng::Picture picture(16, 9, {10, 200, 30, 255});
    // Index 40 is column 8 of row 2 (2 * 16 + 8), one odd pixel in an otherwise even picture.
    picture.pixels()[40] = {1, 2, 3, 4};
    const std::vector<uint8_t> good = eng::encodePng(picture);
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 generator(1234);
    for (int round = 0; round < 500; ++round) {
        std::vector<uint8_t> damaged = good;
        // One to four bytes change, going round in turn: round 0 changes one, round 3 four, round
        // 4 one again.
        const int changes = 1 + round % 4;
        for (int i = 0; i < changes; ++i) {
            // Keep the signature so the decoder is reached.
            size_t at = 8 + generator() % (damaged.size() - 8);
            damaged[at] = uint8_t(generator());
        }
        // Refusing or decoding are both fine here, as a changed byte may do no harm. A picture
        // that does come back must have as many pixels as its size says.
        if (auto decoded = eng::decodePng(damaged)) {
            EXPECT_EQ(decoded->pixels().size(), size_t(decoded->width()) * size_t(decoded->height()));
        }
    }
}

TEST(Platform_Png, EmptyPictureEncodesToNothing) {
    EXPECT_TRUE(eng::encodePng(eng::Picture()).empty());
}

// ---- App services ---------------------------------------------------------

TEST(Platform_AppServices, VersionAndQuit) {
    eng::DesktopAppServices app;
    EXPECT_EQ(app.versionText(), BEIGEBOX_VERSION);
    EXPECT_FALSE(app.versionText().empty());
    EXPECT_FALSE(app.quitRequested);
    // quit() just raises a flag and returns; the process goes on running.
    app.quit();
    EXPECT_TRUE(app.quitRequested);
}

TEST(Platform_AppServices, OpenUrlIsRecordedWithoutBrowser) {
    eng::DesktopAppServices app;
    app.launchBrowser = false;
    app.openUrl("https://example.org/page");
    app.openUrl("file:///etc/passwd");
    // Both addresses are recorded in the order they came, even the file one, which would not be
    // opened.
    EXPECT_EQ(app.openedUrls, (std::vector<std::string>{"https://example.org/page", "file:///etc/passwd"}));
}

// A stand-in xdg-open on PATH writes down the arguments it was given.
class Platform_AppServicesLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        const fs::path script = temp.path() / "xdg-open";
        // The script writes the argument count and the first argument on a line each. It writes to
        // args.tmp and then moves that to args, so whoever waits for args can't read a
        // half-written file.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (temp.path() / "args.tmp").string()
                              << "\"\nmv \"" << (temp.path() / "args.tmp").string() << "\" \""
                              << argsFile().string() << "\"\n";
        // Without the execute right, the script would be passed over in the PATH search. Its
        // folder goes in front of the old PATH, which stays because the script itself needs mv.
        fs::permissions(script, fs::perms::owner_all);
        ::setenv("PATH", (temp.path().string() + ":" + savedPath).c_str(), 1);
        eng::setLogCapture(true);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        eng::setLogCapture(false);
    }
    fs::path argsFile() const { return temp.path() / "args"; }
    std::optional<std::string> waitForArgs() const {
        // The script runs in a process of its own, so its file may appear later. The wait looks
        // every 10 ms, 500 times at most, which makes about five seconds.
        for (int i = 0; i < 500 && !fs::exists(argsFile()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!fs::exists(argsFile())) return std::nullopt;
        std::ifstream in(argsFile());
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    TempFolder temp;
    std::string savedPath;
};

TEST_F(Platform_AppServicesLaunch, AddressIsOneArgumentWithNoShell) {
    eng::DesktopAppServices app;
    // A shell would split this at the space and the semicolon and would run the parts in $( ) and
    // backquotes. Arriving as one unchanged argument shows that no shell was involved.
    const std::string url = "https://example.org/a b;touch pwned$(id)`id`";
    app.openUrl(url);
    EXPECT_EQ(waitForArgs(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_TRUE(eng::capturedLog().empty());
}

TEST_F(Platform_AppServicesLaunch, OnlyWebAddressesReachTheBrowser) {
    eng::DesktopAppServices app;
    // Two other schemes, something that looks like an option, a web address with a line break in
    // it, and a scheme that merely begins with http. All five are refused.
    for (const std::string url : {"file:///etc/passwd", "javascript:alert(1)", "-h", "https://a.org/\nx", "httpx://a"}) {
        app.openUrl(url);
    }
    // Refused addresses are still recorded, and each one adds a line to the log.
    EXPECT_EQ(app.openedUrls.size(), 5u);
    EXPECT_EQ(eng::capturedLog().size(), 5u);
    EXPECT_EQ(eng::capturedLog()[0], "Not opening \"file:///etc/passwd\": only http and https addresses are opened");
    // Upper case is accepted in the scheme, and the address is passed on as it was written.
    app.openUrl("HTTP://example.org");
    EXPECT_EQ(waitForArgs(), "1\nHTTP://example.org\n");
}

TEST(Platform_DebugLog, CaptureKeepsLinesWhileOn) {
    eng::setLogCapture(true);
    eng::debugLog("Couldn't load data");
    eng::debugLog("second");
    EXPECT_EQ(eng::capturedLog(), (std::vector<std::string>{"Couldn't load data", "second"}));
    eng::setLogCapture(false);
    eng::debugLog("not kept");
    // Turning the capture off stops the recording but keeps the lines already there. They are
    // cleared when it is turned on again.
    EXPECT_EQ(eng::capturedLog().size(), 2u);
    eng::setLogCapture(true);
    EXPECT_TRUE(eng::capturedLog().empty());
    eng::setLogCapture(false);
}

// ---- Fake games service ---------------------------------------------------

TEST(Platform_FakeGamesService, SignInAnswersOnPump) {
    for (bool result : {true, false}) {
        eng::FakeGamesService games;
        games.signInResult = result;
        std::vector<bool> answers;
        games.authenticate([&](bool ok) { answers.push_back(ok); });
        // authenticate just queues the request. Neither the state nor the answer changes until
        // pump() runs.
        EXPECT_FALSE(games.isSignedIn());
        EXPECT_TRUE(answers.empty());
        games.pump();
        EXPECT_EQ(answers, std::vector<bool>{result});
        EXPECT_EQ(games.isSignedIn(), result);
        // An answer is given once; a second pump must not repeat it.
        games.pump();
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST(Platform_FakeGamesService, ReportsCountOnlyWhenSignedIn) {
    eng::FakeGamesService games;
    std::vector<bool> answers;
    games.reportProgress("achievement_hello", 100, [&](bool ok) { answers.push_back(ok); });
    games.reportScore(125, "leaderboard_time_played", [&](bool ok) { answers.push_back(ok); });
    // While signed out, both reports are dropped, and their callbacks still get an answer, false,
    // at the pump.
    games.pump();
    EXPECT_TRUE(games.progressReports.empty());
    EXPECT_TRUE(games.scoreReports.empty());
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));

    // A null callback is allowed here, as it is for reportScore below.
    games.authenticate(nullptr);
    games.pump();
    games.reportProgress("achievement_hello", 100, [&](bool ok) { answers.push_back(ok); });
    games.reportScore(125, "leaderboard_time_played", nullptr);
    // When signed in, a report is recorded at once, before any pump. Its answer still waits, which
    // is why answers holds just the two old entries a few lines down.
    ASSERT_EQ(games.progressReports.size(), 1u);
    EXPECT_EQ(games.progressReports[0].id, "achievement_hello");
    EXPECT_EQ(games.progressReports[0].value, 100);
    ASSERT_EQ(games.scoreReports.size(), 1u);
    EXPECT_EQ(games.scoreReports[0].id, "leaderboard_time_played");
    EXPECT_EQ(games.scoreReports[0].value, 125);
    EXPECT_EQ(answers.size(), 2u);
    games.pump();
    // One new answer and not two, because the score was reported without a callback.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));

    // Signing out takes effect at once, with no pump, and the calls to show the two screens are
    // still counted afterwards.
    games.signOut();
    EXPECT_FALSE(games.isSignedIn());
    games.showAchievementsUI();
    games.showLeaderboardUI();
    EXPECT_EQ(games.achievementsShown, 1);
    EXPECT_EQ(games.leaderboardShown, 1);
}

TEST(Platform_FakeGamesService, AchievementsLoadOnPumpAndChainedCallsWaitForTheNext) {
    eng::FakeGamesService games;
    games.achievements = {{"achievement_sandbox", true, 100}, {"achievement_hello", false, 0}};
    std::vector<eng::AchievementState> loaded;
    bool signedInWhenAnswered = false;
    games.authenticate([&](bool) {
        // Called from inside the sign-in answer, so while the first pump is still running. The new
        // request has to wait for the second pump instead of being served in the same one.
        games.loadAchievements([&](std::vector<eng::AchievementState> list) {
            loaded = std::move(list);
            signedInWhenAnswered = games.isSignedIn();
        });
    });
    games.pump();
    EXPECT_TRUE(loaded.empty());
    games.pump();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].id, "achievement_sandbox");
    EXPECT_TRUE(loaded[0].completed);
    EXPECT_FALSE(loaded[1].completed);
    EXPECT_TRUE(signedInWhenAnswered);
}

// ---- Synthesised clips ----------------------------------------------------

TEST(Platform_AudioClips, AllClipsAreMadeAndFoundByName) {
    const auto clips = eng::synthesizeClips();
    const std::vector<std::string> names = {"click", "sell", "buy", "error", "win", "bounce", "score"};
    ASSERT_EQ(clips.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(clips[i]->name, names[i]);
        // Compares the pointers themselves: findClip hands back the very clip from the list, not a
        // copy.
        EXPECT_EQ(eng::findClip(clips, names[i]), clips[i]);
    }
    EXPECT_EQ(eng::findClip(clips, "missing"), nullptr);
    // An empty list is allowed and gives null, just as an unknown name does.
    EXPECT_EQ(eng::findClip({}, "click"), nullptr);
}

TEST(Platform_AudioClips, ClipsAreSoftEdgedAndEvenlyLoud) {
    struct Length {
        const char* name;
        double minSeconds, maxSeconds;
    };
    // Lengths in seconds. At 44100 samples a second, the click's 0.01 to 0.08 means 441 to 3528
    // samples.
    const Length lengths[] = {{"click", 0.01, 0.08}, {"sell", 0.4, 1.2}, {"buy", 0.15, 0.6}, {"error", 0.15, 0.6},
                              {"win", 0.4, 1.2},     {"bounce", 0.03, 0.15}, {"score", 0.15, 0.6}};
    const auto clips = eng::synthesizeClips();
    for (const Length& expected : lengths) {
        const auto clip = eng::findClip(clips, expected.name);
        ASSERT_TRUE(clip) << expected.name;
        const auto& s = clip->samples;
        EXPECT_EQ(clip->sampleRate, 44100);
        const double seconds = double(s.size()) / clip->sampleRate;
        EXPECT_GE(seconds, expected.minSeconds) << expected.name;
        EXPECT_LE(seconds, expected.maxSeconds) << expected.name;
        float peak = 0, biggestStep = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            ASSERT_TRUE(std::isfinite(s[i]));
            peak = std::max(peak, std::abs(s[i]));
            // The first sample has none before it, so steps are measured from the second one on.
            if (i > 0) biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
        }
        // The clips share one peak level, so none stands out as louder by its peak.
        EXPECT_NEAR(peak, 0.5f, 1e-4f) << expected.name;
        // Silence at both ends and no jumps in between: nothing clicks.
        EXPECT_EQ(s.front(), 0.0f) << expected.name;
        EXPECT_EQ(s.back(), 0.0f) << expected.name;
        EXPECT_LT(biggestStep, 0.3f) << expected.name;
    }
}

TEST(Platform_AudioSource, PlaysOnceThroughTheEngineWithItsVolumeAndPitch) {
    auto recorder = std::make_unique<eng::RecordingAudio>();
    // The plain pointer is taken before the recorder is moved into the engine, as the unique_ptr
    // is empty after that. It may be used until the audio is replaced at the end of the test.
    eng::RecordingAudio* plays = recorder.get();
    eng::Engine::get().setAudio(std::move(recorder));
    const auto clips = eng::synthesizeClips();
    eng::AudioSource source;
    source.volume = 0.25f;
    source.pitch = 1.1f;
    source.playOneShot(eng::findClip(clips, "sell"));
    // findClip gives null here, and playOneShot must let that pass without playing anything, so
    // the recorder holds one play and not two.
    source.playOneShot(eng::findClip(clips, "missing"));
    ASSERT_EQ(plays->plays.size(), 1u);
    EXPECT_EQ(plays->plays[0].clip, "sell");
    EXPECT_EQ(plays->plays[0].volume, 0.25f);
    EXPECT_EQ(plays->plays[0].pitch, 1.1f);
    // Puts a fresh recorder in place, so later tests don't find this one's plays. The plays
    // pointer must not be used after this.
    eng::Engine::get().setAudio(std::make_unique<eng::RecordingAudio>());
}
