// Determinism pinned: a seeded game played by a script of weeks ends in one
// `state`, whose hash is written down here. A change in the order or the
// number of the world's draws changes the hash and fails the case; a change
// made on purpose updates the table, with the reason in its commit.

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "console_game_test.h"

namespace bb {
namespace {

struct PinnedGame {
    const char* name;
    uint64_t seed;
    const char* menu;                   // the new game's parameters
    std::vector<const char*> first;     // what the player does in the first week
    int weeks;                          // weeks played
    std::vector<const char*> eachWeek;  // what the player does before every next week
    const char* stateHash;              // FNV-1a of the final `state`, in hex
};

// A failing case is named by its name, not by its bytes.
void PrintTo(const PinnedGame& game, std::ostream* out) { *out << game.name; }

// 64-bit FNV-1a: short, and the same on every machine.
std::string fnv1a(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

class Determinism_Console : public ConsoleGameTest, public ::testing::WithParamInterface<PinnedGame> {
protected:
    Determinism_Console() : ConsoleGameTest(GetParam().seed, "bb-determinism-console") {}

    bool active(const std::string& path) { return get(path)["activeInHierarchy"].get<bool>(); }
    // Messages the week brings (bills, events) are read and closed, as a player would.
    void closeMessages() {
        if (active("InfoPanel")) run("tap CloseInfoPanelButton");
        if (active("WarningPanel")) run("tap CloseWarningPanelButton");
    }
    void nextWeek() {
        closeMessages();
        if (!active("NextWeekButton")) run("advance 60");
        closeMessages();
        run("tap NextWeekButton");
        run("advance 1");
    }
};

TEST_P(Determinism_Console, AScriptedGameEndsInItsPinnedState) {
    const PinnedGame& game = GetParam();
    run(std::string("set-menu loadAction=0 saveName=pinned ") + game.menu);
    run("open-scene 1");
    run("advance 0.1");
    for (const char* line : game.first) run(line);
    for (int week = 0; week < game.weeks; ++week) {
        for (const char* line : game.eachWeek) {
            closeMessages();
            run(line);
        }
        nextWeek();
    }
    const std::string state = console_.execute("state");
    EXPECT_EQ(fnv1a(state), game.stateHash) << game.name << " ended in\n" << state;
}

// Each case plays through the week's draws of a part of the game: the
// calendar's dumpster, shop restock, events and weather alone; the gamble's
// draws; the online shop's listings and a parcel.
INSTANTIATE_TEST_SUITE_P(
    Pinned, Determinism_Console,
    ::testing::Values(
        PinnedGame{"weeksAlone", 1, "difficulty=1 startingYear=2006", {}, 8, {}, "9b8a133b543dc0a6"},
        PinnedGame{"aYearOfTheEighties", 1985, "difficulty=3 startingYear=1985", {}, 16, {}, "c20569d12b243b1e"},
        PinnedGame{"gambling", 42, "difficulty=2 startingYear=1995 sbm=52 im=on",
                   {"tap OpenComputerPanelButton", "tap OpenMoneyGambleButton", "tap PlayGambleButton",
                    "tap ConfirmGambleButton", "tap CloseRewardPanelButton", "tap CloseComputerPanelButton"},
                   6,
                   {"tap OpenComputerPanelButton", "tap PlayGambleButton", "tap CloseRewardPanelButton",
                    "tap CloseComputerPanelButton"},
                   "2e3aa24758f6eaa5"},
        PinnedGame{"orderingFromTheOnlineShop", 7, "difficulty=1 startingYear=2001 sbm=52 im=on",
                   {"tap OpenComputerPanelButton", "tap OpenWebsite0Button", "advance 0.05",
                    "tap SetProductSubCategory1Button", "tap CloseComputerPanelButton"},
                   4,
                   {"tap OpenComputerPanelButton", "advance 0.05", "tap Listing1", "tap OrderProductButton",
                    "tap CloseComputerPanelButton"},
                   "044a24bd67469bf5"}),
    [](const ::testing::TestParamInfo<PinnedGame>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bb
