#pragma once
// The save and load manager of the game scene: writes the current game's save
// file, reads it back when a saved game is opened and puts the stored PCs and
// monitors back into their places, and saves automatically at an interval.
//
// The save file is the menu's save name + ".kvts" in the data folder. What
// never happens to it: a save is written beside the file and renamed over it,
// so a crash leaves the old save or the new one, whole; a file that cannot be
// read as a save is moved aside under another name before anything could
// overwrite it, and the player is told.

#include <array>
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

    // First start-up phase: on a load (menu loadAction 1) reads the save and
    // puts the stored items back.
    void awake() override;
    // Second phase: starts the autosave.
    void start() override;

    // Gathers the game and writes it; false (and the player told) when it
    // could not be written.
    bool Save();
    // Reads the save file over the record. A missing file is logged and
    // leaves the record as it is; an unreadable one is moved aside.
    void Load();
    // Opens a scene by index (0 the main menu); does not save.
    void LoadScene(int index);

private:
    enum class LoadResult { Loaded, Missing, Unreadable };
    LoadResult readSaveFile();
    void keepUnreadableSave(const std::string& saveName, const std::string& why);
    void putBackStoredItems();
    void fitParcelsToCatalogue(std::vector<std::string>& notes);
    void reportSaveFailure(const std::string& why);
    bool fileHoldsTheGame();
    eng::Routine autosave(float interval);

    LoadResult lastLoad_ = LoadResult::Missing;
    // Set when an unreadable save could not be moved aside: writing would destroy it.
    bool savingBlocked_ = false;
    // The player hears of a failing save once, not at every autosave.
    bool toldSaveFailure_ = false;
    // The text this manager last wrote, and under which save name.
    std::string lastSavedText_, lastSavedName_;
};

// A save is written in two steps: the text goes to a file of its own beside
// the save (itself written whole and flushed), which is then renamed over the
// save. Stopped between the two, the old save stays whole and the next save
// replaces the left-over text.
bool stageSave(const eng::DataFolder& folder, const std::string& saveName, const std::string& text);
bool commitSave(const eng::DataFolder& folder, const std::string& saveName);

}  // namespace bb
