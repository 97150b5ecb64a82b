// Sound through SDL: pitch really changes the sound, long clips keep their
// tail, and a machine without a sound device plays silently.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/sdl/sdl_audio.h"

namespace {

// Makes sine tones in memory and runs them through the resampler and through real device objects.
// The resampling tests call a static function and need no device; they judge the result by its
// length, its wave count and its loudness near the end. The device tests choose SDL's driver
// through the SDL_AUDIODRIVER variable, and shut the audio subsystem down first so that the next
// device starts with that driver.
eng::AudioClip sine(float hertz, float seconds, int rate = 44100) {
    eng::AudioClip clip;
    clip.name = "tone";
    clip.sampleRate = rate;
    clip.samples.resize(size_t(seconds * float(rate)));
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = 0.5f * std::sin(2 * float(M_PI) * hertz * float(i) / float(rate));
    return clip;
}

// The first sample has no predecessor, so a wave starting at zero does not count its first rise:
// 441 Hz for 0.5 s is 220.5 cycles and gives 220.
size_t upwardCrossings(const std::vector<float>& s) {
    size_t n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0 && s[i] >= 0) ? 1 : 0;
    return n;
}

}  // namespace

struct PitchCase {
    float pitch;
    // This is 22050 divided by the pitch: at 1.1 that is about 20045.
    size_t length;  // samples at 44100 for a 0.5 s clip
};

class Audio_Pitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(Audio_Pitch, AHigherPitchIsTheSameWaveFasterAndShorter) {
    eng::AudioClip clip = sine(441, 0.5f);
    std::vector<float> out = eng::SdlAudioDevice::resample(clip, GetParam().pitch, 44100);
    EXPECT_NEAR(double(out.size()), double(GetParam().length), 2.0);
    // Every cycle of the clip is still there, in less (or more) time: the frequency moved.
    EXPECT_NEAR(double(upwardCrossings(out)), 220.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Pitches, Audio_Pitch,
                         ::testing::Values(PitchCase{1.0f, 22050}, PitchCase{2.0f, 11025}, PitchCase{0.5f, 44100},
                                           PitchCase{1.1f, 20045}));

TEST(Audio_Resample, TheTailOfALongClipIsKept) {
    eng::AudioClip clip = sine(300, 1.5f, 22050);
    std::vector<float> out = eng::SdlAudioDevice::resample(clip, 0.9f, 48000);
    // Without this, the unsigned subtraction below could wrap around on a short result.
    ASSERT_GT(out.size(), 1000u);
    float loudestAtTheEnd = 0;
    // These 300 samples hold more than one cycle: 300 Hz at pitch 0.9 is 270 Hz, about 178 samples
    // at 48000, so a peak near 0.5 must appear.
    for (size_t i = out.size() - 400; i < out.size() - 100; ++i) loudestAtTheEnd = std::max(loudestAtTheEnd, std::fabs(out[i]));
    EXPECT_GT(loudestAtTheEnd, 0.4f);
}

TEST(Audio_Device, WithoutASoundDeviceTheGamePlaysSilently) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        eng::SdlAudioDevice device;
        EXPECT_FALSE(device.isOpen());
        auto clip = std::make_shared<const eng::AudioClip>(sine(440, 0.1f));
        device.play(clip, 1, 1.2f);
        EXPECT_EQ(device.playingCount(), 0u);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

TEST(Audio_Device, PlaysMixOnTheDummyDevice) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::SdlAudioDevice device;
    ASSERT_TRUE(device.isOpen());
    // Two seconds, so both audible plays are still running when they are counted.
    auto clip = std::make_shared<const eng::AudioClip>(sine(440, 2.0f));
    device.play(clip, 0.5f, 1);
    device.play(clip, 0.5f, 1.5f);
    device.play(clip, 0, 1);  // silent plays are not mixed at all
    EXPECT_EQ(device.playingCount(), 2u);
}
