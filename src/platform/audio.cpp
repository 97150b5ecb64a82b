#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "platform/engine.h"
#include "platform/threads.h"

namespace eng {

void AudioSource::playOneShot(const ClipPtr& clip) {
    if (!clip) return;
    Engine::get().audio().play(clip, volume, pitch);
}

ClipPtr findClip(const std::vector<ClipPtr>& clips, const std::string& name) {
    auto it = std::find_if(clips.begin(), clips.end(), [&](const ClipPtr& c) { return c && c->name == name; });
    return it == clips.end() ? nullptr : *it;
}

namespace {

constexpr int kSampleRate = 44100;
constexpr double kTwoPi = 6.283185307179586;
// Loud enough over the music-less game, with headroom for two clips at once.
constexpr float kPeak = 0.5f;

// One partial of a tone: a multiple of the note's frequency and its strength.
struct Partial {
    double ratio;
    double amplitude;
};

const std::vector<Partial> kPure = {{1, 1}};
// Odd harmonics falling fast: the round, soft tone of a toy square wave.
const std::vector<Partial> kSoftSquare = {{1, 1}, {3, 0.25}, {5, 0.08}};
const std::vector<Partial> kTriangle = {{1, 1}, {3, 0.11}, {5, 0.04}, {7, 0.02}};
// A small bell: harmonics plus the slightly sharp partial that makes it ring.
const std::vector<Partial> kBell = {{1, 1}, {2, 0.35}, {2.76, 0.12}, {4.1, 0.05}};

std::vector<Partial> sawtooth(int harmonics) {
    std::vector<Partial> partials;
    for (int k = 1; k <= harmonics; ++k) partials.push_back({double(k), 1.0 / k});
    return partials;
}
// Every table is made before main and so outlives the clips' synthesis,
// which a program ending at once (a start that failed) waits for as it ends:
// a table made by the synthesis itself would be gone while it still read it.
const std::vector<Partial> kTick = {{1, 1}, {2, 0.3}};
const std::vector<Partial> kSaw = sawtooth(14);

struct Note {
    double start = 0;   // seconds into the clip
    double length = 0;  // seconds
    double frequency = 440;
    double endFrequency = 0;  // glides there over the note when set
    const std::vector<Partial>* partials = &kPure;
    double attack = 0.005;  // seconds to full strength
    double decay = 0;       // time constant of the fall after the attack; 0 holds
    double release = 0.01;  // seconds of fade to silence at the end
    double gain = 1;
};

// Rises and falls along half a cosine: no corner, so no click.
double smoothStep(double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return 0.5 - 0.5 * std::cos(x * kTwoPi / 2);
}

// Strength at `t` seconds into the note with `remaining` seconds left, given
// the decay's fall so far; zero on the first and the last sample.
double envelope(const Note& note, double t, double remaining, double fallen) {
    double level = note.attack > 0 ? smoothStep(t / note.attack) : 1;
    if (note.decay > 0 && t > note.attack) level *= fallen;
    if (note.release > 0) level *= smoothStep(remaining / note.release);
    return level;
}

// The highest whole-number partial that is worked out from the fundamental.
constexpr int kMostHarmonics = 32;

int harmonicNumber(double ratio) {
    const double whole = std::round(ratio);
    return whole == ratio && whole >= 1 && whole <= kMostHarmonics ? int(whole) : 0;
}

void addNote(std::vector<float>& samples, const Note& note) {
    const size_t first = size_t(std::lround(note.start * kSampleRate));
    const size_t count = size_t(std::lround(note.length * kSampleRate));
    if (samples.size() < first + count) samples.resize(first + count, 0.0f);
    const double endFrequency = note.endFrequency > 0 ? note.endFrequency : note.frequency;
    // A glide is geometric: every sample multiplies the frequency by the same step.
    const double glide = count > 1 ? std::pow(endFrequency / note.frequency, 1.0 / double(count - 1)) : 1;
    std::vector<int> harmonicOf;
    int harmonics = 1;
    for (const Partial& p : *note.partials) {
        harmonicOf.push_back(harmonicNumber(p.ratio));
        harmonics = std::max(harmonics, harmonicOf.back());
    }
    // sin(k x) for k = 0..harmonics, each from the two before it: whole-number
    // partials cost no sine of their own.
    double harmonicSine[kMostHarmonics + 1] = {};
    // The decay falls by the same factor every sample after the attack.
    const double fallPerSample = note.decay > 0 ? std::exp(-1.0 / (note.decay * kSampleRate)) : 1;
    double fallen = 1;
    bool decaying = false;
    double frequency = note.frequency;
    double phase = 0;  // in cycles of the fundamental, integrated so glides stay smooth
    // A steady note turns the fundamental by the same angle every sample.
    const double turn = kTwoPi * note.frequency / kSampleRate;
    const double turnCosine = std::cos(turn), turnSine = std::sin(turn);
    double cosine = 1;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kSampleRate;
        const double angle = kTwoPi * phase;
        if (glide != 1) {
            cosine = std::cos(angle);
            harmonicSine[1] = std::sin(angle);
        } else if (i > 0) {
            const double turned = cosine * turnCosine - harmonicSine[1] * turnSine;
            harmonicSine[1] = harmonicSine[1] * turnCosine + cosine * turnSine;
            cosine = turned;
        }
        const double twiceCosine = 2 * cosine;
        for (int k = 2; k <= harmonics; ++k)
            harmonicSine[k] = twiceCosine * harmonicSine[k - 1] - harmonicSine[k - 2];
        double value = 0;
        for (size_t n = 0; n < harmonicOf.size(); ++n) {
            const Partial& p = (*note.partials)[n];
            if (frequency * p.ratio >= kSampleRate / 2.0) continue;  // would alias into a whistle
            value += p.amplitude * (harmonicOf[n] > 0 ? harmonicSine[harmonicOf[n]] : std::sin(angle * p.ratio));
        }
        if (note.decay > 0 && t > note.attack) {
            fallen = decaying ? fallen * fallPerSample : std::exp(-(t - note.attack) / note.decay);
            decaying = true;
        }
        const double level = envelope(note, t, double(count - 1 - i) / kSampleRate, fallen);
        samples[first + i] += float(note.gain * level * value);
        phase += frequency / kSampleRate;
        frequency *= glide;
    }
}

ClipPtr makeClip(const std::string& name, std::vector<Note> notes) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kSampleRate;
    for (const Note& note : notes) addNote(clip->samples, note);
    float loudest = 0;
    for (float s : clip->samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0) {
        for (float& s : clip->samples) s *= kPeak / loudest;
    }
    return clip;
}

