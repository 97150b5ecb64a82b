// The window, driven by a script: it visits every place of the game and takes
// a screenshot of each, as a player would see them. Runs the real program with
// SDL's dummy video driver (or the display it is given, such as Xvfb's).

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "png_file.h"

// Starts the built program as a child process with a script of commands, then judges the run by
// what it leaves on disk: the answers on its standard output and one PNG for each place. The place
// table both writes the script and names the pictures read back, so the two stay in step. The
// checks run from exit status and count of answers to the pictures' size and variety, and end with
// the money label, whose answer gives the colour and position to look for in the pixels.
extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kPlaces[][2] = {{"EnableRoomButton", "room"},         {"EnableShedButton", "shed"},
                                  {"EnableDumpsterButton", "dumpster"}, {"EnablePcShopButton", "shop"},
                                  {"EnableOutsideButton", "outside"},   {"EnableBenchmarkButton", "hall"}};

// Runs the program with `args`, standard output into `out`; returns its exit status.
int runProgram(const std::vector<std::string>& args, const fs::path& out) {
    // posix_spawn takes writable char pointers, so argv points into local string copies. They must
    // outlive the spawn and must not be resized once their pointers are taken.
    std::vector<char*> argv;
    std::string binary = BEIGEBOX_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Without a display the dummy driver gives a window all the same.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Set in this process, because the child gets its environment through environ; a driver chosen
    // by the caller wins.
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn and a child ended by a signal both give -1, so neither can pass for exit
    // status 0.
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Packs red, green and blue into one number and ignores alpha: (1, 2, 3) becomes 0x010203.
size_t distinctColours(const eng::Picture& p) {
    std::set<uint32_t> seen;
    for (const auto& c : p.pixels()) seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    return seen.size();
}

// Both pictures need the same, non-zero size, since a's length bounds the index into b and is the
// divisor; the test asserts the sizes first.
double shareDiffering(const eng::Picture& a, const eng::Picture& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] == b.pixels()[i] ? 0 : 1;
    return double(n) / double(a.pixels().size());
}

class Render_Window : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("beigebox_window_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST_F(Render_Window, AScriptedSessionShowsTheArtAndTextOfEveryPlace) {
    std::ofstream script(dir / "visit.txt");
    script << "set-menu loadAction=0 saveName=tour difficulty=2 startingYear=1995 sbm=0\n"
           << "open-scene 1\n";
    for (auto& [button, name] : kPlaces)
        script << "tap " << button << "\nscreenshot " << (dir / (std::string(name) + ".png")).string() << "\n";
    script << "get MoneyText\nquit\n";
    script.close();

    int status = runProgram({"--size", "540x1170", "--seed", "3", "--data-dir", (dir / "data").string(), "--script",
                             (dir / "visit.txt").string()},
                            dir / "answers.txt");
    ASSERT_EQ(status, 0);

    std::ifstream answers(dir / "answers.txt");
    std::string line, moneyLine;
    size_t oks = 0;
    while (std::getline(answers, line)) {
        if (line == "\"ok\"") ++oks;
        if (line.find("\"MoneyText\"") != std::string::npos) moneyLine = line;
    }
    // Two opening commands, two for each of the six places and one of the closing pair make 15.
    // The answer to get is a JSON object, so it is not among the plain oks.
    EXPECT_EQ(oks, 2 + 2 * std::size(kPlaces) + 1) << "every command of the script answered ok";
    ASSERT_FALSE(moneyLine.empty());

    std::vector<eng::Picture> shots;
    for (auto& [button, name] : kPlaces) {
        shots.push_back(testpng::readPngFile(dir / (std::string(name) + ".png")));
        ASSERT_EQ(shots.back().width(), 540) << name;
        ASSERT_EQ(shots.back().height(), 1170) << name;
        EXPECT_GT(distinctColours(shots.back()), 100u) << name << " looks blank";
    }
    // Compares each pair once, 15 pairs for six places; more than a fifth of the pixels must
    // differ.
    for (size_t i = 0; i < shots.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(shareDiffering(shots[i], shots[j]), 0.2) << kPlaces[i][1] << " looks like " << kPlaces[j][1];

    // The money label's own colour is drawn inside its rectangle (the
    // screenshot is the canvas at half size).
    nlohmann::json money = nlohmann::json::parse(moneyLine);
    // The answer holds channels from 0 to 1, so 0.5 becomes lround(127.5) = 128. The pixel match
    // below is exact, so blended edges of letters do not count.
    auto c = money["color"];
    eng::Rgba colour{uint8_t(std::lround(c[0].get<double>() * 255)), uint8_t(std::lround(c[1].get<double>() * 255)),
                     uint8_t(std::lround(c[2].get<double>() * 255)), 255};
    int x0 = int(money["position"][0].get<double>() / 2), y0 = int(money["position"][1].get<double>() / 2);
    for (const auto& shot : shots) {
        size_t inLabel = 0;
        for (int y = y0; y < y0 + 40; ++y)
            for (int x = x0; x < x0 + 200; ++x) inLabel += shot.at(x, y) == colour ? 1 : 0;
        EXPECT_GT(inLabel, 30u) << "the money's text is missing";
    }
}
