// A sound output that has nothing to play stops, so that an idle game lets
// the machine sleep, and starts again at the next play.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/sdl_audio.h"

namespace {

std::shared_ptr<const eng::AudioClip> tone(float seconds) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = "tone";
    clip->samples.assign(size_t(seconds * float(clip->sampleRate)), 0.25f);
    return clip;
}

class Audio_Rest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
};

TEST_F(Audio_Rest, ASilentOutputStopsAndTheNextPlayStartsIt) {
    eng::SdlAudioDevice device(0);
    ASSERT_TRUE(device.isOpen());
    EXPECT_TRUE(device.isRunning());
    EXPECT_EQ(device.rest(), 0);
    EXPECT_FALSE(device.isRunning());
    EXPECT_TRUE(device.isOpen()) << "resting is not losing the output";
    EXPECT_EQ(device.rest(), 0) << "nothing more to stop";

    device.play(tone(5), 1, 1);
    EXPECT_TRUE(device.isRunning());
    EXPECT_EQ(device.playingCount(), 1u);
    // While it sounds the output keeps running, and asks to be asked again.
    EXPECT_GT(device.rest(), 4);
    EXPECT_TRUE(device.isRunning());
}

// SDL's sound system watches for devices for as long as it runs (ALSA's
// watch wakes every few seconds), so a resting output lets go of it.
TEST_F(Audio_Rest, ARestingOutputLetsGoOfTheSoundSystemAndAPlayTakesItAgain) {
    {
        eng::SdlAudioDevice device(0);
        ASSERT_TRUE(device.isOpen());
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_EQ(device.rest(), 0);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        device.play(tone(1), 1, 1);
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_EQ(device.playingCount(), 1u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a device gone lets go too";
    // Someone else's hold on the sound system is theirs to end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    {
        eng::SdlAudioDevice device(0);
        EXPECT_EQ(device.rest(), 0);
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(Audio_Rest, TheOutputStaysForQuickTapsAfterASound) {
    eng::SdlAudioDevice device;
    ASSERT_TRUE(device.isOpen());
    const double again = device.rest();
    EXPECT_GT(again, eng::SdlAudioDevice::kQuietSecondsBeforeRest - 0.5);
    EXPECT_LE(again, eng::SdlAudioDevice::kQuietSecondsBeforeRest);
    EXPECT_TRUE(device.isRunning());
}

// The window opens the output after its first picture: until then nothing
// runs, and a sound played first opens it all the same.
TEST_F(Audio_Rest, AnOutputLeftForLaterOpensAtStartOrAtTheFirstPlay) {
    {
        eng::SdlAudioDevice device(0, false);
        EXPECT_FALSE(device.isOpen());
        EXPECT_FALSE(device.isRunning());
        EXPECT_EQ(device.rest(), 0);
        device.play(tone(1), 1, 1);
        EXPECT_TRUE(device.isOpen());
        EXPECT_EQ(device.playingCount(), 1u);
    }
    eng::SdlAudioDevice device(0, false);
    device.start();
    EXPECT_TRUE(device.isOpen());
    EXPECT_TRUE(device.isRunning());
    EXPECT_EQ(device.rest(), 0);
    device.start();
    EXPECT_FALSE(device.isRunning()) << "started once only: a rested output waits for a play";
}

TEST(Audio_RestSilent, WithoutAnOutputThereIsNothingToStop) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        eng::SdlAudioDevice device(0);
        EXPECT_FALSE(device.isOpen());
        EXPECT_EQ(device.rest(), 0);
        device.play(tone(1), 1, 1);
        EXPECT_FALSE(device.isRunning());
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
