/*
 * Runs a backup or a restore from the command line and turns its outcome into messages and an exit
 * status. A backup is built in memory, written through a staging file and only then noted as made.
 * A restore reads the archive under a size limit, hands its bytes to restoreBackup and prints the
 * report.
 */
#include "app/backup_command.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "persistence/save_backup.h"
#include "platform/data_folder.h"

namespace bb {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
// Far beyond any backup of the game's; a device or a stray huge file is refused at once.
constexpr size_t kMaxArchiveBytes = 1024u << 20;

int64_t now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The player's own file, named on the command line: written beside itself
// and renamed over, so a failed write never leaves half an archive.
bool writeArchive(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string staging = path + ".part";
    {
        std::ofstream file(staging, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Flushed before the test, so that a failure to write buffered bytes, such as on a full
        // disk, is seen here.
        file.flush();
        if (!file) {
            std::remove(staging.c_str());
            return false;
        }
    }
    // The inner block has closed the stream by now, so the complete file is what gets renamed.
    if (std::rename(staging.c_str(), path.c_str()) == 0) return true;
    std::remove(staging.c_str());
    return false;
}

int backUp(const std::string& path, std::ostream& out, std::ostream& err) {
    Backup backup = makeBackup();
    // An empty archive counts as a failure and is tested first, so an existing file at the path
    // stays untouched.
    if (backup.archive.empty() || !writeArchive(path, backup.archive)) {
        err << "beigebox: the backup " << path << " could not be written\n";
        return kFailed;
    }
    noteBackupMade(now());
    for (const std::string& file : backup.leftOut) out << "Left out " << file << ": it does not read as a save.\n";
    const size_t n = backup.saves.size();
    out << "Backed up " << n << (n == 1 ? " save" : " saves") << " to " << path << ".\n";
    return kDone;
}

int restore(const std::string& path, bool replace, std::ostream& out, std::ostream& err) {
    eng::FileRead file = eng::readRegularFileAt(path, kMaxArchiveBytes);
    if (!file.content) {
        err << "beigebox: cannot read the backup " << path << (file.whyNot.empty() ? "" : ": " + file.whyNot) << "\n";
        return kFailed;
    }
    const std::vector<uint8_t> archive(file.content->begin(), file.content->end());
    // Without the replace option a clash keeps both saves.
    const RestoreResult result = restoreBackup(archive, replace ? ClashRule::Replace : ClashRule::KeepBoth);
    // The whole report goes to one stream, and on failure each line carries the program's name.
    std::ostream& told = result.ok ? out : err;
    for (const std::string& line : restoreReport(result, path)) told << (result.ok ? "" : "beigebox: ") << line << "\n";
    return result.ok ? kDone : kFailed;
}

}  // namespace

int runBackupCommand(const AppOptions& options, std::ostream& out, std::ostream& err) {
    // A backup path takes precedence if both paths are set.
    if (!options.backupPath.empty()) return backUp(options.backupPath, out, err);
    return restore(options.restorePath, options.replace, out, err);
}

}  // namespace bb
