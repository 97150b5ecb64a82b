// The main menu: starting new games in every mode, the sandbox options, the
// play time, the list of saves with its details, deleting, typed names that
// are no file names, and a player's whole road through the headless console.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <regex>
#include <set>

#include "achievements/achievement_ids.h"
#include "app/console.h"
#include "core/load_button.h"
#include "persistence/save_file.h"
#include "persistence/save_names.h"
#include "platform/png.h"
#include "world_catalogues.h"

namespace bb::savetest {
namespace {

// Shared fixture for the menu tests. It works the menu through control names, as a player would,
// and writes saves straight into the data folder. A test that changes preferences, files or the
// service and wants a fresh menu sets menu to null first.
class MenuWorld : public SaveWorld {
protected:
    // Opens a menu only when none is held, so a second call on the same menu just taps the button
    // again. The assertion ends this helper, not the test that called it.
    void openNewGamePanel() {
        if (!menu) openMenu();
        ASSERT_TRUE(tap("OpenNewGamePanelButton"));
    }
    // As a player types: the text, then the end of editing.
    void type(const std::string& fieldPath, const std::string& text) const {
        auto* field = control<eng::TextField>(fieldPath);
        ASSERT_NE(field, nullptr) << fieldPath;
        field->setText(text);
        // Ending the edit sets off the checks that rewrite a field and show a message. Tests that
        // call setText alone skip them on purpose, to reach the checks made when the game starts.
        field->endEdit();
    }
    // Builds the save text without running a game, so the fields not set here keep their
    // SaveScript defaults. Text written this way carries no "created" stamp, and the tests of file
    // times depend on that.
    void writeSave(const std::string& name, float money = 5) const {
        SaveScript s;
        s.saveName = name;
        s.difficulty = 2;
        s.money = money;
        s.year = 1999;
        s.month = 5;
        s.week = 2;
        writeFile(saveFileName(name), saveText(s));
    }
    std::vector<std::string> entryNames() const {
        std::vector<std::string> names;
        // Reads the name from the LoadButton component and not from the label, because the label
        // is only filled once the entry has started. That lets a test call this right after a
        // refresh, without advancing time.
        for (const auto& entry : menu->loadButtonWindow->children())
            names.push_back(entry->getComponent<LoadButton>()->saveName);
        return names;
    }
    const eng::RawImage* screenshotOf(size_t entry) const {
        return menu->loadButtonWindow->child(entry)->child(0)->getComponent<eng::RawImage>();
    }
    // Counts every sound played so far, so a test compares the values before and after a step. The
    // cast is to a reference: it throws if the engine's audio is not the recording one.
    size_t clicks() const { return dynamic_cast<eng::RecordingAudio&>(engine().audio()).plays.size(); }
};

// ---- new games ----

class Menu_NewGame : public MenuWorld {};

TEST_F(Menu_NewGame, TheDateStampHasTwoDigitsAfterTheYear) {
    auto at = [](int y, int mo, int d, int h, int mi, int s) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so 2024 and 3 are stored as 124 and 2.
        t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi, t.tm_sec = s;
        return dateStampName(t);
    };
    EXPECT_EQ(at(2024, 3, 5, 14, 7, 9), "2024.03.05 14.07.09");
    EXPECT_EQ(at(1999, 12, 31, 23, 59, 58), "1999.12.31 23.59.58");
    EXPECT_EQ(at(2030, 1, 1, 0, 0, 0), "2030.01.01 00.00.00");
}

TEST_F(Menu_NewGame, AnEmptyNameIsTheDateAndTimeOfTheStart) {
    openNewGamePanel();
    // The stamps taken before and after the tap bracket the one made by the menu. The clock may
    // tick over during the tap, so an exact match can't be asked for.
    const std::string before = dateStampNameNow();
    ASSERT_TRUE(tap("NewButton"));
    const std::string after = dateStampNameNow();
    const std::string name = menuParams().saveName.value_or("");
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d{4}\.\d\d\.\d\d \d\d\.\d\d\.\d\d)"))) << name;
    // Comparing as text works because the fields run from year to second with fixed widths, so the
    // order of the strings is the order of the times.
    EXPECT_LE(before, name);
    EXPECT_LE(name, after);
    EXPECT_EQ(scene().index(), 1);
    EXPECT_EQ(gm::m->saveScript->saveName, name);
}

TEST_F(Menu_NewGame, TheDropDownGivesTheDifficultyAndItsTwoStartingYears) {
    struct Case {
        int index;
        int difficulty;
        std::set<int> years;
    };
    const Case cases[] = {{0, 1, {2000, 2001}}, {1, 2, {1999, 2000}}, {2, 3, {1998, 1999}}};
    for (const Case& c : cases) {
        // Twelve seeds must bring up both years of the difficulty and no third one. The 1234
        // passed in is the year an unknown difficulty would keep, so it would show up in the set
        // if a difficulty were not handled.
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            engine().random().setSeed(seed);
            const uint64_t draws = engine().random().drawCount();
            seen.insert(mm::ordinaryStartingYear(c.difficulty, 1234));
            // Exactly one draw for each starting year: more or fewer would shift every later
            // random number of a seeded game.
            EXPECT_EQ(engine().random().drawCount(), draws + 1);
        }
        EXPECT_EQ(seen, c.years) << c.difficulty;

        menu = nullptr;
        openNewGamePanel();
        control<eng::Dropdown>("DifficultyDropdown")->setValue(c.index);
        ASSERT_TRUE(tap("NewButton"));
        const MenuParams& p = menuParams();
        EXPECT_EQ(p.difficulty, c.difficulty);
        EXPECT_EQ(p.loadAction, 0);
        EXPECT_EQ(p.sbm, 0);
        EXPECT_FALSE(p.im);
        // The year depends on where the random sequence stands at the tap, so either of the two is
        // accepted here.
        EXPECT_TRUE(c.years.count(p.startingYear)) << p.startingYear;
        EXPECT_EQ(gm::m->saveScript->difficulty, c.difficulty);
    }
    EXPECT_EQ(mm::ordinaryStartingYear(7, 1995), 1995) << "any other difficulty keeps the year";
}

