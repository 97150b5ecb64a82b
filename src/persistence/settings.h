#pragma once
// The master volume, stored in "settings.kvto" and shared by all saves. Each
// scene has its own controller and record; a change reaches the other scene
// only through the file.

#include <string>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "records/settings_save.h"

namespace bb {

// Reads a settings file's text over the record; false (and the record left
// as it was) when the text is no settings file.
bool readSettingsText(const std::string& text, SettingsSave& save);

class settings : public eng::Cloneable<settings> {
public:
    SettingsSave settingsSave;
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<eng::Slider> masterVolumeSlider;
    eng::Ref<eng::Label> masterVolumeText;

    // First start-up phase.
    void awake() override { loadFromFile(); }
    // Reads the file into the record and shows it; with no file (or one that
    // is not a settings file) writes a new one from the slider.
    void loadFromFile();
    // The record takes the slider's value: only then do the sounds follow it.
    void getValues();
    // The slider shows the record's value.
    void setValues();
    // "Master volume 25%", and " (not saved)" after it while the file
    // cannot be written.
    void updateUI();
    void saveToFile();

    static constexpr const char* kFileName = "settings.kvto";

private:
    void makeNewFile(const char* logLine);
    bool notStored_ = false;
};

}  // namespace bb
