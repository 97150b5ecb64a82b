#include "platform/engine.h"

#include <cmath>

#include "platform/refusals.h"
#include "platform/ui.h"

namespace eng {

namespace {

// Frame and step times are products of counts and fractions that are not
// exact in binary; this slack keeps a step due at 1.0 s from slipping a frame.
constexpr double kClockSlack = 1e-9;

constexpr int kDefaultScreenWidth = 1080;
constexpr int kDefaultScreenHeight = 2340;

}  // namespace

Engine& Engine::get() {
    // Never freed: the scene's objects must not outlive the registry they
    // use, and at exit nothing needs them any more.
    static Engine* engine = new Engine();
    return *engine;
}

Engine::Engine() { makeDefaultServices(); }

void Engine::makeDefaultServices() {
    audio_ = std::make_unique<RecordingAudio>();
    // The preferences go while the folder they point to still exists.
    prefs_.reset();
    data_.reset();
    app_ = std::make_unique<DesktopAppServices>();
    games_ = std::make_unique<FakeGamesService>();
    screen_ = std::make_unique<BlankScreen>(kDefaultScreenWidth, kDefaultScreenHeight);
}

void Engine::useDefaultDataFolder() { setDataFolder(std::make_unique<DataFolder>(DataFolder::defaultRoot())); }

void Engine::setDataFolder(std::unique_ptr<DataFolder> d) {
    if (!d) return;
    // The old preferences go while the folder they point to still exists.
    auto prefs = std::make_unique<Preferences>(d.get());
    prefs_ = std::move(prefs);
    data_ = std::move(d);
}

// ---- scenes ----

void Engine::registerScene(int index, SceneBuilder builder) { builders_[index] = std::move(builder); }

void Engine::loadScene(int index) {
    if (!builders_.count(index)) {
        refuse("Engine::loadScene", "there is no scene " + std::to_string(index) + " to open");
        return;
    }
    if (inFrame_) {
        pendingScene_ = index;
        return;
    }
    openScene(index);
}

void Engine::closeScene() {
    pendingScene_ = -1;
    retireScene();
    if (inFrame_) return;
    freeRetiredScenes();
    // At shutdown nothing the game wrote may still be on its way to the disk.
    if (data_) data_->flush();
}

void Engine::openScene(int index) {
    retireScene();
    const SceneBuilder builder = builders_[index];
    scene_ = std::make_unique<Scene>(index);
    scene_->scheduler().setNow(time_);
    // A scene asked for while this one is being built opens after the next frame.
    const bool wasInFrame = inFrame_;
    inFrame_ = true;
    builder(*scene_);
    scene_->begin();
    inFrame_ = wasInFrame;
}

void Engine::openPendingScene() {
    if (pendingScene_ < 0) return;
    const int index = pendingScene_;
    pendingScene_ = -1;
    // At the end of a frame no scene code is running: the old scene goes
    // before the new one wakes.
    retireScene();
    freeRetiredScenes();
    openScene(index);
}

void Engine::retireScene() {
    if (scene_) retired_.push_back(std::move(scene_));
}

void Engine::freeRetiredScenes() {
    std::vector<std::unique_ptr<Scene>> gone = std::move(retired_);
    retired_.clear();
    gone.clear();
}

// ---- time ----

void Engine::runFrame() {
    if (inFrame_) return;
    inFrame_ = true;
    ++frames_;
    time_ = static_cast<double>(frames_) * kFrameSeconds;
    if (scene_) scene_->scheduler().setNow(time_);

    while (static_cast<double>(physicsSteps_ + 1) * kPhysicsStep <= time_ + kClockSlack) {
        ++physicsSteps_;
        if (scene_) scene_->fixedUpdate(static_cast<float>(kPhysicsStep));
    }
    if (scene_) scene_->runPendingStarts();
    if (scene_) scene_->update(static_cast<float>(kFrameSeconds));
    if (scene_) scene_->scheduler().resumeTimed(time_);
    games_->pump();
    if (onDraw) onDraw();
    if (scene_) scene_->scheduler().resumeEndOfFrame();
    inFrame_ = false;

    collectDestroyed();
    freeRetiredScenes();
    openPendingScene();
}

void Engine::skipFrames(uint64_t frames) {
    if (inFrame_ || frames == 0) return;
    frames_ += frames;
    time_ = static_cast<double>(frames_) * kFrameSeconds;
    // The same count as the frames' own steps would have reached.
    while (static_cast<double>(physicsSteps_ + 1) * kPhysicsStep <= time_ + kClockSlack) ++physicsSteps_;
    if (scene_) scene_->scheduler().setNow(time_);
}

void Engine::advance(double seconds) {
    if (!(seconds > 0)) return;
    const long long frames = std::llround(seconds / kFrameSeconds);
    for (long long i = 0; i < frames; ++i) runFrame();
}

void Engine::seedRandom(uint64_t seed) {
    random_.setSeed(seed);
    // Any fixed change of the seed gives the looks a stream unrelated to the
    // world's (the generator's state is mixed from the seed).
    constexpr uint64_t kLooksStream = 0x6c6f6f6b73ULL;
    looksRandom_.setSeed(seed ^ kLooksStream);
}

void Engine::reset() {
    pendingScene_ = -1;
    retireScene();
    freeRetiredScenes();
    collectDestroyed();
    // A test's builders may capture the test itself.
    builders_.clear();
    inFrame_ = false;
    time_ = 0;
    physicsSteps_ = 0;
    frames_ = 0;
    seedRandom(1);
    camera_ = Camera{};
    setCanvasHeight(kCanvasHeight);
    setCanvasMargins({});
    onDraw = nullptr;
    makeDefaultServices();
}

}  // namespace eng
