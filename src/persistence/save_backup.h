#pragma once
// Backing up and restoring the player's saves: one zip archive with every
// save with its picture and progress, the settings, the play time and the achievements'
// progress. The menu (in a browser) and the command line (--backup,
// --restore) share this code.
//
// A restore reads every entry of the archive before it writes anything, each
// through the reader a load uses: an archive that is damaged, or holds an
// entry that is not one of the game's files as the game writes them, is
// refused whole, naming the entry, and the data folder is left as it was.
// Entry names are only ever plain file names the game itself makes, so
// nothing of an archive can land outside the data folder.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bb {

struct Backup {
    std::vector<uint8_t> archive;
    std::vector<std::string> saves;
    // Save files left out because they do not read as saves.
    std::vector<std::string> leftOut;
};

// The archive of the game's data folder as it is now.
Backup makeBackup();

// "beigebox-saves-2027-01-03.zip": the backup's file name, by the local date.
std::string backupFileName(int64_t secondsSince1970);

// When the last backup was made (kept in the data folder), and noting one.
std::optional<int64_t> lastBackupTime();
void noteBackupMade(int64_t secondsSince1970);

// What a restore does with a save whose name the folder already has (with
// other content): keep both, the restored one under a new name, or replace.
enum class ClashRule { KeepBoth, Replace };

struct RestoredSave {
    std::string name;    // the name in the backup
    std::string keptAs;  // the name it was written under
    enum class How { New, Replaced, KeptBoth, AlreadyThere } how = How::New;
};

struct RestorePlan {
    bool ok = false;
    // Why nothing can be restored, naming the entry: "the entry a.kvts is not
    // a save (...)".
    std::string whyNot;
    // The saves whose names the folder already has, with other content.
    std::vector<std::string> clashes;
};

// Reads and checks the whole archive against the folder; writes nothing.
RestorePlan checkBackup(const std::vector<uint8_t>& archive);

struct RestoreResult {
    bool ok = false;
    // The archive was refused before anything was written.
    bool refused = false;
    std::string whyNot;  // as RestorePlan's, or the file that could not be written
    std::vector<RestoredSave> saves;
    bool settings = false, playTime = false, achievements = false;
    // Save files written whose store beyond the folder (the browser's) has
    // not yet said it has them; natively always empty.
    std::vector<std::string> awaitingStore;
};

// Restores the archive into the folder, or nothing at all when it cannot.
// The play time and the achievements take the higher of the folder's and
// the backup's; the settings are the backup's.
RestoreResult restoreBackup(const std::vector<uint8_t>& archive, ClashRule rule);

// Takes what the store has said of the saves it was awaiting; true once it
// has said it of every one (a save it failed makes the restore fail).
bool settleStoredSaves(RestoreResult& result);

// What the player is told of a restore of the backup `archiveName`, one
// sentence a line: "Restored 2 saves: a, b (kept as "b (2)")."
std::vector<std::string> restoreReport(const RestoreResult& result, const std::string& archiveName);

}  // namespace bb
