// A text with a character the game's font lacks: drawn with a fuller font
// once there is one, asked for once, and a character no font has is logged
// once. DejaVu Sans Mono stands for the web page's cut-down font: it lacks
// characters DejaVu Sans has (Ǆ, ԁ), and neither has the CJK ideographs.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/app_services.h"
#include "platform/sdl/fonts.h"

namespace {

const std::string kFontFolder = "/usr/share/fonts/truetype/dejavu/";
const std::string kFewer = kFontFolder + "DejaVuSansMono.ttf";
const std::string kFuller = kFontFolder + "DejaVuSans.ttf";

class Fonts_Fuller : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogCapture(true); }
    void TearDown() override { eng::setLogCapture(false); }
    static int glyphIndex(TTF_Font* font, char32_t c) { return TTF_GlyphIsProvided32(font, Uint32(c)); }
    eng::Fonts fonts{kFewer};
};

TEST_F(Fonts_Fuller, ATextTheFontDrawsWholeKeepsTheRegularFaceAndAsksForNothing) {
    int asked = 0;
    fonts.onFullerFontWanted([&] { ++asked; });
    for (const std::string text : {"Money: 1,250.5", "Caf\xC3\xA9 \xE2\x86\x92 \xCE\xA9 \xD0\x96", ""})
        EXPECT_EQ(fonts.forText(text, 40, false), fonts.get(40, false)) << text;
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(eng::capturedLog().empty());
}

TEST_F(Fonts_Fuller, AMissingCharacterAsksOnceForTheFullerFontThenDrawsWithIt) {
    int asked = 0;
    fonts.onFullerFontWanted([&] { ++asked; });
    const std::string dz = "Save \xC7\x84";  // U+01C4
    const unsigned before = fonts.generation();
    EXPECT_EQ(fonts.forText(dz, 40, false), fonts.get(40, false));
    EXPECT_EQ(fonts.forText(dz + "!", 40, true), fonts.get(40, true));
    EXPECT_EQ(asked, 1);
    // While the fuller font is on its way, nothing is logged as missing.
    EXPECT_TRUE(eng::capturedLog().empty());

    fonts.useFullerFont(kFuller);
    EXPECT_NE(fonts.generation(), before);
    for (bool bold : {false, true}) {
        TTF_Font* face = fonts.forText(dz, 40, bold);
        ASSERT_NE(face, nullptr);
        EXPECT_NE(face, fonts.get(40, bold));
        EXPECT_NE(glyphIndex(face, 0x01C4), 0);
    }
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(eng::capturedLog().empty());
}

TEST_F(Fonts_Fuller, ACharacterNoFontHasIsLoggedOnceAndDrawnAsABox) {
    const std::string ideographs = "\xE4\xB8\x80\xE4\xB8\x80";  // U+4E00 twice
    // No fuller font to ask for (the desktop): the regular face draws its box.
    EXPECT_EQ(fonts.forText(ideographs, 40, false), fonts.get(40, false));
    fonts.useFullerFont(kFuller);
    TTF_Font* fuller = fonts.forText(ideographs + " \xD4\x81", 40, false);  // and U+0501, which the fuller has
    EXPECT_NE(fuller, fonts.get(40, false));
    EXPECT_EQ(eng::capturedLog(),
              std::vector<std::string>{"no glyph for U+4E00 in the font: it is drawn as a box"});
}

}  // namespace
