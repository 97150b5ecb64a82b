#include "fuzz_game.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "pcmodel/catalogue_store.h"
#include "pcmodel/database.h"
#include "platform/app_services.h"
#include "records/menu_params.h"
#include "scenes/scenes.h"

namespace bb::fuzz {

namespace {

std::filesystem::path& folderPath() {
    static std::filesystem::path path;
    return path;
}

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folderPath(), ignored);
}

// Once per process: the engine, the game's catalogue and the scenes, on a
// fresh data folder that is removed when the process ends.
void startGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "beigebox-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) fail("cannot make a data folder in /tmp");
    folderPath() = pattern;
    std::atexit(removeFolder);

    auto& engine = eng::Engine::get();
    engine.reset();
    engine.setDataFolder(std::make_unique<eng::DataFolder>(folderPath()));
    auto app = std::make_unique<eng::DesktopAppServices>();
    app->launchBrowser = false;
    engine.setApp(std::move(app));
    // The log would grow without end over millions of inputs.
    eng::setLogCapture(false);
    catalogue();
    registerScenes();
}

}  // namespace

void forgetPreviousInput() {
    auto& engine = eng::Engine::get();
    engine.closeScene();
    for (const auto& entry : std::filesystem::directory_iterator(folderPath())) {
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
    // The preferences are read again from the now empty folder.
    engine.setDataFolder(std::make_unique<eng::DataFolder>(folderPath()));
    engine.seedRandom(1);
    engine.app().quitRequested = false;
    menuParams() = MenuParams{};
}

eng::DataFolder& data() { return eng::Engine::get().data(); }

void writeInput(const std::string& name, const uint8_t* bytes, size_t size) {
    if (!data().writeText(name, std::string(reinterpret_cast<const char*>(bytes), size)))
        fail("cannot write " + name + " into the data folder");
}

void fail(const std::string& what) {
    std::printf("FUZZ FAULT: %s\n", what.c_str());
    std::fflush(stdout);
    std::abort();
}

}  // namespace bb::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bb::fuzz::startGame();
    return 0;
}
