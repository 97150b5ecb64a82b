#pragma once
// Sound through SDL: every play is resampled for its pitch when it starts
// (a higher pitch is a faster, shorter clip) and mixed with the plays still
// sounding. With no sound device the game is silent and carries on.

#include <cstdint>
#include <vector>

#include "platform/audio.h"

namespace eng {

class SdlAudioDevice : public AudioDevice {
public:
    // How long the output stays running after the last sound ended, so that
    // quick taps do not open it anew each time.
    static constexpr double kQuietSecondsBeforeRest = 2;

    // Opens the default output, or stays silent; with `startNow` false the
    // output is opened by start() or the first play instead.
    explicit SdlAudioDevice(double quietSecondsBeforeRest = kQuietSecondsBeforeRest, bool startNow = true);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the output, once: starting SDL's sound and a sound server's
    // connection can take tens of milliseconds, which a window may rather
    // spend after its first picture is up.
    void start() override;
    void play(const ClipPtr& clip, float volume, float pitch) override;
    double rest() override;
    // There is an output to play on (it may be resting).
    bool isOpen() const { return available_; }
    // The output runs now.
    bool isRunning() const { return device_ != 0; }
    int sampleRate() const { return rate_; }
    // How many plays are still sounding.
    size_t playingCount() const;

    // The clip's samples at `outputRate` after a pitch change: the clip is
    // read `pitch` times faster. Used by play(); public for tests.
    static std::vector<float> resample(const AudioClip& clip, float pitch, int outputRate);

private:
    struct Voice {
        std::vector<float> samples;
        size_t at = 0;
        float volume = 1;
    };
    static void callback(void* self, uint8_t* stream, int length);
    void mix(float* out, int frames);
    bool open();
    // Starts the sound system and opens the output again after a rest.
    bool wake();
    bool holdSoundSystem();
    void releaseSoundSystem();
    static double now();

    bool started_ = false;
    bool available_ = false;
    bool holdsSoundSystem_ = false;
    double quietSeconds_;
    double soundEnds_ = 0;  // when the last play started ends, in now() seconds
    uint32_t device_ = 0;
    int rate_ = 44100;
    int channels_ = 1;
    std::vector<Voice> voices_;  // touched by the callback only under the device lock
};

}  // namespace eng
