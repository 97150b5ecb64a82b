#pragma once
// The save and load manager of the game scene: writes the current game's save
// file, reads it back when a saved game is opened and puts the stored PCs and
// monitors back into their places, and saves automatically at an interval.
//
// The save file is the menu's save name + ".kvts" in the data folder. What
// never happens to it: a save is written beside the file (in a temporary file
// of this game's own) and renamed over it, so a crash leaves the old save or
// the new one, whole; while one game holds a save, another game on the same
// folder refuses to save over it and says so;
// a file that cannot be read as a save (or has no date) is moved aside under
// another name before anything could overwrite it, and the player is told; a
// save whose items could not all be put back is kept as it was under another
// name before the game's first write over it, and the player is told that too.
//
// Saving holds up the frame only for gathering the game into its text: the
// data folder's writer thread puts it on the disk. A write that failed is
// told at the next frame or the next save, whichever comes first. Every press
// of the save control that fails says why; autosaves that fail say so once
// and keep the save warning shown until a save succeeds again.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "records/save_script.h"

namespace bb {

class PcManager;

class SaveLoadMan : public eng::Cloneable<SaveLoadMan> {
public:
    // The scene's one save record, the same one as gm.saveScript.
    std::shared_ptr<SaveScript> saveScript;
    eng::Ref<PcManager> pcManager;
    // Where stored items go back, per place of the save: 0 the desk positions
    // (in the order of PcManager.pcPivot), 1 the shed's slots, 2 the
    // dumpster's, 3 the shop counter's, 4 the player's entry slot of the
    // benchmark hall. Record i of a place goes to its object i, so the items
    // come back packed into the first slots. These are the very places the
    // save gathers from.
    std::array<std::vector<eng::ObjectRef>, 5> spawnLocations;
    // Seconds between automatic saves; a change takes effect from the next wait.
    float autosaveInterval = 60;
    // Shown while the game is not saved because saves fail.
    eng::ObjectRef saveWarning;
    // Called with the save's name whenever a save has gone to the disk (or
    // the file already held it), so that what keeps a file beside the save
    // writes it at the same moments.
    std::vector<std::function<void(const std::string& saveName)>> onSaved;

    // First start-up phase: on a load (menu loadAction 1) reads the save and
    // puts the stored items back.
    void awake() override;
    // Second phase: starts the autosave.
    void start() override;

    // Gathers the game and hands its text to the data folder's writer; false
    // (and the player told) when it cannot be written at all.
    bool Save();
    // Saves and waits until the save is on the disk; false (and the player
    // told) when it could not be written. The player is told "Game saved"
    // once the save is stored: at once natively, in a browser when its
    // storage has taken the file.
    bool saveAndWait();
    // The tab goes to the background or away: saves as the autosave does.
    void saveBeforeLeaving();
    // Whether the game holds anything its save file does not.
    bool hasUnsavedProgress();
    // The manager of the game scene that is open; null in the menu.
    static SaveLoadMan* ofOpenGame();
    // Tells of a finished write that failed.
    void update(float dt) override;
    // A write still under way when the scene closes is waited for and, should it fail, logged.
    void onDestroy() override;
    // Reads the save file over the record. A missing file is logged and
    // leaves the record as it is; an unreadable one is moved aside.
    void Load();
    // Opens a scene by index (0 the main menu); does not save.
    void LoadScene(int index);
    // Whether the last save failed (the save warning is shown).
    bool savesFailing() const { return !lastFailure_.empty(); }

private:
    enum class LoadResult { Loaded, Missing, Unreadable };
    LoadResult readSaveFile();
    void keepUnreadableSave(const std::string& saveName, const std::string& why);
    void putBackStoredItems();
    void fitParcelsToCatalogue(std::vector<std::string>& notes);
    void keepSaveAsItWas();
    // Reports the outcome of the save's write, if it has finished since the
    // last look; false when it failed.
    bool takeWriteOutcome();
    // Who asked for a save: the player hears of every one of theirs that fails.
    enum class Asker { Player, Autosave };
    void blockSaving(const std::string& why);
    void reportSaveFailure(const std::string& why, Asker asker);
    void reportSaveSuccess();
    void tellWhyNotSaved();
    // An autosave leaves a file that already holds the game alone; the save
    // control always writes.
    enum class WhenHeld { WriteAnyway, LeaveTheFile };
    bool save(WhenHeld whenHeld, Asker asker);
    void tellSaved(const std::string& name) const;
    bool fileHolds(const std::string& name, const std::string& text) const;
    eng::Routine autosave(float interval);

    // Takes this game's hold on its save file, should it not have it yet;
    // true when another game holds it. A hold that cannot be had for another
    // reason (a read-only folder) leaves the save's write to tell what fails.
    bool heldByAnotherGame();

    LoadResult lastLoad_ = LoadResult::Missing;
    // While held, no game in another process saves over this one's file.
    std::shared_ptr<eng::FileHold> hold_;
    // Why no save may be written (a save that could not be kept aside, which
    // writing would destroy); empty while saving is allowed.
    std::string blockedBecause_;
    // Why the last save failed; empty after one succeeded.
    std::string lastFailure_;
    // The autosave tells of a failing save once, not at every autosave.
    bool toldSaveFailure_ = false;
    // The text this manager last wrote, and under which save name.
    std::string lastSavedText_, lastSavedName_;
    // A save was handed to the data folder's writer and its outcome not yet taken.
    bool awaitingWrite_ = false;
    Asker awaitedAsker_ = Asker::Autosave;
    // The player pressed Save and hears when it is stored.
    bool sayWhenSaved_ = false;
    // The text of the save as loaded, until it is known whether all of it came back.
    std::string loadedText_;
    // Items, parts and parcels of the loaded save that could not come back.
    bool leftOutOnLoad_ = false;
};

}  // namespace bb
