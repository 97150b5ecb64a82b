#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>

namespace eng::web {

namespace {

double pageSeconds() { return emscripten_get_now() / 1000; }

// The page's output and its buffers, on Module.beigeboxAudio; none where the
// browser has no Web Audio. The player's first touch, click or key lets the
// page sound: the output resumes within it, and later plays resume it
// themselves.
EM_JS(void, openThePagesAudio, (), {
    const AudioContextOfTheBrowser = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextOfTheBrowser) return;
    const audio = { context: new AudioContextOfTheBrowser(), buffers: [], unlocked: false };
    Module.beigeboxAudio = audio;
    const unlock = () => {
        if (audio.unlocked) return;
        audio.context.resume().then(() => { audio.unlocked = true; }, () => {});
    };
    for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown']) window.addEventListener(type, unlock, true);
});

EM_JS(int, pageHasAudio, (), { return Module.beigeboxAudio ? 1 : 0; });

EM_JS(int, makeBuffer, (const float* samples, int count, int sampleRate), {
    const audio = Module.beigeboxAudio;
    const buffer = audio.context.createBuffer(1, Math.max(1, count), sampleRate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
    audio.buffers.push(buffer);
    return audio.buffers.length - 1;
});

EM_JS(void, playBuffer, (int index, float volume, float rate), {
    const audio = Module.beigeboxAudio;
    if (audio.context.state === 'suspended' && audio.unlocked) audio.context.resume();
    const source = audio.context.createBufferSource();
    source.buffer = audio.buffers[index];
    source.playbackRate.value = rate;
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(audio.context.destination);
    source.start();
});

EM_JS(void, suspendThePagesAudio, (), {
    const audio = Module.beigeboxAudio;
    if (audio && audio.unlocked) audio.context.suspend();
});

}  // namespace

void WebAudioDevice::start() {
    if (started_) return;
    started_ = true;
    // Resumed by the first touch with nothing to play, the output rests again.
    quietFrom_ = pageSeconds();
    openThePagesAudio();
}

int WebAudioDevice::bufferOf(const ClipPtr& clip) {
    if (auto known = buffers_.find(clip.get()); known != buffers_.end()) return known->second;
    const int index = makeBuffer(clip->samples.data(), int(clip->samples.size()), clip->sampleRate);
    buffers_[clip.get()] = index;
    held_.push_back(clip);
    return index;
}

void WebAudioDevice::play(const ClipPtr& clip, float volume, float pitch) {
    if (!clip || clip->samples.empty() || pitch <= 0) return;
    start();
    if (!pageHasAudio()) return;
    playBuffer(bufferOf(clip), std::clamp(volume, 0.0f, 1.0f), pitch);
    const double seconds = double(clip->samples.size()) / clip->sampleRate / pitch;
    quietFrom_ = std::max(quietFrom_, pageSeconds() + seconds);
}

// A running output keeps the browser mixing silence; after a while of quiet
// it is suspended, and the next play resumes it.
double WebAudioDevice::rest() {
    if (!started_ || quietFrom_ == 0) return 0;
    const double left = quietFrom_ + kQuietSecondsBeforeRest - pageSeconds();
    if (left > 0) return left;
    quietFrom_ = 0;
    suspendThePagesAudio();
    return 0;
}

}  // namespace eng::web
