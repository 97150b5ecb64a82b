#pragma once
// The master volume, stored in "settings.kvto" and shared by all saves. Each
// scene has its own controller and record.

#include "platform/object.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "records/settings_save.h"

namespace bb {

class settings : public eng::Cloneable<settings> {
public:
    SettingsSave settingsSave;
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<eng::Slider> masterVolumeSlider;
    eng::Ref<eng::Label> masterVolumeText;

    void awake() override { loadFromFile(); }
    void loadFromFile();
    void getValues();
    void setValues();
    void updateUI();
    void saveToFile();

    static constexpr const char* kFileName = "settings.kvto";
};

}  // namespace bb
