// Backing up and restoring saves through the program as a player starts it:
// `beigebox --backup FILE` and `beigebox --restore FILE [--replace]` on data
// folders that the game itself filled, then the game started on the
// restored folder, driven through its console.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/mm.h"
#include "persistence/save_names.h"
#include "platform/json_records.h"
#include "platform/zip_archive.h"

// Declared at global scope because it names the C library's own variable; inside namespace bb it
// would be another one. runProgram passes it on, so the program runs in the test's environment.
extern char** environ;

namespace bb {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the program could not be started or was ended by a signal. No check for
// an exit status of 0, 1 or 2 can then pass by accident.
struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Binary mode keeps pictures and archives byte for byte. A file that cannot be opened reads as an
// empty string instead of failing, so a test that needs the file to exist has to check that
// separately.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are written out before
// a program started next reads them. A file already there is overwritten.
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The program with these arguments; its exit status and what it wrote.
ProgramRun runProgram(const fs::path& scratch, std::vector<std::string> args, const std::string& input = "") {
    // These three files are reused by each run in the same scratch folder, so runs must follow one
    // another; the wait below sees to that. The fixture passes its root folder, which keeps them
    // out of the data folders the tests compare.
    const fs::path in = scratch / "stdin.txt", out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    writeFile(in, input);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Files take the place of pipes here. A program that writes a lot cannot block on a full pipe
    // while the test is only waiting for it to end.
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // By convention the first argument is the program itself. The vector was taken by value, so
    // the caller's list is not changed.
    args.insert(args.begin(), BEIGEBOX_BINARY);
    // The pointers lead into the strings of `args`, so `args` must not grow or change from here
    // until the program is started. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ProgramRun run;
    // posix_spawn returns the error number itself, with zero for success. On failure there is no
    // child to wait for, and the run goes back with status -1 and empty texts.
    const int spawned = posix_spawn(&pid, BEIGEBOX_BINARY, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Only a normal exit carries an exit status.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read after the wait, because the output is complete only once the program has ended.
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

// The newline that ends the text makes no extra empty line: "a\nb\n" gives two lines and an empty
// text gives none. The tests count on this when they compare the number of answers with the number
// of commands.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every file of a folder with its content: what "nothing changed" compares.
// The hidden files are the folder's own, the holds of a running game.
std::map<std::string, std::string> folderContent(const fs::path& dir) {
    // The map sorts by name, so the unspecified order of a directory listing cannot make two equal
    // folders differ. Subfolders are not entered.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Each test works in a temporary folder of its own. The usual path is playAndSave to fill
// `played`, backUp to write the archive, restore to unpack it into `fresh`, then listedSaves or
// loadedState to ask a newly started game what it finds there. Nothing but the files passes
// between these runs.
class Backup_Program : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the six X characters, so it needs a writable
        // string, and root_ can be set only after the call.
        std::string pattern = (fs::temp_directory_path() / "beigebox-backup-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directory(played());
        fs::create_directory(fresh());
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // fail the test.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path played() const { return root_ / "played"; }
    fs::path fresh() const { return root_ / "fresh"; }
    fs::path archive() const { return root_ / "saves.zip"; }

    // The console's answers, one a line, for a headless run on `dir`.
    std::vector<std::string> console(const fs::path& dir, const std::string& script) {
        // The script must end with a newline, or `quit` would be joined to its last command.
        // `quit` is answered too, so the result has one line more than the script has commands.
        // The fixed seed is the same for all these runs.
        const ProgramRun run = runProgram(root_, {"--headless", "--seed", "3", "--data-dir", dir.string()}, script + "quit\n");
        EXPECT_EQ(run.status, 0) << run.err;
        return linesOf(run.out);
    }
    // A game named `name` played for a week and saved with its picture; its state as saved.
    eng::Json playAndSave(const std::string& name) {
        // The picture is taken before the save, and `state` is asked directly after it with no
        // time advanced between, so the answer describes the game as it was saved. The 61 takes
        // each game just past one minute of play, which the test of the play time relies on.
        const std::vector<std::string> answers = console(played(),
                                                         "tap OpenNewGamePanelButton\n"
                                                         "type NameInputField " + name + "\n"
                                                         "tap NewButton\n"
                                                         "advance 61\n"
                                                         "tap NextWeekButton\n"
                                                         "tap OpenGameMenuPanelButton\n"
                                                         "tap SaveScreenshotButton\n"
                                                         "advance 0.1\n"
                                                         "tap SaveButton\n"
                                                         "state\n");
        // Ten commands and `quit` make eleven answers; the state is the tenth, at index 9. A short
        // run is recorded as a failure and gives an empty value instead of reading past the end.
        EXPECT_EQ(answers.size(), 11u);
        return answers.size() > 9 ? eng::Json::parse(answers[9]) : eng::Json();
    }
    // The names of the save list's entries, in its order, for a game on `dir`.
    std::vector<std::string> listedSaves(const fs::path& dir) {
        // The answer to `tree` is the third, at index 2. With fewer answers the list stays empty,
        // and the caller's comparison fails.
        const std::vector<std::string> answers = console(dir, "tap RefreshSavesButton\nadvance 0.1\ntree LoadButtonWindow\n");
        std::vector<std::string> names;
        if (answers.size() < 3) return names;
        const eng::Json list = eng::Json::parse(answers[2]);
        // The window's children are the entries, and the name of a save is the label of one part
        // inside its entry. Going through them in order keeps the position of each name, which
        // loadedState needs.
        for (const eng::Json& entry : list["children"])
            for (const eng::Json& part : entry["children"])
                if (part["name"] == "SaveNameText") names.push_back(part["label"]);
        return names;
    }
    // The state of save `name` loaded from the menu of a game on `dir`, as a player picks it.
    eng::Json loadedState(const fs::path& dir, const std::string& name) {
        // The menu's entries are tapped by position, so a first run lists the names and a second
        // one taps. With the list "Beta two", "Alpha", the save Alpha is SaveEntry1. The folder
        // must not change between the two runs.
        const std::vector<std::string> names = listedSaves(dir);
        const auto at = std::find(names.begin(), names.end(), name);
        EXPECT_NE(at, names.end()) << name;
        const std::string entry = "SaveEntry" + std::to_string(at - names.begin());
        const std::vector<std::string> answers =
            console(dir, "tap RefreshSavesButton\nadvance 0.1\ntap " + entry + "\ntap LoadButton\nadvance 0.1\nstate\n");
        // Six commands and `quit` make seven answers, with the state at index 5.
        EXPECT_EQ(answers.size(), 7u);
        return answers.size() > 5 ? eng::Json::parse(answers[5]) : eng::Json();
    }
    ProgramRun backUp(const fs::path& dir) { return runProgram(root_, {"--data-dir", dir.string(), "--backup", archive().string()}); }
    // The exit status is not checked here, since several tests want the restore to be refused. The
    // archive's path is the same as in backUp, so a test can put other bytes there in between.
    ProgramRun restore(const fs::path& dir, bool replace = false) {
        std::vector<std::string> args = {"--data-dir", dir.string(), "--restore", archive().string()};
        if (replace) args.push_back("--replace");
        return runProgram(root_, args);
    }

    // Holds both data folders, the archive and the files of the program's input and output.
    fs::path root_;
};

TEST_F(Backup_Program, ARestoreIntoAnEmptyFolderBringsBackEverySaveWithItsPictureThePlayTimeAndTheAchievements) {
    // The second name has a space in it, so typing, file names, archive entries and the menu's
    // list are all tried with one.
    const eng::Json alpha = playAndSave("Alpha"), beta = playAndSave("Beta two");
    // These have to be checked for existence first: two missing files would both read as empty in
    // the comparison below.
    ASSERT_TRUE(fs::exists(played() / "Alpha.png"));
    ASSERT_TRUE(fs::exists(played() / "Alpha.progress.json"));
    // Progress the local games service keeps, as it writes it.
    writeFile(played() / "games_service.json",
              R"({"achievements":{"achievement_sandbox":100.0,"achievement_money":40.0},"leaderboards":{"leaderboard_time_played":3},"signInAllowed":true})");

    const ProgramRun made = backUp(played());
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "Backed up 2 saves to " + archive().string() + ".\n");

    const ProgramRun back = restore(fresh());
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out, "Restored 2 saves: Alpha, Beta two.\nAlso restored: the settings, the play time and the achievements.\n");
    // These files must come back byte for byte. games_service.json is not among them; its values
    // are compared one by one below, so its exact text does not matter.
    for (const char* file : {"Alpha.kvts", "Alpha.png", "Alpha.progress.json", "Beta two.kvts", "Beta two.png",
                             "Beta two.progress.json", "settings.kvto"})
        EXPECT_EQ(readFile(fresh() / file), readFile(played() / file)) << file;
    const eng::Json progress = eng::Json::parse(readFile(fresh() / "games_service.json"));
    EXPECT_EQ(progress["achievements"]["achievement_sandbox"], 100.0);
    EXPECT_EQ(progress["achievements"]["achievement_money"], 40.0);
    EXPECT_EQ(progress["leaderboards"]["leaderboard_time_played"], 3);

    // Two minutes of play, counted before each save, came back with them.
    const std::vector<std::string> menu = console(fresh(), "get TimePlayedText\n");
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(eng::Json::parse(menu[0])["label"], "Time played: 2min");
    // Sorted, because the order of the menu's list is not what is tested here.
    std::vector<std::string> listed = listedSaves(fresh());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Alpha", "Beta two"}));
    for (const auto& [name, saved] : {std::pair{"Alpha", alpha}, std::pair{"Beta two", beta}}) {
        const eng::Json loaded = loadedState(fresh(), name);
        for (const char* key : {"money", "year", "month", "week", "desk", "shed"}) EXPECT_EQ(loaded[key], saved[key]) << name << " " << key;
    }
}

TEST_F(Backup_Program, TheMenuSaysWhenTheLastBackupWasMade) {
    playAndSave("Alpha");
    const std::vector<std::string> before = console(played(), "get BackupText\n");
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(eng::Json::parse(before[0])["label"], "Last backup: never\nBack up and restore: beigebox --backup, --restore");

    ASSERT_EQ(backUp(played()).status, 0);
    // The backup leaves its note in the folder it was made from, and a game started later on that
    // folder reads the date from there.
    const eng::Json noted = eng::Json::parse(readFile(played() / "backup.json"));
    const std::optional<int64_t> when = timeOfUtcStamp(noted["lastBackup"].get<std::string>());
    ASSERT_TRUE(when);
    const std::vector<std::string> after = console(played(), "get BackupText\n");
    ASSERT_EQ(after.size(), 2u);
    // The expected text is built from the stamp in the note and not from the test's clock, so it
    // does not matter how much time passes between the backup and this check.
    EXPECT_EQ(eng::Json::parse(after[0])["label"],
              "Last backup: " + mm::deviceDateTime(std::time_t(*when)) + "\nBack up and restore: beigebox --backup, --restore");
}

// A backup with one entry changed, written as the game writes its archives.
void writeArchiveWith(const fs::path& from, const fs::path& to, const std::string& name, const std::string& content) {
    // The entry is added at the end without looking for one of the same name, which is how the
    // case of an entry twice comes about. The result is still a well-formed archive, so a refusal
    // must be due to the entry.
    eng::ZipRead read = eng::readZip(bytesOf(readFile(from)));
    ASSERT_TRUE(read.ok) << read.whyNot;
    read.entries.push_back({name, bytesOf(content), 0});
    const std::vector<uint8_t> bytes = eng::writeZip(read.entries);
    writeFile(to, std::string(bytes.begin(), bytes.end()));
}

TEST_F(Backup_Program, ABadArchiveOrABadEntryIsRefusedByNameAndChangesNothing) {
    playAndSave("Alpha");
    ASSERT_EQ(backUp(played()).status, 0);
    // The good archive is kept under another name, because each case below overwrites the one that
    // is restored.
    const std::string good = readFile(archive());
    writeFile(root_ / "good.zip", good);
    // The folder restored into already holds a game of its own.
    writeFile(fresh() / "Mine.kvts", readFile(played() / "Alpha.kvts"));
    // With a game and a play time already there, a restore that wrote even part of its files
    // before refusing could show up as a difference.
    writeFile(fresh() / "preferences.json", R"({"timePlayed":60.0})");
    const auto before = folderContent(fresh());

    struct Case {
        const char* what;
        std::string entry, content;  // added to the good archive; none: `bytes` is the archive
        std::string bytes;
        std::string told;            // none: a save that is no JSON, told by the save reader
    };
    const std::string save = readFile(played() / "Alpha.kvts");
    // Half an archive is no archive, because a zip's directory stands at its end. The entries with
    // forbidden names carry a real save, so only the name can be the reason for the refusal.
    const Case cases[] = {
        {"not a zip", "", "", "PK\x03\x04 but nothing more", "it is not a zip archive"},
        {"cut short", "", "", good.substr(0, good.size() / 2), "it is not a zip archive"},
        {"a save without a date", "Broken.kvts", "{}", "", "the entry Broken.kvts is not a save (it has no date: one of year, month and week is missing)"},
        {"a save that is no JSON", "Torn.kvts", "{\"saveName\":\"To", "", ""},
        {"a name leaving the folder", "../Escape.kvts", save, "", "the entry ../Escape.kvts is not one of the game's files"},
        {"a file in a folder", "saves/Alpha.kvts", save, "", "the entry saves/Alpha.kvts is not one of the game's files"},
        {"a hidden name", ".Alpha.kvts", save, "", "the entry .Alpha.kvts is not one of the game's files"},
        {"a stranger", "notes.txt", "hello", "", "the entry notes.txt is not one of the game's files"},
        {"an entry twice", "Alpha.kvts", save, "", "the entry Alpha.kvts is in it twice"},
        {"a picture without its save", "Other.png", readFile(played() / "Alpha.png"), "",
         "the entry Other.png is a picture without its save"},
        {"a progress without its save", "Other.progress.json", readFile(played() / "Alpha.progress.json"), "",
         "the entry Other.progress.json is a progress without its save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.entry.empty()) writeFile(archive(), c.bytes);
        else writeArchiveWith(root_ / "good.zip", archive(), c.entry, c.content);
        const ProgramRun run = restore(fresh());
        // A restore that fails ends with 1; wrong arguments end with 2, as the last test shows.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        const std::string prefix = "beigebox: The backup " + archive().string() + " could not be restored: ";
        // Where no text is given, the reason in the brackets comes from the reader of saves, so
        // only the beginning is compared. Searching backwards from position 0 can match nowhere
        // else, so a result of 0 means that the message starts with this text.
        if (!c.told.empty()) EXPECT_EQ(run.err, prefix + c.told + ". Nothing was changed.\n");
        else EXPECT_EQ(run.err.rfind(prefix + "the entry " + c.entry + " is not a save (", 0), 0u) << run.err;
        // The folder is not refilled between cases, so each refusal has to leave it as it was for
        // the next one too.
        EXPECT_EQ(folderContent(fresh()), before);
    }
}

TEST_F(Backup_Program, AnEntryThatIsNotWhatItsNameSaysIsRefused) {
    playAndSave("Alpha");
    // An archive of the game's form made by hand: only the entry's content is wrong.
    const std::string save = readFile(played() / "Alpha.kvts");
    // The JSON contents are all readable but not objects: a list, a number and a string. Being
    // valid JSON is not enough to be accepted.
    const struct {
        std::string entry, content, told;
    } cases[] = {
        {"Alpha.png", "not a png", "the entry Alpha.png is not a picture of a save"},
        {"settings.kvto", "[1]", "the entry settings.kvto is not a settings file"},
        {"preferences.json", "7", "the entry preferences.json is not a file of play time"},
        {"games_service.json", "\"x\"", "the entry games_service.json is not a file of achievements"},
        {"Alpha.progress.json", "[]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The valid save goes in as well, so that the picture and the progress have the save they
        // belong to and are refused for their content alone.
        const std::vector<uint8_t> bytes = eng::writeZip({{"Alpha.kvts", bytesOf(save), 0}, {c.entry, bytesOf(c.content), 0}});
        writeFile(archive(), std::string(bytes.begin(), bytes.end()));
        const ProgramRun run = restore(fresh());
        EXPECT_EQ(run.status, 1);
        const std::string prefix = "beigebox: The backup " + archive().string() + " could not be restored: ";
        if (!c.told.empty()) EXPECT_EQ(run.err, prefix + c.told + ". Nothing was changed.\n");
        else EXPECT_EQ(run.err.rfind(prefix + "the entry " + c.entry + " is not a save's progress (", 0), 0u) << run.err;
        // Even the valid save beside the bad entry must not be written.
        EXPECT_TRUE(folderContent(fresh()).empty());
    }
}

TEST_F(Backup_Program, ASaveWhoseNameIsTakenIsKeptUnderANewNameUnlessReplaceIsGiven) {
    const eng::Json alpha = playAndSave("Alpha");
    ASSERT_EQ(backUp(played()).status, 0);
    // Another game of the same name on the folder restored into, without a picture.
    const std::string other = readFile(played() / "Alpha.kvts");
    std::string mine = other;
    // The 8 characters are the key with its colon, which are 7, and one digit for the week. Only
    // the week changes, so the two games share their name but not their content.
    mine.replace(mine.find("\"week\":"), 8, "\"week\":4");
    // If the game had been saved in week 4, the replacement would change nothing, and the restore
    // would meet an equal save instead of another one.
    ASSERT_NE(mine, other);
    writeFile(fresh() / "Alpha.kvts", mine);

    const ProgramRun kept = restore(fresh());
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(linesOf(kept.out).at(0), "Restored 1 save: Alpha (kept as \"Alpha (2)\").");
    EXPECT_EQ(readFile(fresh() / "Alpha.kvts"), mine);
    // The picture goes with the restored save to its new name. Under the old name it would show
    // the wrong game.
    EXPECT_FALSE(fs::exists(fresh() / "Alpha.png"));
    EXPECT_EQ(readFile(fresh() / "Alpha (2).kvts"), other);
    EXPECT_EQ(readFile(fresh() / "Alpha (2).png"), readFile(played() / "Alpha.png"));
    // The menu lists the save as "Alpha (2)" although the file's bytes are those that were saved
    // as Alpha.
    EXPECT_EQ(loadedState(fresh(), "Alpha (2)")["week"], alpha["week"]);

    // The save is compared with the one that has its own name, which still differs. The equal copy
    // under "Alpha (2)" does not count, so the next free number is taken.
    const ProgramRun again = restore(fresh());
    EXPECT_EQ(linesOf(again.out).at(0), "Restored 1 save: Alpha (kept as \"Alpha (3)\").");

    const ProgramRun replaced = restore(fresh(), true);
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(linesOf(replaced.out).at(0), "Restored 1 save: Alpha (replaced).");
    EXPECT_EQ(readFile(fresh() / "Alpha.kvts"), other);
    EXPECT_EQ(readFile(fresh() / "Alpha.png"), readFile(played() / "Alpha.png"));

    // After the replacement the folder's Alpha equals the one in the archive, so nothing is added.
    // A further copy would have been number 4, since 2 and 3 are taken.
    const ProgramRun same = restore(fresh());
    EXPECT_EQ(linesOf(same.out).at(0), "Restored 1 save: Alpha (already there).");
    EXPECT_FALSE(fs::exists(fresh() / "Alpha (4).kvts"));
}

TEST_F(Backup_Program, ABackupLeavesOutAFileThatIsNoSaveSoThatItCanBeRestored) {
    playAndSave("Alpha");
    writeFile(played() / "Broken.kvts", "{\"saveName\":");
    const ProgramRun made = backUp(played());
    ASSERT_EQ(made.status, 0) << made.err;
    // Leaving a file out is told but is no failure. One bad save makes a restore refuse the whole
    // archive, so taking it in would have made the good save unrecoverable from this backup.
    EXPECT_EQ(made.out, "Left out Broken.kvts: it does not read as a save.\nBacked up 1 save to " + archive().string() + ".\n");
    const ProgramRun back = restore(fresh());
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_FALSE(fs::exists(fresh() / "Broken.kvts"));
    EXPECT_TRUE(fs::exists(fresh() / "Alpha.kvts"));
}

TEST_F(Backup_Program, TheCommandLineRefusesWhatCannotGoTogether) {
    // The archives named here are not there, yet the complaint is about the options: the arguments
    // are judged before a file is looked for.
    const struct {
        std::vector<std::string> args;
        std::string told;
    } cases[] = {
        {{"--backup", "a.zip", "--restore", "b.zip"}, "--backup and --restore cannot go together"},
        {{"--replace"}, "--replace goes with --restore"},
        {{"--restore", "b.zip", "--headless"}, "--restore runs without the game; it cannot go with --headless"},
        {{"--backup"}, "--backup needs a value"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(root_, c.args);
        EXPECT_EQ(run.status, 2);
        // Only the first line is compared, so more text may follow it. With no error text at all,
        // `at` throws and the test fails.
        EXPECT_EQ(linesOf(run.err).at(0), "beigebox: " + c.told);
    }
    // The arguments are right this time and only the file is missing, so the status is 1 and not
    // 2.
    const ProgramRun missing = runProgram(root_, {"--data-dir", fresh().string(), "--restore", (root_ / "none.zip").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "beigebox: cannot read the backup " + (root_ / "none.zip").string() + ": it does not exist\n");
}

}  // namespace
}  // namespace bb
