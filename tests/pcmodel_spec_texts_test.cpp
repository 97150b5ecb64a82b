/*
 * Checks how numbers and part data turn into the text the player reads. The first tests cover the
 * two number forms, one with fixed decimals and one as short as possible, and the later ones the
 * specification lines that are built with them, with each unit limit tried on both sides. The
 * decimal separator is shared state, set through useNumberCulture(). A test that changes it has to
 * set it back afterwards, because the other tests expect a point.
 */
#include <gtest/gtest.h>

#include "pcmodel/spec_texts.h"
#include "platform/number_culture.h"

namespace bb {
namespace {

// Ties are judged on the decimal digits as written, not on the exact binary value: the float
// nearest 2.675 lies slightly below it and must still give 2.68, and likewise 9.95 gives 10.0. A
// negative value that rounds to zero loses its sign, and large values never switch to an exponent.
TEST(NumberTexts, FixedDecimalsRoundTiesAwayFromZero) {
    const std::tuple<float, int, const char*> cases[] = {
        {281.25f, 1, "281.3"}, {-281.25f, 1, "-281.3"}, {0.125f, 2, "0.13"},  {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},      {2.675f, 2, "2.68"},     {0.05f, 1, "0.1"},    {9.95f, 1, "10.0"},
        {99.5f, 0, "100"},     {1.024f, 2, "1.02"},     {281.24f, 1, "281.2"}, {0, 1, "0.0"},
        {-0.04f, 1, "0.0"},    {1e-7f, 2, "0.00"},      {640, 0, "640"},      {12, 3, "12.000"},
        {1.5e9f, 1, "1500000000.0"}};
    for (auto [value, decimals, text] : cases) EXPECT_EQ(fixedText(value, decimals), text) << value;
}

// Shortest means the fewest digits that give the same float again. 0.00001 is still written out,
// while 2.5e-7 and 1e15 take an exponent of two digits.
TEST(NumberTexts, GeneralFormIsTheShortestThatReadsBack) {
    const std::pair<float, const char*> cases[] = {
        {4.77f, "4.77"}, {33, "33"},           {0.5f, "0.5"},      {200000, "200000"}, {0.1f, "0.1"},
        {-12.5f, "-12.5"}, {0, "0"},           {0.00001f, "0.00001"}, {1e15f, "1e+15"}, {2.5e-7f, "2.5e-07"},
        {16777216, "16777216"}};
    for (auto [value, text] : cases) EXPECT_EQ(generalText(value), text) << value;
}

// The tests' set-up installs this culture (scripts/setup.sh).
class NumberTexts_Comma : public ::testing::Test {
protected:
    void SetUp() override { eng::useNumberCulture("de_DE.UTF-8"); }
    void TearDown() override { eng::useNumberCulture(""); }
};

TEST_F(NumberTexts_Comma, TheCulturesSeparatorIsWritten) {
    // Stops here if the locale is absent, since every expectation below would then fail for that
    // reason alone.
    ASSERT_EQ(eng::decimalSeparator(), ",") << "the locale de_DE.UTF-8 is not installed: see scripts/setup.sh";
    EXPECT_EQ(fixedText(281.25f, 1), "281,3");
    EXPECT_EQ(fixedText(640, 0), "640");
    EXPECT_EQ(generalText(4.77f), "4,77");
    EXPECT_EQ(generalText(2.5e-7f), "2,5e-07");
    PcCpu cpu;
    cpu.cores = 2;
    // 2667 MHz is 2.667 GHz, rounded to 2,67: the specification lines follow the culture too.
    cpu.speed = 2667;
    EXPECT_EQ(cpuText(&cpu), "CPU: 2,67GHz, 2 Core(s)");
}

// "C" and a locale that does not exist must both end in a point, so a missing locale on a machine
// never breaks the texts.
TEST(NumberTexts_Culture, AMissingOrUnnamedLocaleWritesAPoint) {
    for (const char* name : {"C", "xx_NOWHERE.UTF-8"}) {
        eng::useNumberCulture(name);
        EXPECT_EQ(eng::decimalSeparator(), ".") << name;
        EXPECT_EQ(fixedText(1.5f, 1), "1.5");
    }
    eng::useNumberCulture("");
}

// Below 1000 the speed is written in its shortest form as MHz. From 1000 on it is divided by 1000
// and given two decimals, so 999 stays 999MHz and 1000 becomes 1.00GHz.
TEST(PcModel_SpecTexts, ProcessorAtTheUnitThreshold) {
    PcCpu cpu;
    cpu.cores = 1;
    const std::pair<float, const char*> cases[] = {
        {999, "CPU: 999MHz, 1 Core(s)"}, {1000, "CPU: 1.00GHz, 1 Core(s)"}, {4.77f, "CPU: 4.77MHz, 1 Core(s)"},
        {33, "CPU: 33MHz, 1 Core(s)"},   {2667, "CPU: 2.67GHz, 1 Core(s)"}, {0.5f, "CPU: 0.5MHz, 1 Core(s)"}};
    for (auto [speed, text] : cases) {
        cpu.speed = speed;
        EXPECT_EQ(cpuText(&cpu), text);
    }
    cpu.cores = 4;
    cpu.speed = 3200;
    EXPECT_EQ(cpuText(&cpu), "CPU: 3.20GHz, 4 Core(s)");
    EXPECT_EQ(cpuText(nullptr), "CPU: NONE");
}

// Amounts are in MB. Below 1 they are shown as whole KB (0.64 is 640KB), below 1000 as MB with one
// decimal, and from there as GB with two. The step is 1000 and not 1024, hence 1024 gives 1.02GB.
TEST(PcModel_SpecTexts, MemoryAndGraphicsInKbMbGb) {
    const std::tuple<float, const char*, const char*> cases[] = {
        {0.64f, "RAM: 640KB", "GPU: 640KB"},  {0.999f, "RAM: 999KB", "GPU: 999KB"}, {1, "RAM: 1.0MB", "GPU: 1.0MB"},
        {4, "RAM: 4.0MB", "GPU: 4.0MB"},      {999.9f, "RAM: 999.9MB", "GPU: 999.9MB"},
        {1000, "RAM: 1.00GB", "GPU: 1.00GB"}, {1024, "RAM: 1.02GB", "GPU: 1.02GB"}};
    for (auto [amount, ramLine, gpuLine] : cases) {
        PcRam ram;
        ram.amount = amount;
        PcGpu gpu;
        gpu.memoryAmount = amount;
        EXPECT_EQ(ramText(&ram), ramLine);
        EXPECT_EQ(gpuText(&gpu), gpuLine);
    }
    EXPECT_EQ(ramText(nullptr), "RAM: NONE");
    EXPECT_EQ(gpuText(nullptr), "GPU: NONE/INTEGRATED");
}

// Whole MB below 1000, then GB with one decimal: 40960 / 1000 = 40.96, shown as 41.0.
TEST(PcModel_SpecTexts, HardDiskInMbOrGb) {
    const std::pair<float, const char*> cases[] = {
        {10, "HDD: 10MB"}, {999, "HDD: 999MB"}, {1000, "HDD: 1.0GB"}, {40960, "HDD: 41.0GB"}, {1260, "HDD: 1.3GB"}};
    for (auto [capacity, text] : cases) {
        PcHdd hdd;
        hdd.capacity = capacity;
        EXPECT_EQ(hddText(&hdd), text);
    }
    EXPECT_EQ(hddText(nullptr), "HDD: NONE");
}

TEST(PcModel_SpecTexts, ScreenLinesAndType) {
    PcScreen screen{0, "", 0, 640, 480, 60};
    EXPECT_EQ(screenText(screen), "Resolution: 640x480\nRefresh rate: 60Hz, Type: CRT");
    screen.Type = 1;
    screen.Hres = 1920;
    screen.Vres = 1080;
    EXPECT_EQ(screenText(screen), "Resolution: 1920x1080\nRefresh rate: 60Hz, Type: LCD");
    // A type other than the known 0 and 1 gets a text instead of failing.
    EXPECT_EQ(screenTypeText(7), "Unknown");
}

// Each overlay's upper limit belongs to it: 640, 800, 1024 and 1280 are the last widths of
// overlays 0 to 3. Anything wider has none, told by -1.
TEST(PcModel_SpecTexts, OverlayByHorizontalResolution) {
    const std::pair<int, int> cases[] = {{320, 0},  {640, 0},  {641, 1},  {800, 1},  {801, 2},
                                         {1024, 2}, {1025, 3}, {1280, 3}, {1281, -1}, {1600, -1}};
    for (auto [hres, overlay] : cases) EXPECT_EQ(overlayIndexFor(hres), overlay) << hres;
}

}  // namespace
}  // namespace bb