TEST_F(Menu_NewGame, EveryModeStartsPlaysAndSaves) {
    struct Mode {
        const char* name;
        int index;
        bool sandbox;
        bool unlimited;
    };
    // The index is the drop-down's, and the saved difficulty is one more: Unlimited at index 0
    // must be saved as difficulty 1. The sandbox and unlimited flags are set apart from the
    // difficulty, so all three have to survive together.
    const Mode modes[] = {{"Easy", 0, false, false}, {"Normal", 1, false, false}, {"Hard", 2, false, false},
                          {"Sandbox", 1, true, false}, {"Unlimited", 0, true, true}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        menu = nullptr;
        openNewGamePanel();
        type("NameInputField", m.name);
        control<eng::Dropdown>("DifficultyDropdown")->setValue(m.index);
        control<eng::Toggle>("SbmToggle")->setIsOn(m.sandbox);
        control<eng::Toggle>("ImToggle")->setIsOn(m.unlimited);
        ASSERT_TRUE(tap("NewButton"));
        ASSERT_EQ(scene().index(), 1);
        bindGame();
        EXPECT_EQ(game->saveScript->saveName, m.name);
        EXPECT_EQ(game->saveScript->difficulty, m.index + 1);
        EXPECT_EQ(game->saveScript->sbm, m.sandbox ? 52 : 0);
        EXPECT_EQ(std::isinf(game->money), m.unlimited);
        calendar->nextWeek();
        // Just over a minute of engine time lets the autosave write the file that is read next.
        // The week was moved on first, so the file has to hold the played state and not only the
        // starting one.
        engine().advance(60.1);
        SaveScript saved;
        ASSERT_TRUE(readSaveText(fileText(saveFileName(m.name)), saved).ok);
        EXPECT_EQ(saved.sbm, m.sandbox ? 52 : 0);
        EXPECT_EQ(saved.week, calendar->week);
        // Unlimited money is an infinite float, which has to come back as infinity after being
        // written as text and read again.
        EXPECT_EQ(std::isinf(saved.money), m.unlimited);
        // Goes back to the menu scene, so the next mode starts from there and not from inside a
        // running game.
        engine().loadScene(0);
    }
}

// ---- the sandbox options ----

class Menu_Sandbox : public MenuWorld {};

TEST_F(Menu_Sandbox, TheYearFieldIsClampedWhenASandboxGameStarts) {
    struct Case {
        const char* typed;
        int year;
    };
    // The first case runs right after the app started: an empty field keeps 2000.
    const Case cases[] = {{"", 2000}, {"1985", 1990}, {"2030", 2016}, {"2005", 2005}, {" 1993 ", 1993}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        menu = nullptr;
        openNewGamePanel();
        control<eng::Toggle>("SbmToggle")->setIsOn(true);
        control<eng::Toggle>("ImToggle")->setIsOn(true);
        // The text is set without ending the edit, so the clamping seen here is the one done at
        // the start of the game. 1985 is raised to 1990, 2030 is lowered to 2016, and blanks
        // around a number are ignored.
        control<eng::TextField>("SmbYearInputField")->setText(c.typed);
        ASSERT_TRUE(tap("NewButton"));
        EXPECT_EQ(menuParams().startingYear, c.year);
        EXPECT_EQ(menuParams().sbm, 52);
        EXPECT_TRUE(menuParams().im);
        EXPECT_EQ(scene().index(), 1);
    }
}

TEST_F(Menu_Sandbox, AYearThatIsNoWholeNumberStartsNoGame) {
    // Each text fails in its own way: letters, a blank between digits, a number too large for a
    // 32-bit int, and a fraction. None of them may be cut down to the part that can be read, such
    // as 19 or 1995.
    for (const char* typed : {"abc", "19 95", "99999999999", "1995.5"}) {
        SCOPED_TRACE(typed);
        // Clears what an earlier round or test left behind, so the loadAction checked below can't
        // be a stale value. A new game that does start sets it to 0.
        menuParams() = MenuParams{};
        menu = nullptr;
        openNewGamePanel();
        control<eng::Toggle>("SbmToggle")->setIsOn(true);
        control<eng::TextField>("SmbYearInputField")->setText(typed);
        ASSERT_TRUE(tap("NewButton"));
        EXPECT_EQ(scene().index(), 0);
        EXPECT_EQ(labelText("SmbYearInputText"), typed) << "the field stays as typed";
        EXPECT_EQ(menuParams().loadAction, -1);
        EXPECT_EQ(labelText("NewGameMessageText"), "The starting year must be a whole number, like 1995.");
    }
}

TEST_F(Menu_Sandbox, TheYearFieldIsRewrittenIntoTheRangeWhenTypingEnds) {
    openNewGamePanel();
    // A whole number outside the range moves to the nearer end, so -5 becomes 1990 and 2020
    // becomes 2016. Text that is no number stays as typed, and an empty field stays empty, since
    // it is allowed when the game starts.
    const std::pair<const char*, const char*> cases[] = {
        {"1985", "1990"}, {"2020", "2016"}, {"2005", "2005"}, {"abc", "abc"}, {"", ""}, {"-5", "1990"}};
    for (const auto& [typed, shown] : cases) {
        type("SmbYearInputField", typed);
        EXPECT_EQ(labelText("SmbYearInputText"), shown) << typed;
    }
}

