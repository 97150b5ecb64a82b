/*
 * Packs the data folder's saves and the player's other files into one zip, and puts such a zip
 * back. checkBackup and restoreBackup both begin with readBackup, which sorts the entries into a
 * CheckedBackup and stops at the first fault, so writing starts only from a fully checked set.
 * SaveWriter then settles each save's final name and writes the save before its picture and
 * progress, recording the outcome in the shared RestoreResult. Save files are written in the
 * background, so a restore ends with a flush and settleStoredSaves, which the caller repeats while
 * files are still awaited. restoreReport turns the settled result into sentences.
 */
#include "persistence/save_backup.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <set>

#include "persistence/save_file.h"
#include "persistence/save_names.h"
#include "persistence/settings.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "platform/json_reading.h"
#include "platform/local_games_service.h"
#include "platform/png.h"
#include "platform/preferences.h"
#include "platform/zip_archive.h"
#include "progress/progress_record.h"
#include "records/save_script.h"

namespace bb {

namespace {

constexpr const char* kLastBackupFile = "backup.json";
constexpr const char* kLastBackupKey = "lastBackup";
// The same bounds as the save list's pictures: a picture the menu would not
// show is no screenshot of this game.
constexpr size_t kMaxPictureBytes = 16 * 1024 * 1024;
constexpr eng::PictureBound kPictureBound{4096, 4LL * 1024 * 1024};
// A save's text is far smaller; this keeps a bomb of an archive from filling the memory.
constexpr size_t kMaxEntryBytes = 32u << 20;
// The highest number tried, not a count of tries: the search starts at 2.
constexpr int kMostNewNames = 1000;

const eng::DataFolder& folder() { return eng::Engine::get().data(); }

std::string textOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the ending.
bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A save name as the game itself makes them: one the folder opens and the
// menu would leave as it is.
bool isGameSaveName(const std::string& name) {
    const CleanedSaveName cleaned = cleanSaveName(name);
    return !name.empty() && !cleaned.changed && cleaned.name == name &&
           eng::DataFolder::isSafeName(saveFileName(name)) && eng::DataFolder::isSafeName(screenshotFileName(name));
}

// Reads into a scratch record, so only the verdict and the reason leave here. Values the reader
// can bring into range do not fail it: a save with month 13 is read as month 12 and still counts,
// while its text is packed or restored unchanged.
bool isSave(const std::string& text, std::string* why = nullptr) {
    SaveScript record;
    SaveReadResult read = readSaveText(text, record, DateRule::Required);
    if (why) *why = read.error;
    return read.ok;
}

// A file that cannot be read within the bound is passed over silently, since a save may have no
// picture or progress. A creation time the folder does not know is packed as 0.
void addFileIfThere(std::vector<eng::ZipEntry>& entries, const std::string& name) {
    std::optional<std::vector<uint8_t>> bytes = folder().readBytes(name, kMaxEntryBytes);
    if (!bytes) return;
    entries.push_back({name, std::move(*bytes), folder().creationTime(name).value_or(0)});
}

// ---- reading an archive ----

// The entries of a backup by kind, every one read as a load reads it.
struct CheckedBackup {
    // Empty means that the backup was accepted; the other fields are only to be used then.
    std::string whyNot;
    std::map<std::string, std::string> saves;  // save name -> text
    std::map<std::string, std::vector<uint8_t>> pictures;
    std::map<std::string, std::string> progress;  // save name -> its progress file's text
    // The optionals tell an entry the archive lacks from one that is there but holds nothing: what
    // is unset is not touched by the restore.
    std::optional<std::string> settingsText;
    std::optional<std::map<std::string, float>> preferences;
    std::optional<eng::LocalGamesService::Profile> achievements;
};

// The save whose companion file `name` is, by the companion's ending; empty
// when it is none.
std::string saveOfCompanion(const std::string& name, const std::string& ending) {
    // A name that is nothing but the ending leaves an empty save name, which isGameSaveName
    // refuses, so it counts as no companion.
    if (!endsWith(name, ending)) return {};
    const std::string save = name.substr(0, name.size() - ending.size());
    return isGameSaveName(save) ? save : std::string();
}

// Returns the reason for a refusal, or an empty text once the entry is filed in `backup`. The
// three fixed names are tried before the endings, and whatever matches no branch is refused,
// including a save file whose name the game would not make.
std::string checkEntry(const eng::ZipEntry& entry, CheckedBackup& backup) {
    const std::string& name = entry.name;
    const std::string text = textOf(entry.bytes);
    if (name == settings::kFileName) {
        // The record serves only as a test: the text itself is kept, so the restore writes back
        // exactly what the archive held. Saves and progress are treated alike.
        SettingsSave record;
        if (!readSettingsText(text, record)) return "the entry " + name + " is not a settings file";
        backup.settingsText = text;
    } else if (name == eng::Preferences::kFileName) {
        backup.preferences = eng::Preferences::readStoredText(text);
        if (!backup.preferences) return "the entry " + name + " is not a file of play time";
    } else if (name == eng::LocalGamesService::kFileName) {
        backup.achievements = eng::LocalGamesService::readProfileText(text);
        if (!backup.achievements) return "the entry " + name + " is not a file of achievements";
    } else if (endsWith(name, kSaveExtension) && isGameSaveName(saveNameOfFile(name))) {
        std::string why;
        if (!isSave(text, &why)) return "the entry " + name + " is not a save (" + why + ")";
        backup.saves[saveNameOfFile(name)] = text;
    } else if (const std::string save = saveOfCompanion(name, progressFileName("")); !save.empty()) {
        ProgressRecord record;
        std::string why;
        if (!readProgress(text, record, why)) return "the entry " + name + " is not a save's progress (" + why + ")";
        backup.progress[save] = text;
    } else if (const std::string save = saveOfCompanion(name, kScreenshotExtension); !save.empty()) {
        // The byte size is compared first, so a picture over the limit is never decoded.
        if (entry.bytes.size() > kMaxPictureBytes || !eng::decodePng(entry.bytes, kPictureBound))
            return "the entry " + name + " is not a picture of a save";
        backup.pictures[save] = entry.bytes;
    } else {
        return "the entry " + name + " is not one of the game's files";
    }
    return {};
}

CheckedBackup readBackup(const std::vector<uint8_t>& archive) {
    CheckedBackup backup;
    eng::ZipBounds bounds;
    bounds.maxEntryBytes = kMaxEntryBytes;
    eng::ZipRead zip = eng::readZip(archive, bounds);
    if (!zip.ok) {
        backup.whyNot = zip.whyNot;
        return backup;
    }
    std::set<std::string> seen;
    for (const eng::ZipEntry& entry : zip.entries) {
        // insert gives false in `second` for a name already seen. Without this, a second entry
        // would quietly overwrite the first in the maps.
        if (!seen.insert(entry.name).second) backup.whyNot = "the entry " + entry.name + " is in it twice";
        else backup.whyNot = checkEntry(entry, backup);
        // whyNot is assigned anew for each entry, so going on after a fault would let the next
        // good entry clear it.
        if (!backup.whyNot.empty()) return backup;
    }
    // Only possible once all entries are read, as a picture may stand before its save in the
    // archive.
    for (const auto& [save, picture] : backup.pictures)
        if (!backup.saves.count(save)) {
            backup.whyNot = "the entry " + screenshotFileName(save) + " is a picture without its save";
            return backup;
        }
    for (const auto& [save, text] : backup.progress)
        if (!backup.saves.count(save)) {
            backup.whyNot = "the entry " + progressFileName(save) + " is a progress without its save";
            return backup;
        }
    return backup;
}

// The folder holds this save with other content.
bool clashes(const std::string& save, const std::string& text) {
    // The texts are compared byte by byte, so the same game written with other spacing still
    // clashes. A file that is there but cannot be read clashes too, rather than passing for the
    // same save.
    const std::string file = saveFileName(save);
    if (!folder().exists(file)) return false;
    std::optional<std::string> there = folder().peekText(file);
    return !there || *there != text;
}

// ---- writing a restore ----

// "a (2)", "a (3)"...: a name neither the folder nor this restore uses, cut
// to the longest a save's name may be.
std::string freeSaveName(const std::string& save, const std::set<std::string>& taken) {
    for (int n = 2; n <= kMostNewNames; ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        // Room for the suffix is taken off the base: " (2)" needs 4 bytes, " (1000)" needs 7. If
        // the cut falls inside "é" (C3 A9), the first byte left out is A9, a continuation byte, so
        // C3 is dropped as well; the next byte looked at is then C3 itself, and the loop ends.
        std::string base = save.substr(0, std::min(save.size(), kMaxSaveNameBytes - suffix.size()));
        // Never cut a character of several bytes in two.
        while (!base.empty() && base.size() < save.size() && (uint8_t(save[base.size()]) & 0xC0) == 0x80)
            base.pop_back();
        const std::string candidate = base + suffix;
        if (!taken.count(candidate) && !folder().exists(saveFileName(candidate))) return candidate;
    }
    // Empty tells the caller that every number was in use; restore makes a failure of it.
    return {};
}

// What comes back beside a save; nothing where the backup has none.
struct Companions {
    // Borrowed, not owned: both point into maps of restoreBackup that must outlive the writing of
    // the save.
    const std::vector<uint8_t>* picture = nullptr;
    const std::vector<uint8_t>* progress = nullptr;
};

// Carries what the saves of one restore share. `taken` holds the names no kept copy may use and
// grows with each save; `result` belongs to restoreBackup and is filled as the work goes on, so it
// is right even when a later save fails.
struct SaveWriter {
    ClashRule rule;
    std::set<std::string> taken;
    RestoreResult& result;

