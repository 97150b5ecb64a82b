// A catalogue file of any content, as given with --catalogue. The reader
// either refuses it with a message naming the file, or accepts it; an
// accepted catalogue has its pictures and templates made, and a new game on
// it starts and plays through a month of weeks without breaking a rule.

#include <string>

#include "calendar/time_system.h"
#include "fuzz_game.h"
#include "game_invariants.h"
#include "pcmodel/catalogue_store.h"
#include "records/menu_params.h"

namespace {

constexpr const char* kSource = "fuzzed.json";
constexpr int kWeeksPlayed = 5;

void checkRules() {
    auto broken = bb::invariants::brokenRules(*eng::Engine::get().scene(), bb::fuzz::data(),
                                              bb::invariants::Game::Ordinary);
    if (!broken.empty()) bb::fuzz::fail(broken.front());
}

// A new game in a year the input chooses, so every era of a catalogue is tried.
void playAMonth(int startingYear) {
    bb::menuParams().loadAction = 0;
    bb::menuParams().saveName = "Catalogue";
    bb::menuParams().startingYear = startingYear;
    eng::Engine::get().loadScene(1);
    eng::Engine::get().advance(eng::kFrameSeconds);
    if (!bb::gm::m) bb::fuzz::fail("the game scene did not open");
    checkRules();
    for (int week = 0; week < kWeeksPlayed; ++week) {
        bb::gm::m->sibling<bb::timeSystem>()->nextWeek();
        eng::Engine::get().advance(eng::kFrameSeconds);
        checkRules();
    }
    eng::Engine::get().closeScene();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    bb::fuzz::forgetPreviousInput();
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    std::unique_ptr<bb::Database> db = bb::loadCatalogue(text, kSource, error);
    if (!db) {
        if (error.rfind(std::string(kSource) + ": ", 0) != 0) bb::fuzz::fail("a refusal without the file: " + error);
        return 0;
    }
    if (!error.empty()) bb::fuzz::fail("an accepted catalogue with an error: " + error);
    bb::buildTemplatesAndSprites(*db);
    bb::setCatalogue(std::move(db));
    playAMonth(1990 + int(size % 27));
    return 0;
}