TEST_F(Menu_Sandbox, TheOptionsOpenByMarkerFileByPlayTimeOrByTheAchievement) {
    openNewGamePanel();
    EXPECT_FALSE(shown("SmbStuff")) << "hidden on a first run";

    // The limit is 3 * 3600 = 10800 seconds and counts as reached at exactly that value; 10799 is
    // one second short.
    engine().prefs().setFloat("timePlayed", 10799);
    menu = nullptr;
    openNewGamePanel();
    EXPECT_FALSE(shown("SmbStuff"));
    engine().prefs().setFloat("timePlayed", 10800);
    menu = nullptr;
    openNewGamePanel();
    EXPECT_TRUE(shown("SmbStuff")) << "three hours of play";

    // The play time goes back to zero so that only the marker file can open the options. The file
    // is removed again below for the same reason, before the achievement is tried.
    engine().prefs().setFloat("timePlayed", 0);
    writeFile("Moxel.qa", "");
    menu = nullptr;
    openNewGamePanel();
    EXPECT_TRUE(shown("SmbStuff")) << "the marker file";
    std::filesystem::remove(dataDir / "Moxel.qa");

    service().achievements = {{AchievementIds::achievement_sandbox, true, 100}};
    menu = nullptr;
    // Opens the menu without the panel, because the service needs some engine time to answer
    // before the panel is opened and decides what to show.
    openMenu();
    engine().advance(0.1);  // the service answers the sign-in and the achievements
    ASSERT_TRUE(tap("OpenNewGamePanelButton"));
    EXPECT_TRUE(shown("SmbStuff")) << "the sandbox achievement";
}

// ---- the play time ----

class Menu_PlayTime : public MenuWorld {};

