// The game's catalogue in play: a new game started through the menu, as a
// player would, finds a complete PC and a monitor in the shed, whatever the
// starting year.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "pcmodel/database.h"

namespace bb {
namespace {

using Json = nlohmann::json;

// Runs the game binary as a separate headless process, has a script start a sandbox game in a
// given year, and checks the printed state against the catalogue. SetUp() makes a temporary
// directory and loads the catalogue; newGameState() writes the script, runs the command and parses
// the first output line that starts a JSON object. Since the command goes through a shell,
// shellQuoted() wraps paths in single quotes and closes, escapes and reopens them around a quote
// in the text: a'b becomes 'a'\''b'.
std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class Catalogue_InPlay : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/bb-catalogue-XXXXXX";
        // mkdtemp() writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a string literal.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::string error;
        db_ = loadCatalogue(embeddedCatalogueJson(), "catalogue.json", error);
        ASSERT_NE(db_, nullptr) << error;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Starts an easy sandbox game in `year` from the menu and returns the
    // game's state.
    Json newGameState(int year) {
        const std::string script = "tap OpenNewGamePanelButton\n"
                                   "type NameInputField catalogue\n"
                                   "choose DifficultyDropdown 0\n"
                                   "toggle SbmToggle on\n"
                                   "type SmbYearInputField " + std::to_string(year) + "\n"
                                   "tap NewButton\n"
                                   "advance 1\n"
                                   "state\n"
                                   "quit\n";
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before the game reads it.
        std::ofstream(dir_ / "script.txt") << script;
        // The marker file that shows the sandbox options from the first run.
        std::filesystem::create_directories(dir_ / "data");
        std::ofstream(dir_ / "data" / "Moxel.qa") << "";
        // The year doubles as the seed, so a failure for one year can be repeated.
        const std::string command = shellQuoted(BEIGEBOX_BINARY) + " --headless --seed " + std::to_string(year) +
                                    " --data-dir " + shellQuoted((dir_ / "data").string()) + " --script " +
                                    shellQuoted((dir_ / "script.txt").string()) + " > " +
                                    shellQuoted((dir_ / "out.txt").string()) + " 2>/dev/null";
        const int status = std::system(command.c_str());
        // WEXITSTATUS means something only after a normal exit, hence the order. A game ended by a
        // signal fails here as well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::ifstream out(dir_ / "out.txt");
        for (std::string line; std::getline(out, line);)
            if (!line.empty() && line[0] == '{') return Json::parse(line);
        ADD_FAILURE() << "no state printed";
        // With an empty object the caller reads year 0 and stops at its first ASSERT, before
        // at("shed") could throw.
        return Json::object();
    }

    std::filesystem::path dir_;
    std::unique_ptr<Database> db_;
};

size_t filled(const Json& drives) {
    size_t n = 0;
    // -1 marks a bay without a drive, and each comparison adds 0 or 1: [3, -1, 0] counts as 2.
    for (const Json& id : drives) n += id.get<int>() != -1;
    return n;
}

TEST_P(Catalogue_InPlay, TheStartingGiftIsACompletePcAndAMonitorOfItsAge) {
    const int year = GetParam();
    const Json state = newGameState(year);
    ASSERT_EQ(state.value("year", 0), year);
    const Json& shed = state.at("shed");
    ASSERT_GE(shed.size(), 2u);

    const Json& pc = shed[0];
    ASSERT_EQ(pc.at("type"), 0);
    const PcCase* pcCase = db_->GetPcCase(pc.at("pcCase"));
    ASSERT_NE(pcCase, nullptr);
    // The easy gift is 2 to 6 years old, and every part is there.
    const int age = year - pcCase->yearAvailable;
    EXPECT_TRUE(age >= 2 && age <= 6) << pcCase->Name << " of " << pcCase->yearAvailable;
    const PcCpu* cpu = db_->GetPcCpu(pc.at("pcCpu"));
    ASSERT_NE(cpu, nullptr);
    EXPECT_TRUE(year - cpu->yearAvailable >= 2 && year - cpu->yearAvailable <= 6) << cpu->Name;
    EXPECT_NE(db_->GetPcRam(pc.at("pcRam")), nullptr);
    EXPECT_NE(db_->GetPcGpu(pc.at("pcGpu")), nullptr);
    EXPECT_NE(db_->GetPcHdd(pc.at("pcHdd")), nullptr);
    // The count must equal the number of bays in the case: none left empty, and no drive listed
    // beyond them.
    EXPECT_EQ(filled(pc.at("pcDrive525")), pcCase->bays525.size());
    EXPECT_EQ(filled(pc.at("pcDrive35")), pcCase->bays35.size());
    EXPECT_EQ(filled(pc.at("pcDrive525fh")), pcCase->bays525fh.size());
    for (const char* kind : {"pcDrive525", "pcDrive35", "pcDrive525fh"}) {
        for (const Json& id : pc.at(kind)) {
            if (id == -1) continue;
            EXPECT_NE(db_->GetPcDrive(id), nullptr) << kind << " " << id;
        }
    }

    const Json& monitor = shed[1];
    ASSERT_EQ(monitor.at("type"), 1);
    const PcMonitor* m = db_->GetPcMonitor(monitor.at("pcMonitor"));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(year - m->yearAvailable >= 2 && year - m->yearAvailable <= 6) << m->Name;
}

INSTANTIATE_TEST_SUITE_P(StartingYears, Catalogue_InPlay, ::testing::Values(1990, 1996, 2003, 2009, 2016));

}  // namespace
}  // namespace bb
