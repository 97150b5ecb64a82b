/*
 * Turns what the player types and picks in the main menu into menu parameters for the game scene,
 * and keeps the shown saves, times and messages in step with the data folder and preferences. The
 * picked save is the saveName in those parameters: the details, deletion and loading all work on
 * it, so it must be set before they run. A restore passes through several calls: the file picker's
 * answer is checked and parked in pendingRestore_, the player is asked about name clashes if need
 * be, and the result waits in restoring_ until update() sees it stored. Widget references are
 * tested before use, so a menu lacking some of them still works.
 */
#include "core/mm.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>

#include "achievements/achievement_ids.h"
#include "achievements/achievements_manager.h"
#include "core/load_button.h"
#include "pcmodel/spec_texts.h"
#include "persistence/save_names.h"
#include "persistence/settings.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/json_reading.h"
#include "records/menu_params.h"
#include "records/save_script.h"

namespace bb {

mm* mm::mmm = nullptr;

namespace {

constexpr int kGameScene = 1;
constexpr const char* kTimePlayedKey = "timePlayed";
constexpr const char* kSandboxMarkerFile = "Moxel.qa";
// The same three hours as kSandboxAchievementMinutes, here in seconds: 10800 / 60 = 180. Change
// the two together, or the options and the achievement will unlock at different times.
constexpr float kSandboxUnlockSeconds = 10800;
constexpr float kSandboxAchievementMinutes = 180;
constexpr const char* kNotCountedHere = " (another open game counts it)";
constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2016;
constexpr const char* kSavesKept = "Saves are kept by this browser";
constexpr const char* kSavesMayGo = "This browser may clear your saves: back them up, or add the game to your home screen";
constexpr const char* kBackUpByCommand = "Back up and restore: beigebox --backup, --restore";

int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The line break goes in only once there is text before it, so empty strings at the front leave no
// blank lines.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// A save this large is not parsed whole to tell when it was first saved (a
// 100 MB save took 1.4 GB to parse): the game writes that time last, so the
// end of the file holds it.
constexpr size_t kWholeDetailsBytes = 256 * 1024;

// The time in the `,"created":"..."}` a save's text ends with.
std::optional<int64_t> createdAtTheEnd(const std::string& tail) {
    static const std::string kKey = ",\"created\":\"";
    const size_t end = tail.find_last_not_of(" \t\r\n");
    // Here end is the index of the last character that is not white space, so the two characters
    // compared are the string's closing quote and the object's brace.
    if (end == std::string::npos || end < 1 || tail.compare(end - 1, 2, "\"}") != 0) return std::nullopt;
    const size_t key = tail.rfind(kKey, end);
    if (key == std::string::npos) return std::nullopt;
    const size_t from = key + kKey.size();
    // In a text ending `,"created":"}` the key's own last quote is the one matched as the closing
    // quote, so from equals end. Without this test the length end - 1 - from would wrap round to a
    // huge number.
    if (from > end - 1) return std::nullopt;
    const std::string stamp = tail.substr(from, end - 1 - from);
    // A quote inside means the last key found is not the last member: `,"created":"A","x":"B"}`
    // would give `A","x":"B`. A backslash means an escape, which is not decoded here. Both count
    // as no time.
    if (stamp.find_first_of("\"\\") != std::string::npos) return std::nullopt;
    return timeOfUtcStamp(stamp);
}

// Finds the text field on the label's parent; null if the label, the parent or the field is
// absent, so callers must test the result.
eng::TextField* fieldOf(const eng::Ref<eng::Label>& label) {
    eng::Object* parent = label ? label->gameObject().parent() : nullptr;
    return parent ? parent->getComponent<eng::TextField>() : nullptr;
}

// In seconds; 0 when nothing has been stored yet.
float storedTimePlayed() { return eng::Engine::get().prefs().getFloat(kTimePlayedKey, 0); }

}  // namespace

void mm::awake() {
    mmm = this;
    if (versiontext) versiontext->text = "v" + eng::Engine::get().app().versionText() + ", Quarvel";
}

void mm::start() {
    updateTimePlayed();
    updateBackupText();
}

void mm::onDestroy() {
    // Another menu's awake() may already have put itself in mmm; clearing it regardless would lose
    // that one.
    if (mmm == this) mmm = nullptr;
}

std::string mm::typedName() const { return nameInputText ? nameInputText->text : std::string(); }

// The year is checked before any menu parameter is written, so a refused year leaves the
// parameters as they were and the menu open. A blank year is accepted in the sandbox and keeps the
// startingYear already in the parameters.
void mm::New() {
    const bool sandbox = sbmToggle && sbmToggle->isOn();
    const std::string yearText = smbYearInputText ? smbYearInputText->text : std::string();
    std::optional<int> year;
    if (sandbox && !yearText.empty()) {
        year = parseYear(yearText);
        if (!year) return showNewGameMessage("The starting year must be a whole number, like 1995.");
    }
    MenuParams& p = menuParams();
    const CleanedSaveName cleaned = cleanSaveName(typedName());
    p.saveName = cleaned.name.empty() ? dateStampNameNow() : cleaned.name;
    // The dropdown counts from 0 and difficulty from 1. With no dropdown the index is taken as 1,
    // which gives difficulty 2.
    p.difficulty = (difficultyDropdown ? difficultyDropdown->value() : 1) + 1;
    p.loadAction = 0;
    if (sandbox) {
        p.sbm = kSandboxMark;
        // Clamped here as well as in updateStartingYearText(), so the range holds whatever the
        // field still shows: 1985 becomes 1990 and 2030 becomes 2016.
        if (year) p.startingYear = std::clamp(*year, kFirstYear, kLastYear);
        p.im = imToggle && imToggle->isOn();
    } else {
        p.sbm = 0;
        p.im = false;
        p.startingYear = ordinaryStartingYear(p.difficulty, p.startingYear);
    }
    // Comes last, since the game scene takes its choices from the parameters filled in above.
    eng::Engine::get().loadScene(kGameScene);
}

int mm::ordinaryStartingYear(int difficulty, int current) {
    int first = 0;
    switch (difficulty) {
        case 1: first = 2000; break;
        case 2: first = 1999; break;
        case 3: first = 1998; break;
        default: return current;
    }
    // The upper bound is not itself drawn: difficulty 1 gives 2000 or 2001, difficulty 3 gives
    // 1998 or 1999.
    return eng::Engine::get().random().intRange(first, first + 2);
}

std::optional<int> mm::parseYear(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // If end has not moved there were no digits, as in an empty text or "abc".
    if (end == begin || errno == ERANGE) return std::nullopt;
    // strtoll allows leading spaces; trailing ones are allowed here too, nothing else.
    for (const char* c = end; *c; ++c)
        if (*c != ' ' && *c != '\t') return std::nullopt;
    // long long holds more than int: 3000000000 parses without ERANGE and has to be refused here,
    // before the cast.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return int(value);
}

// Sets only the action; the name of the save to load must already be in the parameters. New() sets
// the action back to 0.
void mm::Load() {
    menuParams().loadAction = 1;
    eng::Engine::get().loadScene(kGameScene);
}

void mm::QuitGame() { eng::Engine::get().app().quit(); }

void mm::deleteSave() {
    const eng::DataFolder& folder = eng::Engine::get().data();
    if (const auto& name = menuParams().saveName) {
        // A save that stays must not look deleted: the player is told, and its details stay open.
        if (!folder.remove(saveFileName(*name))) {
            eng::debugLog("Couldn't delete " + saveFileName(*name));
            if (saveInfoText)
                saveInfoText->text = "This save could not be deleted: the file " + saveFileName(*name) +
                                     " could not be removed.";
            refreshSaves();
            return;
        }
        // The screenshot and progress files go only after the save itself has gone, so a failed
        // deletion above leaves the save with both of them.
        if (folder.exists(screenshotFileName(*name))) folder.remove(screenshotFileName(*name));
        if (folder.exists(progressFileName(*name))) folder.remove(progressFileName(*name));
    }
    // Reached with no save picked too: the details close and the list is rebuilt, with nothing
    // removed.
    eng::setShown(saveOptionsWindow, false);
    refreshSaves();
}

void mm::refreshSaves() {
    // Empties the list from its last child. The loop ends only because destroying an entry lowers
    // childCount() at once; a deferred destroy would make it run for ever.
    if (eng::Object* list = loadButtonWindow.get())
        while (list->childCount() > 0) eng::destroy(list->child(list->childCount() - 1));
    fileNames.clear();
    if (!loadButton || !loadButtonWindow) return;
    const eng::DataFolder& folder = eng::Engine::get().data();
    for (const std::string& file : folder.list(kSavePattern)) {
        // A name made outside the game that the folder would not open again
        // (a control character in it) could be neither loaded nor deleted.
        if (!eng::DataFolder::isSafeName(file)) {
            eng::debugLog("Not listing the save file " + file + ": its name is not one the game can open");
            continue;
        }
        // Taken from fileNames, not from a count of the files seen, so that skipped files leave no
        // gap and fileNames[saveID] is the entry's own file.
        const int i = int(fileNames.size());
        fileNames.push_back(file);
        eng::Object* entry = eng::instantiate(*loadButton, loadButtonWindow.get(), {});
        entry->setName("SaveEntry" + std::to_string(i));
        auto* button = entry->getComponent<LoadButton>();
        if (!button) continue;
        button->saveID = i;
        button->saveName = saveNameOfFile(file);
        // Named at once: a tap may come before the entry's first frame starts it.
        if (button->saveNameText) button->saveNameText->text = button->saveName;
    }
}

// One of three things is enough to show the sandbox options: the marker file in the data folder,
// the unlocked achievement, or three hours of stored play time.
void mm::checkForDebug() {
    const bool marker = eng::Engine::get().data().exists(kSandboxMarkerFile);
    const bool achieved =
        achievementsManager && achievementsManager->IsAchievementUnlocked(AchievementIds::achievement_sandbox);
    eng::setShown(smbStuff, marker || achieved || storedTimePlayed() >= kSandboxUnlockSeconds);
}

// Pulls a year outside 1990 to 2016 to the nearer end and writes it back into the field. Blank or
// unreadable text is left alone, so the player can go on typing; New() is what refuses it.
void mm::updateStartingYearText() {
    const std::string text = smbYearInputText ? smbYearInputText->text : std::string();
    if (text.empty()) return;
    const std::optional<int> year = parseYear(text);
    if (!year) return;
    if (*year < kFirstYear) setYearField(std::to_string(kFirstYear));
    else if (*year > kLastYear) setYearField(std::to_string(kLastYear));
}

// Goes through the field when there is one, and writes to the bare label only when its parent
// carries none.
void mm::setYearField(const std::string& text) {
    if (eng::TextField* field = fieldOf(smbYearInputText)) field->setText(text);
    else if (smbYearInputText) smbYearInputText->text = text;
}

void mm::checkSaveName() {
    // Everything below works on the cleaned name, the one New() will use, so the warning about an
    // existing save concerns the file that would really be written.
    const CleanedSaveName cleaned = cleanSaveName(typedName());
    if (cleaned.changed)
        if (eng::TextField* field = fieldOf(nameInputText)) field->setText(cleaned.name);
    std::string message = cleaned.changed ? changedSaveNameMessage(cleaned) : std::string();
    // A new game of a saved game's name saves over it; the player may not know.
    if (!cleaned.name.empty() && eng::Engine::get().data().exists(saveFileName(cleaned.name)))
        message += (message.empty() ? "" : " ") + std::string("A saved game has this name: this game will save over it.");
    // Written even when empty, which clears the message left by an earlier name.
    if (nameMessageText) nameMessageText->text = message;
}

void mm::backUpSaves() {
    eng::AppServices& app = eng::Engine::get().app();
    // Read once, so the time in the file's name and the time noted for the last backup are the
    // same.
    const int64_t now = secondsNow();
    Backup backup = makeBackup();
    // Leaves before anything is offered or noted, so a failed backup does not change the "Last
    // backup" line.
    if (backup.archive.empty()) return showBackupMessage("The backup could not be made.");
    const std::string name = backupFileName(now);
    app.offerFile(name, backup.archive);
    // Must come before updateBackupText(), which reads the noted time back.
    noteBackupMade(now);
    updateBackupText();
    const size_t n = backup.saves.size();
    std::string text = "Backed up " + std::to_string(n) + (n == 1 ? " save" : " saves") + " into " + name + ".";
    for (const std::string& file : backup.leftOut) text += "\nLeft out " + file + ": it does not read as a save.";
    showBackupMessage(text);
}

void mm::restoreSaves() {
    // The answer can come after this menu has closed, so the callback captures no this and goes
    // through mmm, which is null once no menu is open.
    eng::Engine::get().app().pickFile([](const std::string& name, std::vector<uint8_t> bytes) {
        if (mmm) mmm->restorePicked(name, std::move(bytes));
    });
}

void mm::restorePicked(const std::string& fileName, std::vector<uint8_t> archive) {
    // Checked before the pending members are touched: a bad file changes neither the saves nor a
    // backup still waiting for its answer.
    const RestorePlan plan = checkBackup(archive);
    if (!plan.ok)
        return showBackupMessage("The backup " + fileName + " could not be restored: " + plan.whyNot +
                                 ". Nothing was changed.");
    pendingRestore_ = std::move(archive);
    pendingRestoreName_ = fileName;
    // Without clashes there is nothing to ask. Without a window to ask in, keeping both is the
    // choice that overwrites no save.
    if (plan.clashes.empty() || !restoreQuestionWindow) return restorePending(ClashRule::KeepBoth);
    std::string names;
    // The first name gets an opening quote, later ones a comma before it: two clashes read "A",
    // "B".
    for (const std::string& name : plan.clashes) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    const size_t n = plan.clashes.size();
    if (restoreQuestionText)
        restoreQuestionText->text = (n == 1 ? "A save here has the name " : "Saves here have the names ") + names +
                                    ". Keep both, the restored " + (n == 1 ? "one" : "ones") +
                                    " under a new name, or replace " + (n == 1 ? "it?" : "them?");
    setShown(restoreQuestionWindow, true);
}

void mm::restoreKeepingBoth() { restorePending(ClashRule::KeepBoth); }
void mm::restoreReplacing() { restorePending(ClashRule::Replace); }

void mm::restorePending(ClashRule rule) {
    setShown(restoreQuestionWindow, false);
    // The archive is emptied once used, so a second answer to the same question restores nothing
    // twice.
    if (pendingRestore_.empty()) return;
    restoring_ = restoreBackup(pendingRestore_, rule);
    // Swapping with a temporary gives the archive's memory back at once; clear() would keep its
    // capacity.
    std::vector<uint8_t>().swap(pendingRestore_);
    // What came back shows at once: the volume, the play time, the list.
    if (_settings && restoring_->settings) _settings->loadFromFile();
    updateTimePlayed();
    refreshSaves();
    // If some saves still wait for storage, restoring_ stays set and update() tells the result
    // later.
    if (restoring_->awaitingStore.empty()) tellRestored();
}

// Once the browser's storage has every restored save (natively at once).
void mm::tellRestored() {
    // Needs restoring_ to hold a result. The report is built before the reset, and the reset is
    // what stops update() from asking again.
    showBackupMessage(joinedLines(restoreReport(*restoring_, pendingRestoreName_)));
    restoring_.reset();
}

void mm::showBackupMessage(const std::string& text) {
    if (backupMessageText) backupMessageText->text = text;
    setShown(backupMessageWindow, true);
}

void mm::updateBackupText() {
    eng::AppServices& app = eng::Engine::get().app();
    const std::optional<int64_t> last = lastBackupTime();
    std::string text = "Last backup: " + (last ? deviceDateTime(std::time_t(*last)) : std::string("never"));
    // Remembered as shown, so that update() rewrites the text only when the answer changes. It has
    // three states: kept, may be cleared, and no answer, for which the command-line hint appears
    // if files cannot be exchanged either.
    shownSavesKept_ = app.savesKept();
    if (shownSavesKept_) text += std::string("\n") + (*shownSavesKept_ ? kSavesKept : kSavesMayGo);
    else if (!app.canExchangeFiles()) text += std::string("\n") + kBackUpByCommand;
    if (backupText) backupText->text = text;
}

void mm::update(float) {
    // Compares the optionals themselves, so going from no answer to false counts as a change too.
    if (eng::Engine::get().app().savesKept() != shownSavesKept_) updateBackupText();
    if (restoring_ && settleStoredSaves(*restoring_)) tellRestored();
}

void mm::showNewGameMessage(const std::string& text) {
    if (newGameMessageText) newGameMessageText->text = text;
}

void mm::openLink(const std::string& link) { eng::Engine::get().app().openUrl(link); }

void mm::playSound(int soundID) {
    if (soundClips.empty()) soundClips = eng::synthesizeClips();
    // Tested after the clips are made, since the valid range of soundID depends on how many there
    // are.
    if (!audioSource || soundID < 0 || soundID >= int(soundClips.size())) return;
    audioSource->volume = _settings ? _settings->settingsSave.masterVolume : 1.0f;
    if (soundID == 0) audioSource->pitch = eng::Engine::get().looksRandom().floatRange(0.9f, 1.1f);
    audioSource->playOneShot(soundClips[size_t(soundID)]);
}

std::string mm::timePlayedLabelText(float seconds) {
    const float minutes = seconds / 60;
    // At exactly one hour the hours read best: "1.0h".
    if (minutes >= 60) return "Time played: " + fixedText(seconds / 3600, 1) + "h";
    return "Time played: " + fixedText(minutes, 0) + "min";
}

void mm::updateTimePlayed() {
    const float seconds = storedTimePlayed();
    const float minutes = seconds / 60;
    // The game that holds the preferences counts the time: this one's is not kept.
    const eng::Preferences& prefs = eng::Engine::get().prefs();
    const bool counted = prefs.stored();
    // The time counts from 0 again: the player should know why, and where the old count is.
    const std::string kept =
        prefs.keptAs().empty() ? "" : " (the old count could not be read and was kept as " + prefs.keptAs() + ")";
    if (timePlayedText) timePlayedText->text = timePlayedLabelText(seconds) + (counted ? "" : kNotCountedHere) + kept;
    // The label is already written by now; only the leaderboard and the achievement need a
    // signed-in player.
    if (!achievementsManager || !eng::Engine::get().games().isSignedIn()) return;
    // The leaderboard gets minutes, while the preference holds seconds.
    achievementsManager->UpdateLeaderboard(AchievementIds::leaderboard_time_played, minutes);
    if (minutes >= kSandboxAchievementMinutes) achievementsManager->GetAchievement(AchievementIds::achievement_sandbox, 100);
}

std::optional<int64_t> mm::firstSaveTime(const eng::DataFolder& folder, const std::string& file) {
    // Showing a save's details is not opening it: its "Last open" time stays.
    const std::optional<std::string> tail = folder.peekTail(file, kWholeDetailsBytes);
    if (!tail) return std::nullopt;
    // A full 262144 bytes means the file may go on before them, so the tail may start in the
    // middle of the JSON and only its end can be trusted to parse. Anything shorter is the whole
    // file.
    if (tail->size() == kWholeDetailsBytes) return createdAtTheEnd(*tail);
    const eng::Json doc = eng::readJson(*tail).document;
    // Each test guards the next: a member is looked up only in an object, and read as text only if
    // it is a string.
    if (!doc.is_object() || !doc.contains("created") || !doc.at("created").is_string()) return std::nullopt;
    return timeOfUtcStamp(doc.at("created").get<std::string>());
}

void mm::updateSaveInfo() {
    const eng::DataFolder& folder = eng::Engine::get().data();
    const std::string name = menuParams().saveName.value_or("");
    const std::string file = saveFileName(name);
    std::optional<int64_t> created = folder.creationTime(file);
    std::optional<int64_t> opened = folder.lastAccessTime(file);
    // The file system's two times can contradict each other; the earlier is shown as the creation.
    // This has to precede the save's own time below, or that time could be swapped into "Last
    // open".
    if (created && opened && *created > *opened) std::swap(created, opened);
    // Each save replaces the file: when the game was first saved only the save itself knows.
    if (std::optional<int64_t> firstSaved = firstSaveTime(folder, file)) created = firstSaved;
    auto timeText = [](const std::optional<int64_t>& t) { return t ? deviceDateTime(std::time_t(*t)) : std::string("-"); };
    const std::vector<std::string> kept = keptCopies(folder, name);
    std::string keptText;
    for (const std::string& copy : kept) keptText += (keptText.empty() ? "\nKept aside:\n" : ", ") + copy;
    if (saveInfoText)
        saveInfoText->text = "Name:\n" + saveNameOfFile(file) + "\nCreated:\n" + timeText(created) + "\nLast open:\n" +
                             timeText(opened) + keptText;
    eng::setShown(deleteKeptCopiesButton, !kept.empty());
}

std::vector<std::string> mm::keptCopies(const eng::DataFolder& folder, const std::string& saveName) {
    std::vector<std::string> kept;
    // The pattern only narrows the listing; isKeptCopyOf() decides, since other files may also
    // start with the save's file name and a dot.
    for (std::string& file : folder.list(saveFileName(saveName) + ".*"))
        if (isKeptCopyOf(file, saveName)) kept.push_back(std::move(file));
    std::sort(kept.begin(), kept.end());
    return kept;
}

void mm::deleteKeptCopies() {
    const eng::DataFolder& folder = eng::Engine::get().data();
    const std::string name = menuParams().saveName.value_or("");
    std::vector<std::string> left;
    // keptCopies() returns a finished list, so removing files inside the loop does not disturb the
    // listing.
    for (const std::string& copy : keptCopies(folder, name))
        if (!folder.remove(copy)) left.push_back(copy);
    // Rewrites the whole details text, so the note about a failure can only be added after it.
    // That note names just the first copy left.
    updateSaveInfo();
    if (!left.empty() && saveInfoText) saveInfoText->text += "\nCould not be deleted: " + left.front();
}

std::string mm::deviceDateTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    std::ostringstream out;
    // The player's own locale, without changing the process's.
    try {
        // The empty name asks for the locale set in the environment. The constructor throws
        // std::runtime_error if that locale is not installed, and the classic one then gives a
        // plain date.
        out.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        out.imbue(std::locale::classic());
    }
    out << std::put_time(&local, "%x %X");
    return out.str();
}

}  // namespace bb
