#pragma once
// A game played by the benchmarks: booted once per process, started the way a
// player starts one (through the menu's choices), in a data folder of its own.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/boot.h"
#include "app/console.h"
#include "core/gm.h"
#include "platform/engine.h"

namespace bench {

namespace fs = std::filesystem;

// The data folder of this benchmark run; removed when the process ends.
inline const fs::path& dataFolder() {
    struct Folder {
        fs::path path = fs::temp_directory_path() / ("beigebox_bench_data_" + std::to_string(getpid()));
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path;
}

// Boots the game once: data folder, seed, the shipped catalogue, the scenes.
inline bool bootOnce() {
    static const bool booted = [] {
        bb::AppOptions options;
        options.dataDir = dataFolder().string();
        options.seed = 3;
        options.headless = true;
        std::ostringstream err;
        if (!bb::bootGame(options, err)) {
            std::cerr << err.str();
            return false;
        }
        auto& engine = eng::Engine::get();
        engine.setScreen(std::make_unique<eng::BlankScreen>(1080, 2340));
        engine.setAudio(std::make_unique<eng::RecordingAudio>());
        return true;
    }();
    return booted;
}

// A new normal game in the game scene, driven through the console; null when
// the game could not start.
inline std::unique_ptr<bb::Console> newGame(const std::string& saveName, int startingYear, uint64_t seed = 3) {
    if (!bootOnce()) return nullptr;
    auto& engine = eng::Engine::get();
    engine.closeScene();
    engine.random().setSeed(seed);
    auto console = std::make_unique<bb::Console>(engine);
    console->execute("open-scene 0");
    console->execute("set-menu loadAction=0 saveName=" + saveName + " difficulty=2 startingYear=" +
                     std::to_string(startingYear) + " sbm=0");
    console->execute("open-scene 1");
    if (!engine.scene() || engine.scene()->index() != 1 || !bb::gm::m) return nullptr;
    return console;
}

}  // namespace bench
