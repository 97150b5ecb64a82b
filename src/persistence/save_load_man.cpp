#include "persistence/save_load_man.h"

#include <algorithm>
#include <utility>

#include "core/gm.h"
#include "core/mm.h"
#include "pcmodel/pc_manager.h"
#include "persistence/save_file.h"
#include "persistence/save_names.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "records/menu_params.h"

namespace bb {

namespace {

constexpr size_t kDeskPlace = 0;
constexpr size_t kBenchmarkPlace = 4;
// A scene that set the interval to nothing would otherwise save in a loop
// within one frame.
constexpr float kShortestAutosaveInterval = 1;

std::string currentSaveName() { return menuParams().saveName.value_or(""); }

// Without a game manager in the scene the message is dropped, so callers log the reason
// separately.
void tell(const std::string& text) {
    if (gm::m) gm::m->showInfo(text);
}

std::string notWritten(const std::string& file) { return "the file " + file + " could not be written"; }

void logSaveFailure(const std::string& why) { eng::debugLog("Couldn't save the game: " + why); }

constexpr const char* kLeftOutMessage = "Some items of this save could not be restored and were left out.";

constexpr const char* kSaveMissing = "This save could not be found, so a new game was started.";

// A save that cannot be loaded must not hand the new game the menu's leftover
// choices (a sandbox with unlimited money, say, or its starting year of 1990):
// the game under its name starts from a fresh record, a normal game of
// difficulty 2, in a year that a new game of that difficulty starts in.
void startFreshGame() {
    MenuParams fresh;
    fresh.loadAction = 0;
    fresh.saveName = menuParams().saveName;
    fresh.startingYear = mm::ordinaryStartingYear(fresh.difficulty, fresh.startingYear);
    menuParams() = fresh;
}

bool isItemType(int type) { return type == 0 || type == 1; }

// "a.kvts.unreadable", or "a.kvts.unreadable-2" and on past the copies kept
// before, however many there are.
std::string freeKeptName(const eng::DataFolder& folder, const std::string& saveName, const char* suffix) {
    return freeKeptCopyName(saveName, suffix, folder.list(saveFileName(saveName) + suffix + "*"));
}

}  // namespace

void SaveLoadMan::awake() {
    heldByAnotherGame();
    if (menuParams().loadAction != 1) return;
    Load();
    if (lastLoad_ == LoadResult::Loaded) putBackStoredItems();
    if (leftOutOnLoad_) keepSaveAsItWas();
    std::string().swap(loadedText_);
}

void SaveLoadMan::start() { eng::Engine::get().scene()->startRoutine(autosave(autosaveInterval)); }

void SaveLoadMan::Load() { lastLoad_ = readSaveFile(); }

SaveLoadMan::LoadResult SaveLoadMan::readSaveFile() {
    const eng::DataFolder& folder = eng::Engine::get().data();
    const std::string name = currentSaveName();
    const std::string file = saveFileName(name);
    std::optional<std::string> text = folder.readText(file);
    if (!text && !folder.exists(file)) {
        // Going on from the fresh record would start in year 0, month 0: the
        // game starts anew under this name instead.
        eng::debugLog("Couldn't load data");
        startFreshGame();
        tell(kSaveMissing);
        return LoadResult::Missing;
    }
    if (!text) {
        keepUnreadableSave(name, "the file could not be read");
        return LoadResult::Unreadable;
    }
    // A save without its date would start in year 0, month 0 and never come right.
    SaveReadResult read = readSaveText(*text, *saveScript, DateRule::Required);
    if (!read.ok) {
        keepUnreadableSave(name, read.error);
        return LoadResult::Unreadable;
    }
    // A save from before the game kept its first save's time: the file's own
    // time is the best there is, and from now on it stays.
    if (saveScript->created.empty())
        if (std::optional<int64_t> made = folder.creationTime(file)) saveScript->created = utcTimeStamp(*made);
    leftOutOnLoad_ = read.leftOutParcels > 0 || read.leftOutDrives > 0;
    std::vector<std::string> notes = std::move(read.notes);
    if (gm::database) fitParcelsToCatalogue(notes);
    for (const std::string& note : notes) eng::debugLog("Loading " + file + ": " + note);
    loadedText_ = std::move(*text);
    return LoadResult::Loaded;
}

// The game goes on as a new game under the same name, and the file that
// failed is kept for the player under a name no listing shows, so that no
// save of this game can ever overwrite it.
void SaveLoadMan::keepUnreadableSave(const std::string& saveName, const std::string& why) {
    const eng::DataFolder& folder = eng::Engine::get().data();
    const std::string file = saveFileName(saveName);
    const std::string kept = freeKeptName(folder, saveName, kUnreadableSuffix);
    startFreshGame();
    if (!folder.rename(file, kept)) {
        eng::debugLog("Couldn't read " + file + " (" + why + ") nor move it aside; this game will not be saved");
        blockSaving("its old save could not be read nor moved aside, and saving would overwrite it");
        tell("This save could not be read, so a new game was started. The old file could not be moved aside, "
             "so this game will not be saved.");
        return;
    }
    eng::debugLog("Couldn't read " + file + " (" + why + "); kept it as " + kept);
    tell("This save could not be read, so a new game was started. The old file was kept as " + kept + ".");
}

// A parcel that cannot be unpacked (an item the catalogue lacks, neither a PC
// nor a monitor) goes, with its time: it would stay first in the line and
// keep every parcel behind it from being unpacked.
void SaveLoadMan::fitParcelsToCatalogue(std::vector<std::string>& notes) {
    PcDataList& parcels = *saveScript->packagesPcData;
    std::vector<int>& times = *saveScript->packageDeliveryTime;
    for (size_t i = parcels.size(); i-- > 0;) {
        std::string note;
        if (!parcels[i]) {
            note = "an empty record";
        } else if (!isItemType(parcels[i]->type)) {
            note = "a parcel of the unknown type " + std::to_string(parcels[i]->type);
        } else if (fitToCatalogue(*parcels[i], *gm::database, note)) {
            if (!note.empty()) {
                notes.push_back("parcel " + std::to_string(i) + ": " + note);
                leftOutOnLoad_ = true;
            }
            continue;
        }
        notes.push_back("left out parcel " + std::to_string(i) + ": " + note);
        parcels.erase(parcels.begin() + std::ptrdiff_t(i));
        times.erase(times.begin() + std::ptrdiff_t(i));
        leftOutOnLoad_ = true;
    }
}

// The next save would write the game without what was left out, for good:
// the file as it was stays beside it, under a name no listing shows.
void SaveLoadMan::keepSaveAsItWas() {
    const eng::DataFolder& folder = eng::Engine::get().data();
    const std::string name = currentSaveName();
    const std::string file = saveFileName(name);
    const std::string kept = freeKeptName(folder, name, kBeforeLoadSuffix);
    if (!folder.writeText(kept, loadedText_)) {
        eng::debugLog("Loading " + file + ": couldn't keep the save as it was; this game will not be saved over it");
        blockSaving("some items of its save were left out, and the save as it was could not be kept aside");
        tell(std::string(kLeftOutMessage) +
             " The save as it was could not be kept aside, so this game will not be saved over it.");
        return;
    }
    eng::debugLog("Loading " + file + ": kept the save as it was as " + kept);
    tell(std::string(kLeftOutMessage) + " The save as it was is kept as " + kept + ".");
}

void SaveLoadMan::putBackStoredItems() {
    if (!pcManager || !gm::database) return;
    const std::string file = saveFileName(currentSaveName());
    const PcDataList benchmark{saveScript->benchmarkEventPcData};
    const PcDataList* places[] = {&saveScript->deskPcData, &saveScript->shedPcData, &saveScript->dumpsterPcData,
                                  &saveScript->pcShopCounterPcData, &benchmark};
    const char* placeNames[] = {"desk", "shed", "dumpster", "shop counter", "benchmark hall"};
    for (size_t k = 0; k < std::size(places); ++k) {
        const PcDataList& records = *places[k];
        const std::vector<eng::ObjectRef>& targets = spawnLocations[k];
        for (size_t i = 0; i < records.size(); ++i) {
            if (i >= targets.size()) {
                eng::debugLog("Loading " + file + ": left out " + std::to_string(records.size() - i) +
                              " items beyond the " + std::to_string(targets.size()) + " places of the " + placeNames[k]);
                leftOutOnLoad_ = true;
                break;
            }
            if (!records[i] || !targets[i]) continue;
            PcData record = *records[i];
            std::string note;
            const bool known = fitToCatalogue(record, *gm::database, note);
            // Only PCs stand on the desk; -1 is an empty place.
            const bool fits = known && (record.type == -1 || isItemType(record.type)) &&
                              (k != kDeskPlace || record.type != 1);
            if (!fits && note.empty()) note = "a record of type " + std::to_string(record.type);
            if (!note.empty()) {
                eng::debugLog("Loading " + file + ": " + placeNames[k] + " " + std::to_string(i) + ": " +
                              (fits ? "" : "left out ") + note);
                leftOutOnLoad_ = true;
            }
            if (fits) pcManager->spawnFromPcData(record, targets[i].get(), k == kDeskPlace);
        }
    }
    static_assert(kBenchmarkPlace + 1 == std::size(places));
}

bool SaveLoadMan::Save() { return save(WhenHeld::WriteAnyway, Asker::Player); }

bool SaveLoadMan::save(WhenHeld whenHeld, Asker asker) {
    const eng::DataFolder& folder = eng::Engine::get().data();
    const std::string name = currentSaveName();
    takeWriteOutcome();
    if (!blockedBecause_.empty()) {
        reportSaveFailure(blockedBecause_, asker);
        return false;
    }
    if (name.empty() || !eng::DataFolder::isSafeName(saveFileName(name))) {
        reportSaveFailure("\"" + name + "\" can't be the name of a file", asker);
        return false;
    }
    if (heldByAnotherGame()) {
        reportSaveFailure("the save " + name + " is open in another game", asker);
        return false;
    }
    if (gm::m) UpdateValues(*saveScript, *gm::m);
    std::string text = saveText(*saveScript);
    if (whenHeld == WhenHeld::LeaveTheFile && fileHolds(name, text)) {
        reportSaveSuccess();
        tellSaved(name);
        return true;
    }
    if (!folder.writeInBackground(saveFileName(name), text)) {
        reportSaveFailure(notWritten(saveFileName(name)), asker);
        return false;
    }
    awaitingWrite_ = true;
    awaitedAsker_ = asker;
    lastSavedText_ = std::move(text);
    lastSavedName_ = name;
    tellSaved(name);
    return true;
}

void SaveLoadMan::tellSaved(const std::string& name) const {
    const auto listeners = onSaved;
    for (const auto& listener : listeners)
        if (listener) listener(name);
}

// The save file already holds this text, as this manager wrote it: writing
// it again would change nothing but wear the storage and the battery while
// the player only reads.
bool SaveLoadMan::fileHolds(const std::string& name, const std::string& text) const {
    // The comparisons in memory come first, so the file is read only when they match. A missing or
    // unreadable file compares unequal and is written again.
    if (lastSavedText_.empty() || name != lastSavedName_ || text != lastSavedText_) return false;
    return eng::Engine::get().data().readText(saveFileName(name)) == lastSavedText_;
}

bool SaveLoadMan::saveAndWait() {
    if (!Save()) return false;
    sayWhenSaved_ = true;
    eng::Engine::get().data().flush();
    return takeWriteOutcome();
}

void SaveLoadMan::saveBeforeLeaving() { save(WhenHeld::LeaveTheFile, Asker::Autosave); }

bool SaveLoadMan::hasUnsavedProgress() {
    if (!gm::m) return false;
    UpdateValues(*saveScript, *gm::m);
    return !fileHolds(currentSaveName(), saveText(*saveScript));
}

SaveLoadMan* SaveLoadMan::ofOpenGame() { return gm::m ? gm::m->gameObject().getComponent<SaveLoadMan>() : nullptr; }

void SaveLoadMan::update(float) { takeWriteOutcome(); }

void SaveLoadMan::onDestroy() {
    if (!awaitingWrite_) return;
    const eng::DataFolder& folder = eng::Engine::get().data();
    const std::string file = saveFileName(currentSaveName());
    folder.flush();
    // The scene is going, so there is no one to tell; the log has it.
    const std::optional<bool> written = folder.takeWriteOutcome(file);
    if (written && !*written) logSaveFailure(notWritten(file));
}

bool SaveLoadMan::takeWriteOutcome() {
    if (!awaitingWrite_) return true;
    const std::string file = saveFileName(currentSaveName());
    const std::optional<bool> written = eng::Engine::get().data().takeWriteOutcome(file);
    if (!written) return true;
    awaitingWrite_ = false;
    if (*written) {
        reportSaveSuccess();
        if (std::exchange(sayWhenSaved_, false)) tell("Game saved");
        return true;
    }
    sayWhenSaved_ = false;
    // The file may hold the text while its store does not: the next autosave writes it again.
    lastSavedText_.clear();
    reportSaveFailure(notWritten(file), awaitedAsker_);
    return false;
}

void SaveLoadMan::blockSaving(const std::string& why) {
    blockedBecause_ = why;
    lastFailure_ = why;
    // The player has just been told.
    toldSaveFailure_ = true;
    eng::setShown(saveWarning, true);
}

void SaveLoadMan::reportSaveFailure(const std::string& why, Asker asker) {
    logSaveFailure(why);
    lastFailure_ = why;
    eng::setShown(saveWarning, true);
    if (asker == Asker::Autosave && toldSaveFailure_) return;
    toldSaveFailure_ = true;
    tellWhyNotSaved();
}

void SaveLoadMan::reportSaveSuccess() {
    lastFailure_.clear();
    toldSaveFailure_ = false;
    eng::setShown(saveWarning, false);
}

void SaveLoadMan::tellWhyNotSaved() {
    if (!lastFailure_.empty()) tell("The game could not be saved: " + lastFailure_ + ".");
}

bool SaveLoadMan::heldByAnotherGame() {
    bool byAnother = false;
    if (!hold_) hold_ = eng::Engine::get().data().hold(saveFileName(currentSaveName()), &byAnother);
    return byAnother;
}

void SaveLoadMan::LoadScene(int index) { eng::Engine::get().loadScene(index); }

eng::Routine SaveLoadMan::autosave(float interval) {
    co_await eng::waitSeconds(std::max(interval, kShortestAutosaveInterval));
    save(WhenHeld::LeaveTheFile, Asker::Autosave);
    eng::Engine::get().scene()->startRoutine(autosave(autosaveInterval));
}

}  // namespace bb
