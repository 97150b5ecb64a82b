// A settings file of any content, read as the main menu starts. Whatever it
// held, the menu opens with a volume the slider can show, the label says it,
// and the file left behind is one the next start can read.

#include <cmath>

#include "core/mm.h"
#include "fuzz_game.h"
#include "nlohmann/json.hpp"
#include "persistence/settings.h"
#include "pcmodel/spec_texts.h"

namespace {

void checkTheVolume() {
    const bb::mm* menu = bb::mm::mmm;
    if (!menu || !menu->_settings) bb::fuzz::fail("the menu opened without its settings");
    const bb::settings& s = *menu->_settings.get();
    const float volume = s.settingsSave.masterVolume;
    if (!s.masterVolumeSlider || !s.masterVolumeText) bb::fuzz::fail("the settings lost their controls");
    const eng::Slider& slider = *s.masterVolumeSlider.get();
    if (!std::isfinite(volume) || volume < slider.minValue || volume > slider.maxValue)
        bb::fuzz::fail("the volume " + std::to_string(volume) + " is beyond the slider");
    if (slider.value() != volume) bb::fuzz::fail("the slider does not show the stored volume");
    if (s.masterVolumeText->text != "Master volume " + bb::fixedText(volume * 100, 0) + "%")
        bb::fuzz::fail("the label says " + s.masterVolumeText->text);
}

// The file the menu leaves (the input, or the fresh one it wrote) is a
// settings object whose volume, if any, is a number.
void checkTheFile() {
    const auto text = bb::fuzz::data().readText(bb::settings::kFileName);
    if (!text) bb::fuzz::fail("no settings file was left");
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) bb::fuzz::fail("the settings file left behind is not an object");
    if (!json.contains("masterVolume")) return;
    if (!json["masterVolume"].is_number()) bb::fuzz::fail("the volume left behind is not a number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    bb::fuzz::forgetPreviousInput();
    bb::fuzz::writeInput(bb::settings::kFileName, bytes, size);
    eng::Engine::get().loadScene(0);
    eng::Engine::get().advance(eng::kFrameSeconds);
    checkTheVolume();
    checkTheFile();
    eng::Engine::get().closeScene();
    return 0;
}
