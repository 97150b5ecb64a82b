// A save file of any content, opened from the menu as a saved game: read,
// fitted to the catalogue and its items put back in their places, then played
// for a moment and saved again, then played for a month of weeks. Whatever
// the file held, the game must start, keep its rules, write a save that reads
// back and loads to the same game, and go on from there.

#include "calendar/time_system.h"
#include "fuzz_game.h"
#include "game_invariants.h"
#include "persistence/save_load_man.h"
#include "persistence/save_names.h"
#include "records/menu_params.h"

namespace {

constexpr const char* kName = "Fuzzed";
constexpr int kWeeksPlayed = 5;

void checkRules() {
    auto broken = bb::invariants::brokenRules(*eng::Engine::get().scene(), bb::fuzz::data(),
                                              bb::invariants::Game::FromAnyFile);
    if (!broken.empty()) bb::fuzz::fail(broken.front());
}

void openSavedGame() {
    bb::menuParams().loadAction = 1;
    bb::menuParams().saveName = kName;
    eng::Engine::get().loadScene(1);
    // One frame: the second start-up phase and the first routines run.
    eng::Engine::get().advance(eng::kFrameSeconds);
    if (!bb::gm::m) bb::fuzz::fail("the game scene did not open");
    checkRules();
}

void playAMonth() {
    for (int week = 0; week < kWeeksPlayed; ++week) {
        bb::gm::m->sibling<bb::timeSystem>()->nextWeek();
        eng::Engine::get().advance(eng::kFrameSeconds);
        checkRules();
    }
}

// Saves the open game and returns the file's text, which must read as a save.
std::string saveAndRead() {
    if (!bb::gm::m->sibling<bb::SaveLoadMan>()->Save()) bb::fuzz::fail("the game could not be saved");
    const auto text = bb::fuzz::data().readText(bb::saveFileName(kName));
    if (!text) bb::fuzz::fail("the saved file is missing");
    bb::SaveScript read;
    const bb::SaveReadResult result = bb::readSaveText(*text, read);
    if (!result.ok) bb::fuzz::fail("the game wrote a save it cannot read: " + result.error);
    if (!result.notes.empty()) bb::fuzz::fail("the game wrote a save with faults: " + result.notes.front());
    return *text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    bb::fuzz::forgetPreviousInput();
    bb::fuzz::writeInput(bb::saveFileName(kName), bytes, size);
    openSavedGame();
    const std::string first = saveAndRead();
    // What the game wrote is a game it can continue exactly where it was.
    openSavedGame();
    const std::string second = saveAndRead();
    if (second != first) bb::fuzz::fail("a saved game loads differently:\n" + first + "\n" + second);
    playAMonth();
    eng::Engine::get().closeScene();
    return 0;
}