TEST_F(Menu_PlayTime, TheLabelReadsMinutesBelowAnHourAndHoursFromIt) {
    // The unit changes at 3600 seconds: 3540 / 60 gives 59 minutes, while 3600 / 3600 gives 1.0
    // hours. From there on one decimal is shown, so 5400 reads 1.5.
    const std::pair<float, const char*> cases[] = {{0, "Time played: 0min"},    {1800, "Time played: 30min"},
                                                   {3540, "Time played: 59min"}, {3600, "Time played: 1.0h"},
                                                   {5400, "Time played: 1.5h"},  {10800, "Time played: 3.0h"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(mm::timePlayedLabelText(seconds), text) << seconds;
    engine().prefs().setFloat("timePlayed", 5400);
    openMenu();
    EXPECT_EQ(labelText("TimePlayedText"), "Time played: 1.5h");
}

TEST_F(Menu_PlayTime, ASignedInPlayerHasTheMinutesReportedAndTheSandboxGrantedAtThreeHours) {
    struct Case {
        float seconds;
        double score;
        bool sandbox;
    };
    // The score is in whole minutes and is cut, not rounded: 10794 / 60 is 179.9 and is reported
    // as 179. At 10800 the score is 180 and the sandbox achievement is due as well.
    const Case cases[] = {{5400, 90, false}, {10794, 179, false}, {10800, 180, true}};
    for (const Case& c : cases) {
        // The player counts as signed in before the menu opens, so the reports are expected from
        // opening it, with no time advanced. Both lists are cleared each round, or the earlier
        // scores would be counted too.
        service().signedIn = true;
        service().scoreReports.clear();
        service().progressReports.clear();
        engine().prefs().setFloat("timePlayed", c.seconds);
        openMenu();
        ASSERT_EQ(service().scoreReports.size(), 1u) << c.seconds;
        EXPECT_EQ(service().scoreReports[0].id, AchievementIds::leaderboard_time_played);
        EXPECT_EQ(service().scoreReports[0].value, c.score);
        // The check for an empty list comes first, because below three hours there may be no
        // report to look at.
        const bool granted = !service().progressReports.empty() &&
                             service().progressReports[0].id == AchievementIds::achievement_sandbox &&
                             service().progressReports[0].value == 100;
        EXPECT_EQ(granted, c.sandbox) << c.seconds;
    }
    // The stored play time is still the 10800 of the last case, so both reports would be due if
    // the player were signed in.
    service().signedIn = false;
    service().scoreReports.clear();
    service().progressReports.clear();
    openMenu();
    EXPECT_TRUE(service().scoreReports.empty()) << "nothing is reported while signed out";
    EXPECT_TRUE(service().progressReports.empty());
}

// ---- the list of saves ----

class Menu_SaveList : public MenuWorld {};

TEST_F(Menu_SaveList, EachSaveIsAnEntryInTheFoldersOrderWithItsScreenshot) {
    writeSave("a");
    writeSave("b");
    // One plain colour, so any pixel can be compared after scaling. The thumbnail is half as wide
    // and half as high: 540 by 1170 becomes 270 by 585.
    const eng::Picture shot(540, 1170, eng::Rgba{200, 10, 10, 255});
    const auto png = eng::encodePng(shot);
    writeFile("a.png", std::string(png.begin(), png.end()));
    // Only a.kvts and b.kvts may become entries. The set-aside file, the partial file and the text
    // file are left out, and so is the name with a control character, which is also logged.
    writeFile("a.kvts.unreadable", "kept");
    writeFile("a.kvts.part", "left over");
    writeFile("notes.txt", "");
    writeFile(std::string("bad\x01name.kvts"), "{}");
    openMenu();
    ASSERT_TRUE(tap("RefreshSavesButton"));
    engine().advance(0.05);

    // The expected order is taken from the folder itself, because which of a and b comes first is
    // up to the file system. That is also why the loop below looks at the name to know which entry
    // has the picture.
    const std::vector<std::string> listed = data().list(kSavePattern);
    std::vector<std::string> expected;
    for (const std::string& f : listed)
        if (eng::DataFolder::isSafeName(f)) expected.push_back(f);
    ASSERT_EQ(menu->fileNames, expected) << "no sorting";
    ASSERT_EQ(menu->fileNames.size(), 2u);
    EXPECT_TRUE(loggedStartingWith("Not listing the save file bad"));
    for (size_t i = 0; i < 2; ++i) {
        eng::Object* entry = menu->loadButtonWindow->child(i);
        EXPECT_EQ(entry->name(), "SaveEntry" + std::to_string(i));
        auto* button = entry->getComponent<LoadButton>();
        EXPECT_EQ(button->saveID, int(i));
        EXPECT_EQ(button->saveName, saveNameOfFile(expected[i]));
        EXPECT_EQ(button->saveNameText->text, button->saveName) << "written when the entry starts";
        const eng::RawImage* image = screenshotOf(i);
        if (button->saveName == "a") {
            ASSERT_EQ(image->texture->width(), 270) << "shown as a thumbnail";
            EXPECT_EQ(image->texture->height(), 585);
            EXPECT_EQ(image->texture->at(10, 10), (eng::Rgba{200, 10, 10, 255}));
        } else {
            EXPECT_EQ(image->texture->width(), 50) << "the template's picture";
        }
    }
    EXPECT_FALSE(shown("NoSavesText"));
}

TEST_F(Menu_SaveList, RefreshingRebuildsTheListAndAnEmptyFolderSaysSo) {
    openMenu();
    ASSERT_TRUE(tap("RefreshSavesButton"));
    EXPECT_TRUE(shown("NoSavesText"));
    EXPECT_EQ(menu->loadButtonWindow->childCount(), 0u);
    writeSave("late");
    ASSERT_TRUE(tap("RefreshSavesButton"));
    ASSERT_EQ(menu->loadButtonWindow->childCount(), 1u);
    // No time has been advanced since the refresh, so the entry's label may not be written yet;
    // the name is taken from its component.
    EXPECT_EQ(entryNames(), std::vector<std::string>{"late"});
    ASSERT_TRUE(tap("RefreshSavesButton"));
    EXPECT_EQ(menu->loadButtonWindow->childCount(), 1u) << "entries are not added twice";
}

TEST_F(Menu_SaveList, ManySavesAreShownSixToAPage) {
    for (int i = 0; i < 8; ++i) writeSave("save" + std::to_string(i));
    openMenu();
    ASSERT_TRUE(tap("RefreshSavesButton"));
    // Entries of the other pages stay in the window as inactive children. The child count is
    // therefore the number of all saves, and only the active ones are on the page shown.
    auto activeEntries = [&] {
        std::vector<int> active;
        for (size_t i = 0; i < menu->loadButtonWindow->childCount(); ++i)
            if (menu->loadButtonWindow->child(i)->activeSelf()) active.push_back(int(i));
        return active;
    };
    EXPECT_EQ(activeEntries(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(labelText("SavesPageText"), "1/2");
    // A tap that can't be made returns false. With 8 saves at 6 a page there are two pages, so
    // going back fails on the first and going on fails on the second.
    EXPECT_FALSE(tap("PreviousPageButton"));
    ASSERT_TRUE(tap("NextPageButton"));
    EXPECT_EQ(activeEntries(), (std::vector<int>{6, 7}));
    EXPECT_EQ(labelText("SavesPageText"), "2/2");
    EXPECT_FALSE(tap("NextPageButton"));
}

TEST_F(Menu_SaveList, PickingAnEntryShowsItsDetailsAndMarksItForLoading) {
    writeSave("picked", 77);
    openMenu();
    ASSERT_TRUE(tap("RefreshSavesButton"));
    engine().advance(0.05);
    // Counted after the refresh, so that the sounds of opening and refreshing are not taken for
    // the click of picking.
    const size_t before = clicks();
    ASSERT_TRUE(tap("SaveEntry0"));
    EXPECT_EQ(clicks(), before + 1) << "picking clicks once";
    EXPECT_EQ(menuParams().saveName, "picked");
    EXPECT_EQ(menuParams().loadAction, 1);
    EXPECT_EQ(menu->selectedSaveID, 0);
    EXPECT_TRUE(shown("SaveOptionsWindow"));
    const auto created = data().creationTime("picked.kvts");
    const auto opened = data().lastAccessTime("picked.kvts");
    ASSERT_TRUE(created && opened);
    // This save has no stamp of its own, so both lines come from the file's times. The earlier one
    // is shown as created and the later one as last opened, whichever way round the file system
    // has them.
    EXPECT_EQ(labelText("SaveInfoText"), "Name:\npicked\nCreated:\n" + mm::deviceDateTime(std::min(*created, *opened)) +
                                             "\nLast open:\n" + mm::deviceDateTime(std::max(*created, *opened)));

    ASSERT_TRUE(tap("LoadButton"));
    EXPECT_EQ(scene().index(), 1);
    EXPECT_EQ(gm::m->money, 77);
}

TEST_F(Menu_SaveList, TheEarlierOfTheTwoTimesIsShownAsCreated) {
    writeSave("old");
    // Read long ago, created now: the file system's times disagree.
    const timespec times[2] = {{std::time(nullptr) - 86400 * 3, 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dataDir / "old.kvts").c_str(), times, 0), 0);
    // Choosing the save through the parameters and calling updateSaveInfo directly shows the
    // details without going through the list.
    menuParams().saveName = "old";
    openMenu();
    menu->updateSaveInfo();
    const auto created = data().creationTime("old.kvts");
    const auto opened = data().lastAccessTime("old.kvts");
    ASSERT_TRUE(created && opened);
    ASSERT_GT(*created, *opened);
    EXPECT_EQ(labelText("SaveInfoText"), "Name:\nold\nCreated:\n" + mm::deviceDateTime(*opened) + "\nLast open:\n" +
                                             mm::deviceDateTime(*created));
}

// The stamp a save keeps of its game's first save, or "" when it has none.
std::string createdStamp(const std::string& saveText) {
    // With exceptions turned off, text that is no JSON parses to a discarded value, which is no
    // object, so the result is "" and nothing is thrown.
    const eng::Json doc = eng::Json::parse(saveText, nullptr, false);
    return doc.is_object() && doc.contains("created") ? doc["created"].get<std::string>() : std::string();
}

TEST_F(Menu_SaveList, CreatedIsWhenTheGameWasFirstSaved) {
    // Both ends are in whole seconds, like the stamp, so a save made within the same second still
    // passes.
    const int64_t before = int64_t(std::time(nullptr));
    openNewGame("Road");
    ASSERT_TRUE(saves->saveAndWait());
    const std::optional<int64_t> first = timeOfUtcStamp(createdStamp(fileText("Road.kvts")));
    ASSERT_TRUE(first) << fileText("Road.kvts");
    EXPECT_GE(*first, before);
    EXPECT_LE(*first, int64_t(std::time(nullptr)));

    // The game was first saved long ago; loaded and saved again, it keeps that.
    std::string text = fileText("Road.kvts");
    // Turning the parsed time back into text must give the very stamp in the file, or the search
    // below would not find it. The replacement changes nothing else in the save.
    const std::string stamp = utcTimeStamp(*first);
    text.replace(text.find(stamp), stamp.size(), "2001-02-03T04:05:06Z");
    writeFile("Road.kvts", text);
    openSavedGame("Road");
    ASSERT_TRUE(saves->saveAndWait());
    EXPECT_EQ(createdStamp(fileText("Road.kvts")), "2001-02-03T04:05:06Z");

    openMenu();
    ASSERT_TRUE(tap("RefreshSavesButton"));
    engine().advance(0.05);
    // Read before the entry is tapped, so the last check can tell whether showing the details
    // touched the file's access time.
    const auto opened = data().lastAccessTime("Road.kvts");
    ASSERT_TRUE(tap("SaveEntry0"));
    ASSERT_TRUE(opened);
    // 981173106 is 2001-02-03T04:05:06Z in seconds since 1970, the stamp written into the file
    // above. It wins over the file's own, much later creation time.
    EXPECT_EQ(labelText("SaveInfoText"), "Name:\nRoad\nCreated:\n" + mm::deviceDateTime(981173106) +
                                             "\nLast open:\n" + mm::deviceDateTime(*opened));
    EXPECT_EQ(data().lastAccessTime("Road.kvts"), opened) << "showing the details does not open the save";
}

// A large save is not parsed whole to show its details: the game writes the
// time it was first saved last, so that is read from the file's end.
TEST_F(Menu_SaveList, ALargeSavesFirstSavedTimeIsReadFromItsEnd) {
    struct Case {
        const char* save;
        size_t padding;  // bytes of blank after the opening brace
        bool createdLast;
        bool shown;
    };
    // Small saves show the stamp wherever it stands. With 300 * 1024 = 307200 blanks in front,
    // only a stamp at the end is found; when it comes first, the details fall back to the file's
    // creation time.
    const Case cases[] = {
        {"small", 0, true, true},
        {"small, created first", 0, false, true},
        {"large", 300 * 1024, true, true},
        {"large, created first", 300 * 1024, false, false},
    };
    for (const Case& c : cases) {
        const std::string created = "\"created\":\"2001-02-03T04:05:06Z\"", name = "\"saveName\":\"x\"";
        writeFile(std::string(c.save) + ".kvts", "{" + std::string(c.padding, ' ') +
                                                     (c.createdLast ? name + "," + created : created + "," + name) + "}\n");
    }
    openMenu();
    ASSERT_TRUE(tap("RefreshSavesButton"));
    engine().advance(0.05);
    const std::vector<std::string> names = entryNames();
    for (const Case& c : cases) {
        // The list keeps the folder's order, so the entry's number is looked up by name: a save
        // found at position 2 is tapped as SaveEntry2.
        const auto entry = std::find(names.begin(), names.end(), c.save);
        ASSERT_NE(entry, names.end()) << c.save;
        ASSERT_TRUE(tap("SaveEntry" + std::to_string(entry - names.begin()))) << c.save;
        const auto made = data().creationTime(std::string(c.save) + ".kvts");
        ASSERT_TRUE(made);
        const std::string createdText = mm::deviceDateTime(c.shown ? 981173106 : *made);
        // rfind with position 0 asks whether the text starts with this. The last-open line after
        // it is left out of the comparison.
        EXPECT_EQ(labelText("SaveInfoText").rfind("Name:\n" + std::string(c.save) + "\nCreated:\n" + createdText + "\n", 0), 0u)
            << c.save << ": " << labelText("SaveInfoText");
    }
}

TEST_F(Menu_SaveList, ASaveFromBeforeTheStampListsLoadsAndKeepsItsFileTime) {
    writeSave("old", 42);
    // Taken before the game saves, because the first save has to turn this file time into the
    // stamp checked at the end.
    const auto made = data().creationTime("old.kvts");
    ASSERT_TRUE(made);
    ASSERT_EQ(createdStamp(fileText("old.kvts")), "");
    openMenu();
    ASSERT_TRUE(tap("RefreshSavesButton"));
    engine().advance(0.05);
    EXPECT_EQ(entryNames(), std::vector<std::string>{"old"});
    ASSERT_TRUE(tap("SaveEntry0"));
    EXPECT_EQ(labelText("SaveInfoText").rfind("Name:\nold\nCreated:\n" + mm::deviceDateTime(*made) + "\n", 0), 0u);
    ASSERT_TRUE(tap("LoadButton"));
    bindGame();
    EXPECT_EQ(game->money, 42);
    EXPECT_EQ(infoShown(), "") << "nothing is missing from an old save";
    ASSERT_TRUE(saves->saveAndWait());
    EXPECT_EQ(createdStamp(fileText("old.kvts")), utcTimeStamp(*made));
}

TEST_F(Menu_SaveList, DeletingRemovesTheSaveAndItsScreenshotOnly) {
    writeSave("a");
    writeSave("b");
    writeFile("a.png", "png");
    writeFile("b.png", "png");
    openMenu();
    ASSERT_TRUE(tap("RefreshSavesButton"));
    engine().advance(0.05);
    // With two saves the one called a is either first or second, depending on the folder's order.
    const size_t a = entryNames()[0] == "a" ? 0 : 1;
    ASSERT_TRUE(tap("SaveEntry" + std::to_string(a)));
    ASSERT_TRUE(tap("OpenDeleteSaveConfirmWindowButton"));
    EXPECT_TRUE(fileExists("a.kvts")) << "asked, not yet deleted";
    ASSERT_TRUE(tap("DeleteSaveButton"));
    EXPECT_FALSE(fileExists("a.kvts"));
    EXPECT_FALSE(fileExists("a.png"));
    EXPECT_TRUE(fileExists("b.kvts"));
    EXPECT_TRUE(fileExists("b.png"));
    EXPECT_FALSE(shown("SaveOptionsWindow"));
    EXPECT_EQ(entryNames(), std::vector<std::string>{"b"});
    // The list is rebuilt after deleting, so the entry left over is number 0 even if it was number
    // 1 before.
    EXPECT_EQ(menu->loadButtonWindow->child(0)->name(), "SaveEntry0");

    // The same save once more, its file already gone: no error, nothing else touched.
    menu->deleteSave();
    EXPECT_TRUE(fileExists("b.kvts"));
    EXPECT_EQ(entryNames(), std::vector<std::string>{"b"});
}

TEST_F(Menu_SaveList, DeletingNeverReachesOutsideTheDataFolder) {
    // The victim lies next to the data folder. For a folder t1 it is t1-victim.kvts, and the name
    // "../t1-victim" plus the ending leads exactly there from inside the folder.
    const std::filesystem::path victim = dataDir.parent_path() / (dataDir.filename().string() + "-victim.kvts");
    std::ofstream(victim) << "keep me";
    // Put straight into the parameters, past the cleaning of typed names, so that deleteSave has
    // to refuse the path by itself.
    menuParams().saveName = "../" + dataDir.filename().string() + "-victim";
    openMenu();
    menu->deleteSave();
    EXPECT_TRUE(std::filesystem::exists(victim));
    std::filesystem::remove(victim);
}

// ---- typed names that are no file names ----

class Menu_SaveNames : public MenuWorld {};

// Slashes and the other forbidden signs become dashes first, then leading dots go:
// "../../etc/passwd" turns into "..-..-etc-passwd" and then "-..-etc-passwd". Control characters
// and broken UTF-8 are dropped without a dash. Blanks are cut at the end only, so " spaced " keeps
// its first one.
TEST_F(Menu_SaveNames, CleaningFollowsTheFileSystemsRules) {
    struct Case {
        std::string typed;
        std::string name;
        bool changed;
    };
    // Some literals are split in two because a hex escape takes in every hex digit after it:
    // "\xfe" followed by a b would be read as one longer escape. In the last case é needs two
    // bytes and does not fit, so it goes as a whole and 199 bytes stay.
    const Case cases[] = {
        {"My save", "My save", false},
        {"café №5", "café №5", false},
        {"../../etc/passwd", "-..-etc-passwd", true},
        {"a/b\\c", "a-b-c", true},
        {"<con>:*?\"|", "-con------", true},
        {"..", "", true},
        {".", "", true},
        {"...hidden", "hidden", true},
        {"name. . ", "name", true},
        {" spaced ", " spaced", true},
        {"tab\there", "tabhere", true},
        {"new\nline\r", "newline", true},
        {"\xff\xfe" "broken\xc3", "broken", true},
        {"del\x7f" "ete", "delete", true},
        {std::string(300, 'x'), std::string(kMaxSaveNameBytes, 'x'), true},
        {std::string(199, 'x') + "é", std::string(199, 'x'), true},
    };
    for (const Case& c : cases) {
        const CleanedSaveName cleaned = cleanSaveName(c.typed);
        EXPECT_EQ(cleaned.name, c.name) << c.typed;
        EXPECT_EQ(cleaned.changed, c.changed) << c.typed;
        if (!cleaned.name.empty()) {
            // A cleaned name must also leave room for the save ending and a further suffix such as
            // this one, since the file name as a whole has to pass the folder's check.
            EXPECT_TRUE(eng::DataFolder::isSafeName(saveFileName(cleaned.name) + ".before-load-100"));
        }
    }
}

TEST_F(Menu_SaveNames, AHostileNameIsRewrittenAsTypingEndsAndSavesInsideTheFolder) {
    openNewGamePanel();
    type("NameInputField", "../../outside");
    EXPECT_EQ(labelText("NameInputText"), "-..-outside");
    EXPECT_EQ(labelText("NameMessageText"),
              "A save name can't hold / \\ : * ? \" < > | or control characters, or start or end with a dot. "
              "Changed to: -..-outside");
    ASSERT_TRUE(tap("NewButton"));
    EXPECT_EQ(menuParams().saveName, "-..-outside");
    bindGame();
    ASSERT_TRUE(saves->Save());
    EXPECT_TRUE(fileExists("-..-outside.kvts"));
    // This is where the name as typed would have led: two folders up from the data folder.
    EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path().parent_path() / "outside.kvts"));
}

TEST_F(Menu_SaveNames, ANameThatBecomesEmptyFallsBackToTheDateStamp) {
    openNewGamePanel();
    // Removing the dots leaves nothing, so from here on the field counts as empty, and starting
    // the game names it by the clock.
    type("NameInputField", "..");
    EXPECT_EQ(labelText("NameInputText"), "");
    EXPECT_EQ(labelText("NameMessageText"),
              "That name can't be a file name. The save will be named by the date and time.");
    ASSERT_TRUE(tap("NewButton"));
    EXPECT_TRUE(std::regex_match(menuParams().saveName.value_or(""),
                                 std::regex(R"(\d{4}\.\d\d\.\d\d \d\d\.\d\d\.\d\d)")));
}

TEST_F(Menu_SaveNames, ANameSetWithoutTypingIsCleanedWhenTheGameStarts) {
    openNewGamePanel();
    // Set without ending the edit, so the field still holds "a/b" at the tap and the cleaning has
    // to happen there.
    control<eng::TextField>("NameInputField")->setText("a/b");
    ASSERT_TRUE(tap("NewButton"));
    EXPECT_EQ(menuParams().saveName, "a-b");
}

TEST_F(Menu_SaveNames, AGoodNameClearsTheMessage) {
    openNewGamePanel();
    type("NameInputField", "x/y");
    // Makes sure there was a message to begin with; otherwise finding it empty after the good name
    // would prove nothing.
    ASSERT_NE(labelText("NameMessageText"), "");
    type("NameInputField", "Fine");
    EXPECT_EQ(labelText("NameMessageText"), "");
    EXPECT_EQ(labelText("NameInputText"), "Fine");
}

TEST_F(Menu_SaveNames, TheNameOfASavedGameIsStartedButTheMenuSaysItWillBeSavedOver) {
    writeSave("Taken", 42);
    openNewGamePanel();
    type("NameInputField", "Taken");
    EXPECT_EQ(labelText("NameMessageText"), "A saved game has this name: this game will save over it.");
    type("NameInputField", "Taken 2");
    EXPECT_EQ(labelText("NameMessageText"), "") << "a free name";
    type("NameInputField", "Tak/en");
    EXPECT_EQ(labelText("NameMessageText"),
              "A save name can't hold / \\ : * ? \" < > | or control characters, or start or end with a dot. "
              "Changed to: Tak-en");
    // Now both messages apply and are joined by a blank. The check for an existing save uses the
    // cleaned name: "Tak/en" as typed matches no file, but Tak-en does.
    writeSave("Tak-en");
    type("NameInputField", "Tak/en");
    EXPECT_EQ(labelText("NameMessageText"),
              "A save name can't hold / \\ : * ? \" < > | or control characters, or start or end with a dot. "
              "Changed to: Tak-en A saved game has this name: this game will save over it.");
    type("NameInputField", "Taken");
    ASSERT_TRUE(tap("NewButton"));
    bindGame();
    // The written save holds 42, so any other amount shows that the game began anew. The file
    // keeps the old save until this game is saved, and then holds the new amount.
    EXPECT_NE(game->money, 42) << "a new game, not the saved one";
    ASSERT_TRUE(saves->Save());
    SaveScript saved;
    ASSERT_TRUE(readSaveText(fileText("Taken.kvts"), saved).ok);
    EXPECT_EQ(saved.money, game->money);
}

// ---- the rest of the home screen ----

class Menu_Home : public MenuWorld {};

TEST_F(Menu_Home, TheVersionLineQuitAndLinks) {
    openMenu();
    EXPECT_EQ(labelText("Versiontext"), "v" + app->versionText() + ", Quarvel");
    ASSERT_TRUE(tap("OpenLink0Button"));
    ASSERT_TRUE(tap("OpenLink1Button"));
    // The app records the addresses and the wish to quit, so the test can read both back, in the
    // order of the taps.
    EXPECT_EQ(app->openedUrls, (std::vector<std::string>{"https://beigebox.example/", "https://beigebox.example/privacy"}));
    EXPECT_FALSE(app->quitRequested);
    ASSERT_TRUE(tap("QuitGameButton"));
    EXPECT_TRUE(app->quitRequested);
}

TEST_F(Menu_Home, TheGamesServiceCornerFollowsTheSignIn) {
    // Sets the answer the service will give, not the current state, so the corner stays signed out
    // until engine time passes.
    service().signInResult = true;
    openMenu();
    EXPECT_TRUE(shown("SignedOutObj")) << "until the service answers";
    engine().advance(0.1);
    EXPECT_TRUE(shown("SignedInObj"));
    EXPECT_FALSE(shown("SignedOutObj"));
}

// ---- a player's road, through the headless console ----

class Menu_Console : public MenuWorld {
protected:
    // Runs one console line and returns its answer as JSON. An answer beginning with "error" fails
    // the test but does not stop it, as ASSERT can't be used in a function that returns a value.
    eng::Json run(const std::string& line) {
        const std::string answer = console.execute(line);
        EXPECT_EQ(answer.rfind("error", 0), std::string::npos) << line << ": " << answer;
        return eng::Json::parse(answer, nullptr, false);
    }
    // Works on the same engine as the fixture, so console lines and helpers such as fileExists
    // look at one and the same game.
    Console console{eng::Engine::get()};
};

TEST_F(Menu_Console, NewGameSaveQuitListLoadAndDelete) {
    openMenu();
    run("tap OpenNewGamePanelButton");
    run("type NameInputField Road trip");
    run("choose DifficultyDropdown 0");
    run("tap NewButton");
    EXPECT_EQ(run("scene"), 1);
    run("advance 61");
    ASSERT_TRUE(fileExists("Road trip.kvts")) << "the autosave";
    // Moves on from the autosaved state, so the load further down has to bring back the save made
    // by hand and not the one from the first minute.
    run("tap NextWeekButton");
    run("tap OpenGameMenuPanelButton");
    run("tap SaveButton");
    EXPECT_EQ(run("get InfoText")["label"], "Game saved");
    run("tap CloseInfoPanelButton");
    // Taken after the save and before leaving the game, to be compared with the state once the
    // save is loaded.
    const eng::Json before = run("state");
    run("tap LoadScene0Button");
    run("advance 0.1");
    EXPECT_EQ(run("scene"), 0);

    run("tap RefreshSavesButton");
    run("advance 0.1");
    EXPECT_EQ(run("get SaveNameText")["label"], "Road trip");
    run("tap SaveEntry0");
    EXPECT_EQ(run("get SaveInfoText")["label"].get<std::string>().rfind("Name:\nRoad trip\nCreated:\n", 0), 0u);
    run("tap LoadButton");
    run("advance 0.1");
    EXPECT_EQ(run("scene"), 1);
    const eng::Json after = run("state");
    for (const char* key : {"money", "saveName", "difficulty", "sbm", "year", "month", "week", "billsToPay", "yearTemp",
                            "desk", "shed", "dumpster", "counter", "parcels"})
        EXPECT_EQ(after[key], before[key]) << key;
    EXPECT_EQ(after["hall"].back(), before["hall"].back());

    run("tap OpenGameMenuPanelButton");
    run("tap LoadScene0Button");
    run("advance 0.1");
    run("tap RefreshSavesButton");
    run("advance 0.1");
    run("tap SaveEntry0");
    run("tap OpenDeleteSaveConfirmWindowButton");
    run("tap DeleteSaveButton");
    EXPECT_FALSE(fileExists("Road trip.kvts"));
    // A search that finds nothing answers with an empty array, not an error, so run() lets it
    // through.
    EXPECT_EQ(run("find SaveEntry0"), eng::Json::array());
    EXPECT_EQ(run("get NoSavesText")["active"], true);
}

// ---- a save outlives the app: two runs of the program on one data folder ----

// Runs the game headless with a script and returns its answers, one a line.
std::vector<std::string> runGame(const std::filesystem::path& dataDir, const std::string& script) {
    // The script and the answers lie beside the data folder and not in it, so the game doesn't
    // meet them among its own files.
    const std::filesystem::path in = dataDir.parent_path() / (dataDir.filename().string() + "-script.txt");
    const std::filesystem::path out = dataDir.parent_path() / (dataDir.filename().string() + "-answers.txt");
    std::ofstream(in) << script;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child's standard output (1) goes to the answers file and its standard error (2) is
    // thrown away, so log lines can't mix with the answers.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const std::string data = dataDir.string(), scriptPath = in.string();
    std::vector<std::string> args = {BEIGEBOX_BINARY, "--headless", "--seed", "5", "--data-dir", data, "--script", scriptPath};
    std::vector<char*> argv;
    // argv only points into the strings of args, so args must stay alive and unchanged until the
    // program is spawned. The list has to end with a null pointer.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, BEIGEBOX_BINARY, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    std::vector<std::string> answers;
    // With no child there is nothing to wait for or read. The empty list then fails the caller's
    // check of the number of answers.
    if (spawned != 0) return answers;
    // The wait comes before reading, because the answers are complete only when the program has
    // ended.
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::ifstream answersIn(out);
    for (std::string line; std::getline(answersIn, line);) answers.push_back(line);
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    return answers;
}

class Menu_Program : public MenuWorld {};

TEST_F(Menu_Program, AGameSavedInOneRunIsLoadedInTheNext) {
    const std::vector<std::string> first = runGame(dataDir,
                                                   "tap OpenNewGamePanelButton\n"
                                                   "type NameInputField Across runs\n"
                                                   "tap NewButton\n"
                                                   "advance 61\n"
                                                   "state\n"
                                                   "quit\n");
    // One answer for each of the six script lines. This has to hold before first[4], the answer to
    // "state", is used.
    ASSERT_EQ(first.size(), 6u);
    ASSERT_TRUE(fileExists("Across runs.kvts"));
    const std::vector<std::string> second = runGame(dataDir,
                                                    "tap RefreshSavesButton\n"
                                                    "advance 0.1\n"
                                                    "get SaveNameText\n"
                                                    "tap SaveEntry0\n"
                                                    "tap LoadButton\n"
                                                    "advance 0.1\n"
                                                    "state\n"
                                                    "quit\n");
    // Eight lines again give eight answers: number 2 is the entry's label and number 6 the state
    // after loading.
    ASSERT_EQ(second.size(), 8u);
    EXPECT_EQ(eng::Json::parse(second[2])["label"], "Across runs");
    const eng::Json before = eng::Json::parse(first[4]);
    const eng::Json after = eng::Json::parse(second[6]);
    // Compares values that loading must bring back unchanged. The two runs share nothing but the
    // data folder, so they can only have come from the save file.
    for (const char* key : {"money", "saveName", "difficulty", "year", "month", "week", "desk", "shed", "dumpster"})
        EXPECT_EQ(after[key], before[key]) << key;
}

}  // namespace
}  // namespace bb::savetest
