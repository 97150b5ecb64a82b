// A backup archive of any content, restored into a data folder that holds a
// game of its own. Whatever it held, a restore that is refused leaves the
// folder exactly as it was; one that is taken leaves the game there as it
// was, and every save in the folder reads as a save.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_game.h"
#include "persistence/save_backup.h"
#include "persistence/save_file.h"
#include "persistence/save_names.h"
#include "records/save_script.h"

namespace {

constexpr const char* kResident = "Resident.kvts";

// Every file of the folder but its own hidden ones (the holds), with its content.
std::map<std::string, std::string> folderContent() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(bb::fuzz::data().root())) {
        const std::string name = entry.path().filename().string();
        if (name[0] == '.') continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[name] = text.str();
    }
    return files;
}

void checkEverySaveReads() {
    for (const std::string& file : bb::fuzz::data().list(bb::kSavePattern)) {
        const auto text = bb::fuzz::data().readText(file);
        bb::SaveScript record;
        if (!text || !bb::readSaveText(*text, record, bb::DateRule::Required).ok)
            bb::fuzz::fail("the restored " + file + " does not read as a save");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    bb::fuzz::forgetPreviousInput();
    const std::string resident = bb::saveText(bb::SaveScript{});
    bb::fuzz::writeInput(kResident, reinterpret_cast<const uint8_t*>(resident.data()), resident.size());
    const auto before = folderContent();
    const bb::RestoreResult result = bb::restoreBackup(std::vector<uint8_t>(bytes, bytes + size), bb::ClashRule::KeepBoth);
    if (bb::restoreReport(result, "backup.zip").empty()) bb::fuzz::fail("a restore told nothing");
    if (!result.ok && result.saves.empty() && folderContent() != before)
        bb::fuzz::fail("a refused restore changed the folder: " + result.whyNot);
    if (bb::fuzz::data().readText(kResident) != resident) bb::fuzz::fail("the game already there was written over");
    checkEverySaveReads();
    return 0;
}
