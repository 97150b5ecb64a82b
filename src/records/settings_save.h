#pragma once

namespace bb {

struct SettingsSave {
    float masterVolume = 1;  // 1 is the audio source's full volume
};

}  // namespace bb
