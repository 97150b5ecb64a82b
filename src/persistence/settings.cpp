#include "persistence/settings.h"

#include <cstdio>

#include "platform/engine.h"
#include "platform/json_records.h"

namespace bb {

void settings::loadFromFile() {
    auto& folder = eng::Engine::get().data();
    auto text = folder.readText(kFileName);
    if (!text) {
        eng::debugLog("Couldn't load data, making new settings file");
        saveToFile();
        return;
    }
    // A file that is not a settings object is replaced by a fresh one rather
    // than leaving the player with a volume nobody chose.
    eng::Json json = eng::Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object() ||
        (json.contains("masterVolume") && !json["masterVolume"].is_number())) {
        eng::debugLog("Couldn't read settings.kvto, making new settings file");
        saveToFile();
        return;
    }
    if (json.contains("masterVolume")) settingsSave.masterVolume = json["masterVolume"].get<float>();
    setValues();
}

void settings::getValues() {
    if (masterVolumeSlider) settingsSave.masterVolume = masterVolumeSlider->value();
}

void settings::setValues() {
    if (masterVolumeSlider) masterVolumeSlider->setValueWithoutNotify(settingsSave.masterVolume);
    updateUI();
}

void settings::updateUI() {
    if (!masterVolumeText) return;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f", double(settingsSave.masterVolume) * 100.0);
    masterVolumeText->text = std::string("Master volume ") + buf + "%";
}

void settings::saveToFile() {
    getValues();
    eng::Json json = eng::Json::object();
    json["masterVolume"] = settingsSave.masterVolume;
    eng::Engine::get().data().writeText(kFileName, json.dump());
}

}  // namespace bb
