// Lines of any content typed into the headless console, from the main menu.
// Every line gets exactly one answer on one line, a JSON value or a refusal
// starting "error: ", and the game keeps its rules whatever was asked.

#include <cstdlib>
#include <string>
#include <vector>

#include "app/console.h"
#include "fuzz_game.h"
#include "game_invariants.h"
#include "nlohmann/json.hpp"

namespace {

constexpr size_t kMostLines = 64;
// Game time is the one thing a line can ask for in bulk: an input may spend
// this much of it, so that each input ends within a fraction of a second.
constexpr double kGameSecondsPerInput = 200;

std::vector<std::string> linesOf(const uint8_t* bytes, size_t size) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size && lines.size() <= kMostLines; ++i) {
        if (bytes[i] == '\n') lines.emplace_back();
        else lines.back() += char(bytes[i]);
    }
    return lines;
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line + ' ') {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// What the harness does not hand on: pictures written to paths of the input's
// choosing, and game time beyond the input's share.
bool withinTheHarness(const std::string& line, double& secondsLeft) {
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) return true;
    if (words[0] == "screenshot") return false;
    if (words[0] != "advance" || words.size() != 2) return true;
    const double seconds = std::strtod(words[1].c_str(), nullptr);
    if (!(seconds <= secondsLeft)) return false;
    if (seconds > 0) secondsLeft -= seconds;
    return true;
}

void checkAnswer(const std::string& line, const std::string& answer) {
    // As the console reads a line: one carriage return at its end is no part of it.
    const std::string command = !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
    const std::vector<std::string> words = wordsOf(command);
    const bool isCommand = !words.empty() && words[0][0] != '#';
    if (!isCommand) {
        if (!answer.empty()) bb::fuzz::fail("an answer to no command: " + answer);
        return;
    }
    if (answer.find('\n') != std::string::npos || answer.find('\r') != std::string::npos)
        bb::fuzz::fail("an answer of several lines to: " + line);
    if (answer.rfind("error: ", 0) == 0) return;
    if (nlohmann::json::parse(answer, nullptr, false).is_discarded())
        bb::fuzz::fail("an answer that is neither JSON nor an error: " + answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    bb::fuzz::forgetPreviousInput();
    eng::Engine& engine = eng::Engine::get();
    engine.loadScene(0);
    bb::Console console(engine);
    double secondsLeft = kGameSecondsPerInput;
    for (const std::string& line : linesOf(bytes, size)) {
        if (!withinTheHarness(line, secondsLeft)) continue;
        checkAnswer(line, console.execute(line));
        if (console.finished() || engine.app().quitRequested) break;
        if (engine.scene()) {
            auto broken = bb::invariants::brokenRules(*engine.scene(), bb::fuzz::data(),
                                                      bb::invariants::Game::FromAnyFile);
            if (!broken.empty()) bb::fuzz::fail(broken.front() + "\nafter: " + line);
        }
    }
    engine.closeScene();
    return 0;
}
