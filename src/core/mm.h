#pragma once
// The main menu's controller: the version and play-time lines, the new-game
// screen (name, difficulty, the hidden sandbox options), the list of saves
// with their screenshots and details, deleting a save, and opening the game
// scene for a new game or a picked save. Its choices go to the game scene
// through the menu parameters (records/menu_params.h).

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "persistence/save_backup.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace eng {
class DataFolder;
}

namespace bb {

class settings;
class AchievementsManager;

class mm : public eng::Cloneable<mm> {
public:
    // The controller of the menu scene that is open; null at program start
    // and once that scene has closed.
    static mm* mmm;

    // Index of the last picked entry of the save list; no rule reads it.
    int selectedSaveID = 0;
    eng::Ref<eng::Label> versiontext;
    eng::Ref<eng::Label> timePlayedText;
    // The label of the name field (its parent carries the field).
    eng::Ref<eng::Label> nameInputText;
    // Option index 0, 1, 2 is difficulty 1, 2, 3.
    eng::Ref<eng::Dropdown> difficultyDropdown;
    // The template of a save-list entry; it outlives the scene.
    const eng::Object* loadButton = nullptr;
    eng::ObjectRef loadButtonWindow;
    eng::ObjectRef saveOptionsWindow;
    eng::Ref<eng::Label> saveInfoText;
    // Shown in a save's details while copies of it are kept aside.
    eng::ObjectRef deleteKeptCopiesButton;
    // File names (with ".kvts") of the last listing.
    std::vector<std::string> fileNames;
    eng::Ref<eng::Toggle> sbmToggle;
    eng::Ref<eng::Toggle> imToggle;
    // The label of the sandbox's starting-year field (its parent carries the field).
    eng::Ref<eng::Label> smbYearInputText;
    eng::ObjectRef smbStuff;
    // Made at the first sound: the menu's first picture does not wait for them.
    std::vector<eng::ClipPtr> soundClips;
    eng::Ref<settings> _settings;
    eng::Ref<eng::AudioSource> audioSource;
    // The menu's gateway to the games service, on the same object.
    eng::Ref<AchievementsManager> achievementsManager;
    // Tells the player what became of a typed save name, or why no game started.
    eng::Ref<eng::Label> nameMessageText;
    eng::Ref<eng::Label> newGameMessageText;
    // When the saves were last backed up and, in a browser, whether it keeps them.
    eng::Ref<eng::Label> backupText;
    // Asks what to do with restored saves whose names are taken.
    eng::ObjectRef restoreQuestionWindow;
    eng::Ref<eng::Label> restoreQuestionText;
    // Tells what a backup or a restore did.
    eng::ObjectRef backupMessageWindow;
    eng::Ref<eng::Label> backupMessageText;

    // First start-up phase: becomes mmm and writes the version line.
    void awake() override;
    // Second phase: the play-time line.
    void start() override;
    void onDestroy() override;

    void New();
    void Load();
    void QuitGame();
    void deleteSave();
    void refreshSaves();
    void checkForDebug();
    void updateStartingYearText();
    void openLink(const std::string& link);
    void playSound(int soundID);
    void updateTimePlayed();
    // The picked save's name, times and the copies kept aside of it.
    void updateSaveInfo();
    // Deletes the picked save's kept-aside copies.
    void deleteKeptCopies();
    // The copies kept aside of a save ("NAME.kvts.unreadable", ...), by name.
    static std::vector<std::string> keptCopies(const eng::DataFolder& folder, const std::string& saveName);
    // Bound to the end of typing in the name field: rewrites a name that
    // cannot be a file name and says so.
    void checkSaveName();
    // Hands the player one archive of every save (a download in a browser).
    void backUpSaves();
    // Asks the player for a backup and restores it; a save whose name is
    // taken is restored only once the player has said how.
    void restoreSaves();
    void restorePicked(const std::string& fileName, std::vector<uint8_t> archive);
    // The player's answer to the restore's question.
    void restoreKeepingBoth();
    void restoreReplacing();
    void updateBackupText();
    // The browser may tell later whether it keeps the saves.
    void update(float dt) override;

    // "Time played: 30min", "Time played: 1.5h".
    static std::string timePlayedLabelText(float seconds);
    // The starting year of an ordinary game: one of two years by difficulty,
    // drawn; any other difficulty keeps `current`.
    static int ordinaryStartingYear(int difficulty, int current);
    // A whole number within the 32-bit range, with optional sign and spaces
    // around it, as the year fields take it.
    static std::optional<int> parseYear(const std::string& text);
    // "03/05/24 14:07:09" in the device's short date and long time.
    static std::string deviceDateTime(std::time_t t);
    // When the game of a save file was first saved, as the save keeps it;
    // nothing for a save from before it did.
    static std::optional<int64_t> firstSaveTime(const eng::DataFolder& folder, const std::string& file);

private:
    void restorePending(ClashRule rule);
    void tellRestored();
    void showBackupMessage(const std::string& text);
    std::string typedName() const;
    void setYearField(const std::string& text);
    void showNewGameMessage(const std::string& text);

    // A picked backup waiting for the player's answer, and its file's name.
    std::vector<uint8_t> pendingRestore_;
    std::string pendingRestoreName_;
    // A restore told once the browser's storage has its saves.
    std::optional<RestoreResult> restoring_;
    std::optional<bool> shownSavesKept_;
};

}  // namespace bb
