// The settings file and the two scenes' settings controllers.

#include "persistence/settings.h"
#include "world_catalogues.h"

namespace bb::savetest {
namespace {

// Gives the tests the settings record that the menu scene loads, and the volume of the newest
// sound handed to the recording audio.
class Settings_File : public SaveWorld {
protected:
    settings& menuSettings() const { return *menu->_settings.get(); }
    // Needs at least one sound played before the call, since back() has nothing to return on an
    // empty list. The cast throws if the engine runs with another audio implementation.
    float lastVolume() const { return dynamic_cast<eng::RecordingAudio&>(engine().audio()).plays.back().volume; }
};

TEST_F(Settings_File, TheFirstStartWritesTheSlidersValueAndShowsIt) {
    openMenu();
    EXPECT_TRUE(logged("Couldn't load data, making new settings file"));
    EXPECT_EQ(fileText("settings.kvto"), "{\"masterVolume\":1.0}");
    EXPECT_EQ(labelText("MasterVolumeText"), "Master volume 100%");
    EXPECT_EQ(menuSettings().settingsSave.masterVolume, 1.0f);
}

TEST_F(Settings_File, AStoredVolumeSetsTheSliderAndTheLabel) {
    writeFile("settings.kvto", "{\"masterVolume\":0.25}");
    openMenu();
    EXPECT_EQ(menuSettings().settingsSave.masterVolume, 0.25f);
    EXPECT_EQ(menuSettings().masterVolumeSlider->value(), 0.25f);
    EXPECT_EQ(labelText("MasterVolumeText"), "Master volume 25%");
    EXPECT_EQ(fileText("settings.kvto"), "{\"masterVolume\":0.25}");
    EXPECT_FALSE(logged("Couldn't load data, making new settings file"));
}

// The label is worked out from the record, so each case writes the record and calls updateUI
// without touching the slider. 0.256 is 25.6 percent and shows 26, while 0.994 is 99.4 and shows
// 99, not 100.
TEST_F(Settings_File, ThePercentLabelRoundsToWholePercent) {
    openMenu();
    const std::pair<float, const char*> cases[] = {
        {0, "Master volume 0%"}, {0.256f, "Master volume 26%"}, {0.994f, "Master volume 99%"}, {0.5f, "Master volume 50%"}};
    for (const auto& [volume, text] : cases) {
        menuSettings().settingsSave.masterVolume = volume;
        menuSettings().updateUI();
        EXPECT_EQ(labelText("MasterVolumeText"), text);
    }
}

TEST_F(Settings_File, AFileThatCannotBeReadIsReplacedByAFreshOne) {
    for (const char* text : {"nonsense", "[0.5]", "{\"masterVolume\":\"loud\"}", ""}) {
        SCOPED_TRACE(text);
        // Without clearing, the message from the previous pass would satisfy the check of this
        // one.
        eng::capturedLog().clear();
        writeFile("settings.kvto", text);
        openMenu();
        EXPECT_TRUE(logged("Couldn't read settings.kvto, making new settings file"));
        EXPECT_EQ(fileText("settings.kvto"), "{\"masterVolume\":1.0}");
        EXPECT_EQ(labelText("MasterVolumeText"), "Master volume 100%");
    }
}

// An object without the key still counts as readable, so the value of 1 set in the scene stays and
// the file is left as "{}", not rewritten.
TEST_F(Settings_File, AFileWithoutTheKeyKeepsTheScenesValue) {
    writeFile("settings.kvto", "{}");
    openMenu();
    EXPECT_EQ(menuSettings().settingsSave.masterVolume, 1.0f);
    EXPECT_EQ(menuSettings().masterVolumeSlider->value(), 1.0f);
    EXPECT_EQ(fileText("settings.kvto"), "{}");
}

// 7 comes down to 1 and -2.5 comes up to 0. Opening the menu again makes it read the second file.
TEST_F(Settings_File, AVolumeBeyondTheSlidersRangeIsBroughtIntoIt) {
    writeFile("settings.kvto", "{\"masterVolume\":7}");
    openMenu();
    EXPECT_EQ(menuSettings().settingsSave.masterVolume, 1.0f);
    writeFile("settings.kvto", "{\"masterVolume\":-2.5}");
    openMenu();
    EXPECT_EQ(menuSettings().settingsSave.masterVolume, 0.0f);
}

TEST_F(Settings_File, SoundsFollowTheRecordNotTheSlider) {
    writeFile("settings.kvto", "{\"masterVolume\":0.25}");
    openMenu();
    // Moves the slider without raising its change event, so the record stays at 0.25 until
    // getValues copies the slider's 0.5 into it.
    menuSettings().masterVolumeSlider->setValueWithoutNotify(0.5f);
    menu->playSound(0);
    EXPECT_EQ(lastVolume(), 0.25f);
    EXPECT_EQ(fileText("settings.kvto"), "{\"masterVolume\":0.25}");
    menuSettings().getValues();
    menu->playSound(0);
    EXPECT_EQ(lastVolume(), 0.5f);
}

TEST_F(Settings_File, AVolumeSetInTheMenuReachesTheGameThroughTheFile) {
    openMenu();
    find("SettingsWindow")->setActive(true);
    // Unlike setValueWithoutNotify, this raises the change event, which is why the label follows
    // before the window is closed.
    control<eng::Slider>("MasterVolumeSlider")->setValue(0.4f);
    EXPECT_EQ(labelText("MasterVolumeText"), "Master volume 40%");
    ASSERT_TRUE(tap("CloseSettingsWindowButton"));
    EXPECT_EQ(fileText("settings.kvto"), "{\"masterVolume\":0.4}");
    EXPECT_FALSE(shown("SettingsWindow"));

    // The game scene has its own settings controller, so the 0.4 found there shows that its record
    // and its slider were both filled from the saved value.
    openNewGame("Quiet");
    EXPECT_EQ(game->_settings->settingsSave.masterVolume, 0.4f);
    EXPECT_EQ(game->_settings->masterVolumeSlider->value(), 0.4f);
    game->playSound(0);
    EXPECT_EQ(lastVolume(), 0.4f);
}

}  // namespace
}  // namespace bb::savetest
