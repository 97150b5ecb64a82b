// The pictures beside the saves in the menu's list, end to end through the
// headless console: the game's own screenshots show as thumbnails, only the
// page on screen holds any, and a picture far beyond what a thumbnail needs
// (in pixels or in bytes) is never decoded, so a folder of huge pictures
// lists as lightly as one of the game's.

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console_game_test.h"
#include "persistence/save_file.h"
#include "persistence/save_names.h"
#include "platform/png.h"
#include "records/save_script.h"

namespace bb {
namespace {

// A PNG of one colour in a palette of one bit: a picture of any size in a few
// kilobytes, as a hostile or careless file beside a save can be.
void writeOneColourPng(const std::filesystem::path& file, int width, int height) {
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_FALSE(setjmp(png_jmpbuf(png)));
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[1] = {{30, 140, 60}};
    png_set_PLTE(png, info, palette, 1);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(width + 7) / 8, 0);
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

class Save_Pictures : public ConsoleGameTest {
protected:
    Save_Pictures() : ConsoleGameTest(5, "bb-save-pictures") {}

    void writeSave(const std::string& name) const {
        SaveScript s;
        s.saveName = name;
        s.difficulty = 2;
        s.year = 1999;
        s.month = 5;
        s.week = 2;
        std::ofstream(dir_ / saveFileName(name), std::ios::binary) << saveText(s);
    }
    void writeGameShot(const std::string& name, size_t extraBytes = 0) const {
        const std::vector<uint8_t> png = eng::encodePng(eng::Picture(540, 1170, eng::Rgba{200, 10, 10, 255}));
        std::ofstream out(dir_ / screenshotFileName(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // After the picture's end: a decoder reads up to it and stops.
        out << std::string(extraBytes, '\0');
    }
    void listSaves() {
        run("open-scene 0");
        run("advance 0.1");
        run("tap RefreshSavesButton");
        run("advance 0.1");
        page_ = 0;
    }
    // The list turned to the page of entry `i`, six to a page.
    void showPageOf(int i) {
        for (; page_ < i / kPerPage; ++page_) run("tap NextPageButton");
        for (; page_ > i / kPerPage; --page_) run("tap PreviousPageButton");
    }
    // The size of the picture entry `i` shows, as the list is now.
    eng::Json pictureAt(int i) {
        const eng::Json found = run("find SaveEntry" + std::to_string(i));
        if (found.empty()) return nullptr;
        return get(found[0].get<std::string>() + "/Screenshot")["picture"];
    }
    // The size of the picture an entry shows on its page, by the save's name.
    eng::Json pictureOf(const std::string& saveName) {
        for (int i = 0;; ++i) {
            const eng::Json found = run("find SaveEntry" + std::to_string(i));
            if (found.empty()) return nullptr;
            const std::string entry = found[0].get<std::string>();
            if (get(entry + "/SaveNameText")["label"] != saveName) continue;
            showPageOf(i);
            return get(entry + "/Screenshot")["picture"];
        }
    }
    static constexpr int kPerPage = 6;
    int page_ = 0;
};

// The size of the picture an entry shows when it has none of its own.
const eng::Json kNoPicture = eng::Json::array({50, 108});

TEST_F(Save_Pictures, APictureBeyondTheThumbnailsNeedIsNotDecoded) {
    struct Case {
        const char* save;
        int width, height;
        eng::Json shown;
    };
    const Case cases[] = {
        {"Square at the bound", 2048, 2048, eng::Json::array({256, 256})},
        {"A row beyond", 2048, 2049, kNoPicture},
        {"Wider than any screen", 4097, 2, kNoPicture},
        {"A strip thinner than the shrink", 4096, 15, kNoPicture},
        {"A strip as thick as it", 4096, 16, eng::Json::array({256, 1})},
        {"Huge", 8192, 8192, kNoPicture},
    };
    for (const Case& c : cases) {
        writeSave(c.save);
        writeOneColourPng(dir_ / screenshotFileName(c.save), c.width, c.height);
    }
    writeSave("Own");
    writeGameShot("Own");
    writeSave("Padded");
    writeGameShot("Padded", 16 * 1024 * 1024);
    writeSave("None");
    listSaves();
    EXPECT_EQ(pictureOf("Own"), eng::Json::array({270, 585})) << "the game's own screenshot, as a thumbnail";
    EXPECT_EQ(pictureOf("Padded"), kNoPicture) << "a file beyond the bound in bytes is not read";
    EXPECT_EQ(pictureOf("None"), kNoPicture);
    for (const Case& c : cases) EXPECT_EQ(pictureOf(c.save), c.shown) << c.save;
}

// A list of many saves holds the pictures of the page on screen only: the
// rest show the drawing of a PC until their page is turned to, and a page
// turned away from lets its pictures go.
TEST_F(Save_Pictures, OnlyThePageOnScreenHoldsItsPictures) {
    for (int i = 0; i < 14; ++i) {
        const std::string name = "Save " + std::to_string(i);
        writeSave(name);
        writeGameShot(name);
    }
    const eng::Json thumbnail = eng::Json::array({270, 585});
    listSaves();
    for (int page = 0; page < 3; ++page) {
        showPageOf(page * kPerPage);
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(pictureAt(i), i / kPerPage == page ? thumbnail : kNoPicture) << "entry " << i << ", page " << page;
    }
    showPageOf(0);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(pictureAt(i), i < kPerPage ? thumbnail : kNoPicture) << "entry " << i << ", back";
}

TEST_F(Save_Pictures, TwelveSavesWithHugePicturesAreAllListedWithoutThem) {
    for (int i = 0; i < 12; ++i) {
        const std::string name = "Save " + std::to_string(i);
        writeSave(name);
        writeOneColourPng(dir_ / screenshotFileName(name), 8192, 8192);
    }
    EXPECT_LT(std::filesystem::file_size(dir_ / screenshotFileName("Save 0")), 20'000u) << "a few kilobytes each";
    listSaves();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(pictureOf("Save " + std::to_string(i)), kNoPicture) << i;
}

}  // namespace
}  // namespace bb
