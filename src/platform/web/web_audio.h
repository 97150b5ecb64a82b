#pragma once
// Sound in a browser through its Web Audio: each clip becomes one of the
// page's audio buffers the first time it plays, and every play is a source
// of its own on that buffer, its pitch the source's playback rate, mixed by
// the browser off the page's main thread. The browser lets a page sound
// only after a touch: the output resumes at the player's touches, so the
// first tap is heard.

#include <unordered_map>
#include <vector>

#include "platform/audio.h"

namespace eng::web {

class WebAudioDevice : public AudioDevice {
public:
    // How long the output stays running after the last play, so that quick
    // taps do not resume it anew each time.
    static constexpr double kQuietSecondsBeforeRest = 2;

    void start() override;
    void play(const ClipPtr& clip, float volume, float pitch) override;
    double rest() override;

private:
    int bufferOf(const ClipPtr& clip);

    bool started_ = false;
    double quietFrom_ = 0;  // when the last play ends, in the page's seconds
    std::unordered_map<const AudioClip*, int> buffers_;
    std::vector<ClipPtr> held_;  // the clips of buffers_, kept alive
};

}  // namespace eng::web
