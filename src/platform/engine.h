#pragma once
// The engine: the current scene, the game clock, and the services the game's
// controllers use. One per process (Engine::get()); the app or a test sets its
// services before opening a scene.
//
// Clock: frames of 1/60 s of game time; physics steps of 0.02 s, run at the
// start of each frame for as many steps as game time has passed. A frame:
//   physics steps -> deferred starts -> update(dt) -> timed routines ->
//   draw (front end) -> end-of-frame routines -> free destroyed objects ->
//   scene change, if one was asked for.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/app_services.h"
#include "platform/audio.h"
#include "platform/data_folder.h"
#include "platform/games_service.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/tap.h"

namespace eng {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr double kPhysicsStep = 0.02;

class Engine {
public:
    static Engine& get();

    // ---- services, set by the app or the test before a scene opens ----
    // The world's generator: every rule of the game draws from it.
    Random& random() { return random_; }
    // Draws that only change how the game sounds or looks (a click's pitch):
    // a stream of their own, so that touching a control never moves the
    // world's draws and a seeded game depends only on what the player does.
    Random& looksRandom() { return looksRandom_; }
    // Seeds both generators from the game's one seed.
    void seedRandom(uint64_t seed);
    AudioDevice& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioDevice> a) { audio_ = std::move(a); }
    // The platform's own folder only when asked for before any other was set:
    // a game given its folder never makes or reads the default one.
    DataFolder& data() {
        if (!data_) useDefaultDataFolder();
        return *data_;
    }
    void setDataFolder(std::unique_ptr<DataFolder> d);  // also reloads preferences
    Preferences& prefs() {
        if (!prefs_) useDefaultDataFolder();
        return *prefs_;
    }
    AppServices& app() { return *app_; }
    void setApp(std::unique_ptr<AppServices> a) { app_ = std::move(a); }
    GamesService& games() { return *games_; }
    void setGames(std::unique_ptr<GamesService> g) { games_ = std::move(g); }
    Screen& screen() { return *screen_; }
    void setScreen(std::unique_ptr<Screen> s) { screen_ = std::move(s); }
    Camera& camera() { return camera_; }

    // ---- scenes ----
    using SceneBuilder = std::function<void(Scene&)>;
    void registerScene(int index, SceneBuilder builder);
    bool hasScene(int index) const { return builders_.count(index) != 0; }
    // Asks for a scene change; it happens at the end of the current frame,
    // or at once when no frame is running. An index with no builder does
    // nothing. The old scene's routines stop and it is no longer driven from
    // then on; its objects are freed at the next point where none of its code
    // can be on the stack (the end of a frame, or reset), so a button handler
    // that opens another scene returns safely.
    void loadScene(int index);
    Scene* scene() { return scene_.get(); }
    // Closes the current scene, opening none. Called from outside the
    // scene's code (shutdown, tests) it is freed at once, with every scene
    // closed earlier, and the data folder's background writes are waited
    // for; inside a frame it goes at the frame's end.
    void closeScene();

    // ---- time ----
    void runFrame();
    // Runs whole frames until `seconds` of game time have passed.
    void advance(double seconds);
    // Moves the clock on by `frames` whole frames, and the physics by the
    // steps they hold, without running them. Only for a caller that knows
    // those frames would change nothing: no input arrived, no routine is due
    // before the frame after them, and nothing moves or is moved at a step.
    void skipFrames(uint64_t frames);
    double time() const { return time_; }
    uint64_t frameCount() const { return frames_; }
    uint64_t physicsStepCount() const { return physicsSteps_; }
    // Called between update and end-of-frame routines: the front end draws here.
    std::function<void()> onDraw;

    // Back to a fresh engine (for tests): no scene and no registered
    // builders, clock at zero, random seed 1, default camera and services.
    void reset();

private:
    Engine();
    void openPendingScene();
    void openScene(int index);
    void retireScene();
    void freeRetiredScenes();
    void makeDefaultServices();
    void useDefaultDataFolder();

    Random random_;
    Random looksRandom_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<DataFolder> data_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<AppServices> app_;
    std::unique_ptr<GamesService> games_;
    std::unique_ptr<Screen> screen_;
    Camera camera_;
    std::map<int, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<Scene>> retired_;  // closed, not yet freed
    int pendingScene_ = -1;
    bool inFrame_ = false;
    double time_ = 0;
    uint64_t physicsSteps_ = 0;  // game time of the physics is steps x 0.02
    uint64_t frames_ = 0;
};

}  // namespace eng