    // Writes one save with its picture and progress; false when the folder refused it.
    bool restore(const std::string& save, const std::string& text, const Companions& with) {
        // Begins as a new save under its own name; the branches below change that only where the
        // folder already has the name.
        RestoredSave done{save, save, RestoredSave::How::New};
        if (clashes(save, text)) {
            // Another game open on this save would write its own over it at once.
            std::shared_ptr<eng::FileHold> hold = folder().hold(saveFileName(save));
            // Replace without the hold falls through to keeping both, so a save open in another
            // game is not overwritten even when the player chose to replace.
            if (rule == ClashRule::Replace && hold) {
                done.how = RestoredSave::How::Replaced;
            } else {
                done.how = RestoredSave::How::KeptBoth;
                done.keptAs = freeSaveName(save, taken);
                if (done.keptAs.empty()) return fail("no free name was left for the save " + save);
            }
        } else if (folder().exists(saveFileName(save))) {
            // The name exists and does not clash, so the text is identical: the save is not
            // written again, but its picture and progress from the backup still are.
            done.how = RestoredSave::How::AlreadyThere;
        }
        // Two long names that differ only in their last bytes are cut to the same base; with the
        // first copy's name noted here, the second moves on to the next number.
        taken.insert(done.keptAs);
        if (!write(done, text, with)) return false;
        // Reached only when the save and its companions were all accepted, so after a failure the
        // list still names just the saves that came through.
        result.saves.push_back(done);
        return true;
    }

