#include "persistence/settings.h"

#include <algorithm>
#include <string>

#include "pcmodel/spec_texts.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/json_reading.h"

namespace bb {

namespace {

// A settings file is a few dozen bytes: one this large is none.
constexpr size_t kMostSettingsBytes = 64 * 1024;

}  // namespace

bool readSettingsText(const std::string& text, SettingsSave& save) {
    const eng::JsonReading reading = eng::readJson(text);
    const eng::Json& json = reading.document;
    if (!reading.ok() || !json.is_object() ||
        (json.contains("masterVolume") && !json.at("masterVolume").is_number()))
        return false;
    if (json.contains("masterVolume")) save.masterVolume = json.at("masterVolume").get<float>();
    return true;
}

void settings::loadFromFile() {
    auto text = eng::Engine::get().data().readText(kFileName, kMostSettingsBytes);
    if (!text) return makeNewFile("Couldn't load data, making new settings file");
    // A file that is not a settings object is replaced by a fresh one rather
    // than leaving the player with a volume nobody chose.
    if (!readSettingsText(*text, settingsSave))
        return makeNewFile("Couldn't read settings.kvto, making new settings file");
    // A volume beyond the slider's range is none the player could have set.
    if (masterVolumeSlider)
        settingsSave.masterVolume =
            std::clamp(settingsSave.masterVolume, masterVolumeSlider->minValue, masterVolumeSlider->maxValue);
    setValues();
}

void settings::makeNewFile(const char* logLine) {
    eng::debugLog(logLine);
    saveToFile();
    updateUI();
}

void settings::getValues() {
    if (masterVolumeSlider) settingsSave.masterVolume = masterVolumeSlider->value();
}

void settings::setValues() {
    if (masterVolumeSlider) masterVolumeSlider->setValueWithoutNotify(settingsSave.masterVolume);
    updateUI();
}

void settings::updateUI() {
    if (masterVolumeText)
        masterVolumeText->text = "Master volume " + fixedText(settingsSave.masterVolume * 100, 0) + "%" +
                                 (notStored_ ? " (not saved)" : "");
}

void settings::saveToFile() {
    getValues();
    eng::Json json = eng::Json::object();
    json["masterVolume"] = settingsSave.masterVolume;
    notStored_ = !eng::Engine::get().data().writeText(kFileName, json.dump());
    if (notStored_) eng::debugLog("Couldn't write settings.kvto; the volume lasts until the game closes");
    updateUI();
}

}  // namespace bb
