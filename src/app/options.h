#pragma once
// The command line of the beigebox program, shared by both front ends.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bb {

// The screen of a headless run when --size is not given: the reference canvas.
inline constexpr int kDefaultScreenWidth = 1080;
inline constexpr int kDefaultScreenHeight = 2340;

struct AppOptions {
    std::string dataDir;                  // empty: the platform's per-user folder
    std::optional<uint64_t> seed;         // none: seeded from the clock
    bool headless = false;
    std::string scriptPath;               // empty: commands come from standard input
    std::string cataloguePath;            // empty: the catalogue built into the game
    int width = 0, height = 0;            // 0 x 0: not given (headless uses the defaults above)
    bool fullscreen = false;
    std::string fontPath;                 // empty: the front end's own choice
    std::string backupPath;               // --backup: write the saves' archive here, then exit
    std::string restorePath;              // --restore: restore the saves from this archive, then exit
    bool replace = false;                 // a restored save takes the place of one of its name
    bool help = false;
    bool version = false;

    bool sizeGiven() const { return width > 0 && height > 0; }
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Options take their value as the
// next argument or after '=' (--seed 7, --seed=7).
ParsedOptions parseOptions(const std::vector<std::string>& args);
ParsedOptions parseOptions(int argc, const char* const* argv);

// The text of --help, ending in a newline.
std::string usageText();
// The line of --version: the program's name and the build's version.
std::string versionLine();

}  // namespace bb
