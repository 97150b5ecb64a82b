#pragma once
// A save's name is the name of its files in the data folder: name + ".kvts"
// for the game, name + ".png" for its screenshot, name + ".progress.json" for
// the player's progress beside it. A name the player types is
// made fit for that here, so that it can never reach outside the folder or be
// refused by the file system.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace bb {

inline constexpr const char* kSaveExtension = ".kvts";
inline constexpr const char* kScreenshotExtension = ".png";
// The player's progress beside the game, kept with the save and gone with it.
inline constexpr const char* kProgressExtension = ".progress.json";
inline constexpr const char* kSavePattern = "*.kvts";
// Leaves room for the longest name made from a save's name (the kept copy of
// an unreadable save) within the 255 bytes of a file name.
inline constexpr size_t kMaxSaveNameBytes = 200;

struct CleanedSaveName {
    std::string name;      // empty when nothing usable was left
    bool changed = false;  // the typed text had to be altered
};

// Drops control characters and broken UTF-8, replaces the characters file
// systems refuse (/ \ : * ? " < > |) with '-', removes leading dots (no
// hidden files, no "." or "..") and trailing dots and spaces, and cuts the
// name to kMaxSaveNameBytes at a character boundary.
CleanedSaveName cleanSaveName(const std::string& typed);

// "2024.03.05 14.07.09": the name of a game started with no name.
std::string dateStampName(const std::tm& local);
std::string dateStampNameNow();

// A moment as seconds since 1970 in UTC, written "2024-03-05T14:07:09Z", and
// read back; nothing for a text of another form.
std::string utcTimeStamp(int64_t secondsSince1970);
std::optional<int64_t> timeOfUtcStamp(const std::string& stamp);

std::string saveFileName(const std::string& saveName);
std::string screenshotFileName(const std::string& saveName);
std::string progressFileName(const std::string& saveName);
// The save's name from its file name: the name without its last five characters.
std::string saveNameOfFile(const std::string& fileName);

// The copies a load keeps of a save beside it: "NAME.kvts.unreadable" (a
// save it could not read) and "NAME.kvts.before-load" (a save whose items it
// could not all bring back), each also numbered "-2" and on.
inline constexpr const char* kUnreadableSuffix = ".unreadable";
inline constexpr const char* kBeforeLoadSuffix = ".before-load";
// Whether `fileName` is such a copy of the save named `saveName`.
bool isKeptCopyOf(const std::string& fileName, const std::string& saveName);
// The first of the copy's names that `taken` lacks.
std::string freeKeptCopyName(const std::string& saveName, const char* suffix, const std::vector<std::string>& taken);

// What the menu tells the player about a name it had to change.
std::string changedSaveNameMessage(const CleanedSaveName& cleaned);

}  // namespace bb
