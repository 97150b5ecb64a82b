#include "app/boot.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "pcmodel/catalogue_store.h"
#include "pcmodel/database.h"
#include "platform/app_services.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/local_games_service.h"
#include "platform/number_culture.h"
#include "scenes/art/places.h"
#include "scenes/scenes.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/data_folder_storage.h"
#include "platform/web/web_app_services.h"
#endif

namespace bb {
namespace {

constexpr int kMainMenuScene = 0;

bool setUpDataFolder(const AppOptions& options, std::ostream& err) {
    std::filesystem::path root =
        options.dataDir.empty() ? eng::DataFolder::defaultRoot() : std::filesystem::path(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec || !std::filesystem::is_directory(root)) {
        err << "beigebox: cannot use " << root.string() << " as the data folder"
            << (ec ? ": " + ec.message() : std::string()) << "\n";
        return false;
    }
    auto folder = std::make_unique<eng::DataFolder>(root);
#ifdef __EMSCRIPTEN__
    // The browser keeps the folder in its own storage, written through after each change.
    eng::web::keepDataFolderInBrowser(*folder);
#endif
    eng::Engine::get().setDataFolder(std::move(folder));
    return true;
}

uint64_t clockSeed() {
    return uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

void seedRandom(const AppOptions& options) {
    eng::Engine::get().seedRandom(options.seed ? *options.seed : clockSeed());
}

// Far beyond any catalogue (the game's own is under 2 MB): a device or a
// stray huge file is refused at once rather than read for ever.
constexpr size_t kMaxCatalogueBytes = 256u << 20;

bool loadTheCatalogue(const AppOptions& options, std::ostream& err) {
#ifdef __EMSCRIPTEN__
    // The page's menu comes up first and needs no catalogue; the embedded
    // one (checked by the tests) is read when the game first asks for it.
    if (options.cataloguePath.empty()) return true;
#endif
    std::string text, source = "catalogue.json";
    if (options.cataloguePath.empty()) {
        text = embeddedCatalogueJson();
    } else {
        eng::FileRead file = eng::readRegularFileAt(options.cataloguePath, kMaxCatalogueBytes);
        if (!file.content) {
            err << "beigebox: cannot read the catalogue " << options.cataloguePath;
            // A missing file needs no more words.
            if (std::filesystem::exists(options.cataloguePath)) err << ": " << file.whyNot;
            err << "\n";
            return false;
        }
        text = std::move(*file.content);
        source = options.cataloguePath;
    }
    std::string error;
    std::unique_ptr<Database> db = loadCatalogue(text, source, error);
    if (!db) {
        err << "beigebox: " << error << "\n";
        return false;
    }
    setUnpaintedCatalogue(std::move(db));
    return true;
}

void setUpAppServices([[maybe_unused]] const AppOptions& options) {
#ifdef __EMSCRIPTEN__
    eng::Engine::get().setApp(std::make_unique<eng::WebAppServices>());
#else
    auto app = std::make_unique<eng::DesktopAppServices>();
    // A scripted run must never start a browser; the address is still recorded.
    app->launchBrowser = !options.headless;
    eng::Engine::get().setApp(std::move(app));
#endif
    // Achievements and the play-time board are kept in the data folder.
    eng::Engine::get().setGames(std::make_unique<eng::LocalGamesService>());
}

}  // namespace

// A false return undoes nothing: after a faulty catalogue the data folder is still set and the
// generator seeded. The folder comes first because the games service set up later keeps its
// records there.
bool bootGame(const AppOptions& options, std::ostream& err) {
    // Nothing else needs the sounds until the menu opens.
    eng::startSynthesizingClips();
    if (!setUpDataFolder(options, err)) return false;
    seedRandom(options);
    if (!loadTheCatalogue(options, err)) return false;
    setUpAppServices(options);
    registerScenes();
    return true;
}

bool bootDataFolder(const AppOptions& options, std::ostream& err) {
    if (!setUpDataFolder(options, err)) return false;
    // The achievements' progress is kept by the local service, in the folder.
    eng::Engine::get().setGames(std::make_unique<eng::LocalGamesService>());
    return true;
}

void openMainMenu() { eng::Engine::get().loadScene(kMainMenuScene); }

void prepareTheGameScene() {
    catalogue();
    eng::decimalSeparator();
    // A quarter of building the game scene at 6x throttling was painting
    // the six places' pictures.
    art::paintEveryPlace();
}

void closeGame() { eng::Engine::get().reset(); }

}  // namespace bb