ClipPtr clickClip() {
    return makeClip("click", {{.length = 0.035, .frequency = 1500, .endFrequency = 1100, .partials = &kTick,
                               .attack = 0.001, .decay = 0.008, .release = 0.006}});
}

// Two bell strokes a fourth apart, the second ringing out.
ClipPtr sellClip() {
    return makeClip("sell", {{.length = 0.4, .frequency = 1318.5, .partials = &kBell, .attack = 0.002,
                              .decay = 0.12, .release = 0.05, .gain = 0.8},
                             {.start = 0.11, .length = 0.7, .frequency = 1760, .partials = &kBell, .attack = 0.002,
                              .decay = 0.2, .release = 0.1}});
}

// A coin: a short low blip jumping up to a longer high one.
ClipPtr buyClip() {
    return makeClip("buy", {{.length = 0.07, .frequency = 987.77, .partials = &kSoftSquare, .attack = 0.002,
                             .release = 0.008, .gain = 0.8},
                            {.start = 0.07, .length = 0.3, .frequency = 1318.5, .partials = &kSoftSquare,
                             .attack = 0.002, .decay = 0.1, .release = 0.05}});
}

// Two slightly detuned low saws beat against each other into a buzz.
ClipPtr errorClip() {
    return makeClip("error", {{.length = 0.3, .frequency = 120, .endFrequency = 100, .partials = &kSaw,
                               .attack = 0.01, .release = 0.07},
                              {.length = 0.3, .frequency = 121.5, .endFrequency = 101.2, .partials = &kSaw,
                               .attack = 0.01, .release = 0.07, .gain = 0.7}});
}

// C major rising: C5 E5 G5 C6, the top note held a little longer.
ClipPtr winClip() {
    std::vector<Note> notes;
    const double pitches[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        notes.push_back({.start = 0.08 * i, .length = last ? 0.5 : 0.25, .frequency = pitches[i],
                         .partials = &kTriangle, .attack = 0.004, .decay = last ? 0.25 : 0.1,
                         .release = last ? 0.12 : 0.04});
    }
    return makeClip("win", std::move(notes));
}

ClipPtr bounceClip() {
    return makeClip("bounce", {{.length = 0.07, .frequency = 660, .endFrequency = 440, .partials = &kTriangle,
                                .attack = 0.002, .decay = 0.03, .release = 0.012}});
}

// A rising fifth, G5 to D6.
ClipPtr scoreClip() {
    return makeClip("score", {{.length = 0.1, .frequency = 783.99, .partials = &kTriangle, .attack = 0.003,
                               .release = 0.015, .gain = 0.8},
                              {.start = 0.09, .length = 0.25, .frequency = 1174.66, .partials = &kTriangle,
                               .attack = 0.003, .decay = 0.09, .release = 0.05}});
}

std::vector<ClipPtr> makeAllClips() {
    return {clickClip(), sellClip(), buyClip(), errorClip(), winClip(), bounceClip(), scoreClip()};
}

// The one set in the making or made; the clips are immutable once made.
std::shared_future<std::vector<ClipPtr>>& clipsInTheMaking() {
    static std::shared_future<std::vector<ClipPtr>> clips;
    return clips;
}

}  // namespace

void startSynthesizingClips() {
    auto& clips = clipsInTheMaking();
    // Made in place, as before, when no thread can be had.
    const std::launch how = kHasThreads ? std::launch::async | std::launch::deferred : std::launch::deferred;
    if (!clips.valid()) clips = std::async(how, makeAllClips).share();
}

// Every scene (and every test) shares one set instead of paying for the
// synthesis each time.
std::vector<ClipPtr> synthesizeClips() {
    startSynthesizingClips();
    return clipsInTheMaking().get();
}

}  // namespace eng