    bool write(const RestoredSave& done, const std::string& text, const Companions& with) {
        const std::string file = saveFileName(done.keptAs);
        // Written as a save is, so that the restore hears when its store has it.
        if (done.how != RestoredSave::How::AlreadyThere) {
            // False here is a refusal at once. A write that is accepted and fails later shows up
            // in settleStoredSaves, which is why the file is noted as awaited.
            if (!folder().writeInBackground(file, text)) return fail("the file " + file + " could not be written");
            result.awaitingStore.push_back(file);
        }
        return writeCompanion(done, screenshotFileName(done.keptAs), with.picture) &&
               writeCompanion(done, progressFileName(done.keptAs), with.progress);
    }

    bool writeCompanion(const RestoredSave& done, const std::string& file, const std::vector<uint8_t>* bytes) {
        if (bytes) return folder().writeBytes(file, *bytes) || fail("the file " + file + " could not be written");
        // The picture or progress of the game it replaced belongs to another game.
        if (done.how == RestoredSave::How::Replaced && folder().exists(file)) folder().remove(file);
        // With nothing in the backup, a save that was already there keeps the folder's picture and
        // progress, since it is the same game.
        return true;
    }

    // Gives false so that a caller can note the reason and return in one expression.
    bool fail(const std::string& why) {
        result.whyNot = why;
        return false;
    }
};

// Takes the higher value key by key instead of adding, so restoring the same backup twice changes
// nothing more. With 120 in the folder, a stored 90 is ignored and a stored 150 is taken; keys the
// backup lacks stay as they are.
void restorePlayTime(const std::map<std::string, float>& stored) {
    eng::Preferences& prefs = eng::Engine::get().prefs();
    for (const auto& [key, value] : stored)
        if (!prefs.hasKey(key) || prefs.getFloat(key) < value) prefs.setFloat(key, value);
}

}  // namespace

Backup makeBackup() {
    Backup backup;
    std::vector<eng::ZipEntry> entries;
    for (const std::string& file : folder().list(kSavePattern)) {
        const std::string save = saveNameOfFile(file);
        std::optional<std::string> text = isGameSaveName(save) ? folder().peekText(file) : std::nullopt;
        // A file that does not read as a save would make the whole backup refused.
        if (!text || !isSave(*text)) {
            backup.leftOut.push_back(file);
            continue;
        }
        // Packs the very text that was just checked instead of reading the file again, as it could
        // have changed in between.
        entries.push_back({file, bytesOf(*text), folder().creationTime(file).value_or(0)});
        addFileIfThere(entries, screenshotFileName(save));
        addFileIfThere(entries, progressFileName(save));
        backup.saves.push_back(save);
    }
    for (const char* file : {settings::kFileName, eng::Preferences::kFileName, eng::LocalGamesService::kFileName})
        addFileIfThere(entries, file);
    backup.archive = eng::writeZip(entries);
    return backup;
}

// The day is the local one: second 0 gives 1970-01-01 in UTC but 1969-12-31 west of it. Two
// backups of one day get the same name.
std::string backupFileName(int64_t secondsSince1970) {
    const std::time_t t = std::time_t(secondsSince1970);
    std::tm local{};
    localtime_r(&t, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return std::string("beigebox-saves-") + date + ".zip";
}

std::optional<int64_t> lastBackupTime() {
    std::optional<std::string> text = folder().peekText(kLastBackupFile);
    const eng::Json doc = text ? eng::readJson(*text).document : eng::Json();
    // The order matters: a constant document must not be indexed by a key it lacks. Without a file
    // the document is null and already fails the first test.
    if (!doc.is_object() || !doc.contains(kLastBackupKey) || !doc[kLastBackupKey].is_string()) return std::nullopt;
    return timeOfUtcStamp(doc[kLastBackupKey].get<std::string>());
}

// makeBackup does not call this; it is for the caller to note the backup.
void noteBackupMade(int64_t secondsSince1970) {
    eng::Json doc = eng::Json::object();
    doc[kLastBackupKey] = utcTimeStamp(secondsSince1970);
    folder().writeText(kLastBackupFile, doc.dump());
}

// Clashes do not make the plan fail: they are there so that a ClashRule can be chosen.
// restoreBackup reads the archive afresh and finds the clashes again, so it does not depend on
// this plan.
RestorePlan checkBackup(const std::vector<uint8_t>& archive) {
    RestorePlan plan;
    CheckedBackup backup = readBackup(archive);
    plan.whyNot = backup.whyNot;
    plan.ok = plan.whyNot.empty();
    if (!plan.ok) return plan;
    for (const auto& [save, text] : backup.saves)
        if (clashes(save, text)) plan.clashes.push_back(save);
    return plan;
}

RestoreResult restoreBackup(const std::vector<uint8_t>& archive, ClashRule rule) {
    RestoreResult result;
    CheckedBackup backup = readBackup(archive);
    result.whyNot = backup.whyNot;
    result.refused = !result.whyNot.empty();
    if (result.refused) return result;
    SaveWriter writer{rule, {}, result};
    // The backup's own names stay theirs: a kept copy never takes one.
    for (const auto& [save, text] : backup.saves) writer.taken.insert(save);
    // Progress is kept as text but written as bytes. The converted copies live out here, not in
    // the loop, because Companions only points to them.
    std::map<std::string, std::vector<uint8_t>> progress;
    for (const auto& [save, text] : backup.progress) progress[save] = bytesOf(text);
    for (const auto& [save, text] : backup.saves) {
        Companions with;
        if (auto it = backup.pictures.find(save); it != backup.pictures.end()) with.picture = &it->second;
        if (auto it = progress.find(save); it != progress.end()) with.progress = &it->second;
        // Leaves ok and refused both false, which the report tells as a restore in part.
        if (!writer.restore(save, text, with)) return result;
    }
    if (backup.settingsText) {
        if (!folder().writeText(settings::kFileName, *backup.settingsText)) {
            result.whyNot = std::string("the file ") + settings::kFileName + " could not be written";
            return result;
        }
        result.settings = true;
    }
    // Another game open on the folder counts the play time: it is not this one's to write.
    if (backup.preferences && eng::Engine::get().prefs().stored()) {
        restorePlayTime(*backup.preferences);
        // Says that the backup's play time was taken into account, even if no value was higher
        // than the folder's.
        result.playTime = true;
    }
    if (backup.achievements) {
        eng::LocalGamesService::adoptHigherProgress(*backup.achievements);
        result.achievements = true;
    }
    // The saves and the play time go to the folder's writer; the restore is done once they are written.
    folder().flush();
    // Must be set before settling, which can only take it back and gives its reason only while it
    // is still true.
    result.ok = true;
    settleStoredSaves(result);
    return result;
}

bool settleStoredSaves(RestoreResult& result) {
    std::vector<std::string> still;
    for (const std::string& file : result.awaitingStore) {
        // Three answers: nothing yet, so the file is asked about again next time; false, so the
        // save is lost; true, so it is done and drops off the list.
        const std::optional<bool> written = folder().takeWriteOutcome(file);
        if (!written) still.push_back(file);
        else if (!*written) {
            // Only the first failure gives the reason; later ones leave it standing.
            if (result.ok) result.whyNot = "the file " + file + " could not be written";
            result.ok = false;
            // A failed save leaves the list so that the report does not count it as restored. It
            // is found by the name it was written under, which may differ from its name in the
            // backup.
            std::erase_if(result.saves, [&file](const RestoredSave& s) { return saveFileName(s.keptAs) == file; });
        }
    }
    result.awaitingStore = std::move(still);
    return result.awaitingStore.empty();
}

std::vector<std::string> restoreReport(const RestoreResult& result, const std::string& archiveName) {
    std::vector<std::string> lines;
    std::string saves;
    for (const RestoredSave& s : result.saves) {
        if (!saves.empty()) saves += ", ";
        saves += s.name;
        if (s.how == RestoredSave::How::KeptBoth) saves += " (kept as \"" + s.keptAs + "\")";
        if (s.how == RestoredSave::How::Replaced) saves += " (replaced)";
        if (s.how == RestoredSave::How::AlreadyThere) saves += " (already there)";
    }
    const size_t n = result.saves.size();
    if (!result.ok) {
        const std::string backup = "The backup " + archiveName;
        // A refusal comes before any write, so only this branch may promise that nothing was
        // changed.
        if (result.refused) lines.push_back(backup + " could not be restored: " + result.whyNot + ". Nothing was changed.");
        else lines.push_back(backup + " was restored only in part: " + result.whyNot + "." +
                             (n == 0 ? std::string() : " Restored: " + saves + "."));
        return lines;
    }
    lines.push_back(n == 0 ? std::string("The backup held no saves.")
                           : "Restored " + std::to_string(n) + (n == 1 ? " save: " : " saves: ") + saves + ".");
    std::vector<std::string> also;
    if (result.settings) also.push_back("the settings");
    if (result.playTime) also.push_back("the play time");
    if (result.achievements) also.push_back("the achievements");
    if (!also.empty()) {
        std::string line = "Also restored: ";
        // No separator before the first, " and " before the last, commas between: all three give
        // "the settings, the play time and the achievements", two give "the settings and the play
        // time".
        for (size_t i = 0; i < also.size(); ++i) line += (i ? (i + 1 == also.size() ? " and " : ", ") : "") + also[i];
        lines.push_back(line + ".");
    }
    return lines;
}

}  // namespace bb
