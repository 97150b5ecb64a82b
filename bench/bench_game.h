#pragma once
// A game played by the benchmarks, natively and in the browser's frame page:
// booted once per process, started the way a player starts one (through the
// menu's choices), in a data folder of its own.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/boot.h"
#include "app/console.h"
#include "core/gm.h"
#include "pcmodel/pc_manager.h"
#include "platform/engine.h"
#include "platform/render/painter.h"
#include "platform/render/scene_drawer.h"
#include "trading/post_delivery.h"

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
    engine.seedRandom(seed);
    auto console = std::make_unique<bb::Console>(engine);
    console->execute("open-scene 0");
    console->execute("set-menu loadAction=0 saveName=" + saveName + " difficulty=2 startingYear=" +
                     std::to_string(startingYear) + " sbm=0");
    console->execute("open-scene 1");
    if (!engine.scene() || engine.scene()->index() != 1 || !bb::gm::m) return nullptr;
    return console;
}

// A random PC record of parts up to five years old with a monitor on it.
inline bb::PcDataPtr pcWithMonitor(bb::PcManager& pcs) {
    bb::PcDataPtr pc = pcs.randomPcData(0, 5);
    if (bb::PcDataPtr monitor = pcs.randomMonitorData(0, 5); pc && monitor) pc->pcMonitor = monitor->pcMonitor;
    return pc;
}

inline void fillSlots(bb::PcManager& pcs, const eng::ObjectRef& storage, size_t monitorsFrom) {
    if (!storage) return;
    for (size_t i = 0; i < storage->childCount(); ++i) {
        eng::Object* slot = storage->child(i);
        if (slot->childCount() > 0) continue;
        bb::PcDataPtr record = i >= monitorsFrom ? pcs.randomMonitorData(0, 5) : pcWithMonitor(pcs);
        if (record) pcs.spawnFromPcData(*record, slot, false);
    }
}

// The game as full as it gets: a PC with its monitor on both desk positions,
// every slot of the shed, the dumpster and the shop's counter taken (a third
// of them by monitors), the player's entry in the benchmark hall, and parcels
// on their way.
inline void fillEveryStorage(size_t parcels = 12) {
    bb::gm* game = bb::gm::m;
    auto* pcs = game ? game->sibling<bb::PcManager>() : nullptr;
    if (!pcs) return;
    for (const eng::ObjectRef& position : pcs->pcPivot)
        if (position && position->childCount() == 0)
            if (bb::PcDataPtr pc = pcWithMonitor(*pcs)) pcs->spawnFromPcData(*pc, position.get(), true);
    fillSlots(*pcs, game->shedStorage, 8);
    fillSlots(*pcs, game->dumpsterStorage, 7);
    fillSlots(*pcs, game->pcShopCounterStorage, 3);
    if (game->benchmarkStorage && game->benchmarkStorage->childCount() > 0) {
        eng::Object* entry = game->benchmarkStorage->child(game->benchmarkStorage->childCount() - 1);
        if (entry->childCount() == 0)
            if (bb::PcDataPtr pc = pcWithMonitor(*pcs)) pcs->spawnFromPcData(*pc, entry, false);
    }
    if (auto* post = game->sibling<bb::postDelivery>())
        for (size_t i = 0; i < parcels; ++i)
            if (bb::PcDataPtr pc = i % 3 == 2 ? pcs->randomMonitorData(0, 5) : pcs->randomPcData(0, 5))
                post->newPackageDelivery(pc, 1 + int(i % 3));
}

// Counts the drawing calls of a frame: the busiest place is the one with most.
class CountingPainter : public eng::Painter {
public:
    size_t calls = 0;
    void clear(eng::Rgba) override { ++calls; }
    void fillRect(eng::Rect, eng::Rgba) override { ++calls; }
    void fillRoundedRect(eng::Rect, float, eng::Rgba) override { ++calls; }
    void drawPicture(const eng::PicturePtr&, eng::Rect, eng::Rgba, float, bool, bool) override { ++calls; }
    void drawTextLine(const std::string&, eng::Vec2, float, bool, eng::Rgba) override { ++calls; }
    float measureText(const std::string& t, float size, bool) override { return size * 0.55f * float(t.size()); }
    float lineHeight(float size, bool) override { return size * 1.17f; }

protected:
    void applyClip(const std::optional<eng::Rect>&) override {}
};

inline constexpr const char* kPlaceButtons[] = {"EnableRoomButton",   "EnableShedButton",    "EnableDumpsterButton",
                                                "EnablePcShopButton", "EnableOutsideButton", "EnableBenchmarkButton"};

// Goes to each place of the game scene and stays at the one whose frame has
// the most drawing calls; its bar button's name, or empty without a scene.
inline std::string showBusiestPlace(bb::Console& console) {
    auto& engine = eng::Engine::get();
    std::string busiest;
    size_t most = 0;
    for (const char* button : kPlaceButtons) {
        console.execute(std::string("tap ") + button);
        CountingPainter counter;
        if (engine.scene()) eng::drawScene(*engine.scene(), engine.camera(), counter);
        if (counter.calls > most) {
            most = counter.calls;
            busiest = button;
        }
    }
    if (!busiest.empty()) console.execute("tap " + busiest);
    return busiest;
}

// "Room" of "EnableRoomButton".
inline std::string placeName(const std::string& button) {
    constexpr size_t kPrefix = 6, kSuffix = 6;
    return button.size() > kPrefix + kSuffix ? button.substr(kPrefix, button.size() - kPrefix - kSuffix) : button;
}

}  // namespace bench
