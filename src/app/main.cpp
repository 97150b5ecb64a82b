/*
 * Parses the command line and picks one way to run: print help or the version, handle an archive,
 * or play in a window or headless. Help wins over the version, and both over the rest.
 */
#include <iostream>

#include "app/backup_command.h"
#include "app/boot.h"
#include "app/headless_front_end.h"
#include "app/options.h"
#include "app/window_front_end.h"

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kCannotStart = 1;

}  // namespace

int main(int argc, char** argv) {
    bb::ParsedOptions parsed = bb::parseOptions(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "beigebox: " << parsed.error << "\n\n" << bb::usageText();
        return kBadCommandLine;
    }
    const bb::AppOptions& options = parsed.options;
    if (options.help) {
        std::cout << bb::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << bb::versionLine() << "\n";
        return 0;
    }
    if (!options.backupPath.empty() || !options.restorePath.empty()) {
        if (!bb::bootDataFolder(options, std::cerr)) return kCannotStart;
        return bb::runBackupCommand(options, std::cout, std::cerr);
    }
    // Passed unrun to the window front end, which may call it on another thread; headless runs
    // call it here, before any device is set up.
    auto boot = [&options] { return bb::bootGame(options, std::cerr); };
    if (!options.headless) return bb::runWindow(options, boot);
    if (!boot()) return kCannotStart;
    const int status = bb::runHeadless(options);
    bb::closeGame();
    return status;
}
