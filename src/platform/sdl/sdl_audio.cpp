/*
 * Plays mono clips by resampling each one to the output's rate and adding it to a list of voices
 * that SDL's audio callback mixes into every output channel. The output is opened by start(),
 * closed by rest() after a quiet spell and reopened by play() through wake(). The caller and the
 * callback share the voice list, so code outside the callback takes the device lock to touch it.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/app_services.h"

namespace eng {

namespace {

constexpr int kWantedRate = 44100;
constexpr int kBufferFrames = 512;
constexpr size_t kMaxVoices = 16;
// The resampler keeps back the end of its input until more arrives; silence
// after the clip pushes the whole tail out before the flush.
constexpr int kTailPadding = 1024;
constexpr float kMinPitch = 0.05f, kMaxPitch = 8.0f;

}  // namespace

SdlAudioDevice::SdlAudioDevice(double quietSecondsBeforeRest, bool startNow) : quietSeconds_(quietSecondsBeforeRest) {
    if (startNow) start();
}

void SdlAudioDevice::start() {
    if (started_) return;
    // Set before trying, so a failed start is not repeated by later plays; available_ then stays
    // false and play() returns early.
    started_ = true;
    if (!holdSoundSystem()) {
        debugLog(std::string("no sound: ") + SDL_GetError());
        return;
    }
    if (!open()) {
        debugLog(std::string("no sound device, playing silently: ") + SDL_GetError());
        releaseSoundSystem();
        return;
    }
    available_ = true;
    // The quiet time counts from the opening, so an output that has played nothing yet isn't
    // closed at once.
    soundEnds_ = now();
}

// SDL counts its users of the sound system: it runs while one holds it.
bool SdlAudioDevice::holdSoundSystem() {
    if (holdsSoundSystem_) return true;
    holdsSoundSystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return holdsSoundSystem_;
}

void SdlAudioDevice::releaseSoundSystem() {
    if (!holdsSoundSystem_) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    holdsSoundSystem_ = false;
}

// On failure available_ stays true, so the next play tries again.
bool SdlAudioDevice::wake() {
    if (!holdSoundSystem()) return false;
    if (open()) return true;
    releaseSoundSystem();
    return false;
}

double SdlAudioDevice::now() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

bool SdlAudioDevice::open() {
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Rate and channel count may differ from the request, but the sample format may not: SDL
    // converts if it must, and mix() can rely on floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) return false;
    rate_ = have.freq;
    channels_ = std::max<int>(1, have.channels);
    // SDL opens devices paused. The callback starts running here, so rate_ and channels_ must be
    // set by now.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

double SdlAudioDevice::rest() {
    if (!device_) return 0;
    // Nothing is left sounding once the last play has ended (the mixer drops
    // each voice as it ends).
    const double quietFor = now() - soundEnds_;
    // Returns the seconds until resting is worth another try. With a limit of 2, a sound that
    // ended 0.5 s ago gives 1.5, and one with 3 s still to go gives 5. The 0.05 floor covers
    // voices that outlast the estimate.
    if (quietFor < quietSeconds_ || playingCount() > 0) return std::max(quietSeconds_ - quietFor, 0.05);
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    // A sound system left running keeps watching for devices coming and
    // going: ALSA's watch wakes every few seconds for good.
    releaseSoundSystem();
    return 0;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    releaseSoundSystem();
}

std::vector<float> SdlAudioDevice::resample(const AudioClip& clip, float pitch, int outputRate) {
    pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, kMinPitch, kMaxPitch);
    // Pitch is applied by misstating the input rate: a 22050 Hz clip at pitch 2 counts as 44100
    // Hz, so on a 44100 Hz output its samples are used as they are and last half as long.
    int inputRate = std::max(1, int(std::lround(double(clip.sampleRate) * pitch)));
    if (clip.samples.empty()) return {};
    if (inputRate == outputRate) return clip.samples;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, inputRate, AUDIO_F32SYS, 1, outputRate);
    if (!stream) return {};
    std::vector<float> padded = clip.samples;
    padded.resize(padded.size() + kTailPadding, 0.0f);
    SDL_AudioStreamPut(stream, padded.data(), int(padded.size() * sizeof(float)));
    SDL_AudioStreamFlush(stream);
    std::vector<float> out(size_t(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    int got = SDL_AudioStreamGet(stream, out.data(), int(out.size() * sizeof(float)));
    SDL_FreeAudioStream(stream);
    out.resize(size_t(std::max(0, got)) / sizeof(float));
    // The padding comes back as silence; only the clip's own length is kept.
    size_t clipLength = size_t(std::ceil(double(clip.samples.size()) * outputRate / inputRate));
    if (out.size() > clipLength) out.resize(clipLength);
    return out;
}

void SdlAudioDevice::play(const ClipPtr& clip, float volume, float pitch) {
    start();
    if (!available_ || !clip || volume <= 0) return;
    if (!device_ && !wake()) return;
    Voice voice;
    // Resampled after wake(), which may have reopened the output at another rate, and before the
    // lock, so the callback isn't held up by the work.
    voice.samples = resample(*clip, pitch, rate_);
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    if (voice.samples.empty()) return;
    soundEnds_ = std::max(soundEnds_, now() + double(voice.samples.size()) / double(rate_));
    SDL_LockAudioDevice(device_);
    // At the limit the oldest voice is cut off to make room for the new one.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back(std::move(voice));
    SDL_UnlockAudioDevice(device_);
}

size_t SdlAudioDevice::playingCount() const {
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    size_t n = voices_.size();
    SDL_UnlockAudioDevice(device_);
    return n;
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // The length is in bytes: 4096 bytes of stereo floats are 4096 / 4 / 2 = 512 frames.
    int frames = length / int(sizeof(float)) / device->channels_;
    device->mix(reinterpret_cast<float*>(stream), frames);
}

// Runs inside SDL's callback, which already holds the device lock. The buffer is zeroed first
// because voices are added onto it.
void SdlAudioDevice::mix(float* out, int frames) {
    std::fill(out, out + size_t(frames) * channels_, 0.0f);
    for (Voice& v : voices_) {
        size_t n = std::min<size_t>(size_t(frames), v.samples.size() - v.at);
        for (size_t i = 0; i < n; ++i) {
            float s = v.samples[v.at + i] * v.volume;
            for (int c = 0; c < channels_; ++c) out[i * channels_ + c] += s;
        }
        v.at += n;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.at >= v.samples.size(); });
    // Limits the finished sum rather than each voice: 0.8 + 0.7 becomes 1, while 0.8 + 0.7 - 0.6
    // passes unchanged as 0.9.
    for (size_t i = 0; i < size_t(frames) * channels_; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace eng
