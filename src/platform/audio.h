#pragma once
// Sound: clips synthesised at start-up, one source per scene, and a device
// that plays them (SDL in the window, a recorder headless).

#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace eng {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1 to 1
};
using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Plays the clip once; pitch 1 is the clip's own speed, 2 an octave up.
    virtual void play(const ClipPtr& clip, float volume, float pitch) = 0;
    // Opens the output, where that is worth putting off until the first
    // picture is up (a play before opens it itself).
    virtual void start() {}
    // Called when the game is about to sleep: an output that has been silent
    // for a while may stop (a running one wakes the machine many times a
    // second, silent or not) and starts again at the next play. Returns the
    // seconds after which it could stop, if asked again; 0 when there is
    // nothing left to stop.
    virtual double rest() { return 0; }
};

// Headless device: remembers every play so tests can check clip, volume, pitch.
class RecordingAudio : public AudioDevice {
public:
    struct Play {
        std::string clip;
        float volume;
        float pitch;
    };
    void play(const ClipPtr& clip, float volume, float pitch) override {
        plays.push_back({clip ? clip->name : std::string(), volume, pitch});
    }
    std::vector<Play> plays;
};

// One per scene, on the scene's manager object.
class AudioSource : public Cloneable<AudioSource> {
public:
    float volume = 1;
    float pitch = 1;
    void playOneShot(const ClipPtr& clip);
};

// The game's clips, made from code: "click", "sell", "buy", "error", "win",
// "bounce", "score".
std::vector<ClipPtr> synthesizeClips();
// Starts making the clips on a thread of their own, so that the start of the
// game does other work meanwhile; synthesizeClips() then waits for them.
void startSynthesizingClips();
ClipPtr findClip(const std::vector<ClipPtr>& clips, const std::string& name);

}  // namespace eng
