/*
 * Checks the lines that describe a computer's parts and screen, using parts filled in by hand
 * without a scene or catalogue. Each test walks a table of values around the points where the unit
 * or the result changes, then covers a null part where the function takes a pointer. The expected
 * strings fix units, rounding and line breaks exactly.
 */
#include <gtest/gtest.h>

#include "pcmodel/spec_texts.h"

namespace bb {
namespace {

// Speeds are in MHz. Below 1000 the number is shown without padding, as in 4.77; from 1000 it is
// divided by 1000 and given two decimals, so 2667 becomes 2.67GHz.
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

// Amounts are in MB and the steps are 1000, not 1024: 0.64 becomes 640KB and 1024 becomes 1.02GB.
// Memory and graphics share the rule but differ for a null part.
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

// Whole MB below 1000, then GB with one decimal, so 1260 rounds to 1.3GB and 40960 to 41.0GB.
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
    // A type outside the known ones gets a text of its own instead of failing.
    EXPECT_EQ(screenTypeText(7), "Unknown");
}

// The upper bounds 640, 800, 1024 and 1280 belong to the lower step; anything wider has no overlay
// and gives -1.
TEST(PcModel_SpecTexts, OverlayByHorizontalResolution) {
    const std::pair<int, int> cases[] = {{320, 0},  {640, 0},  {641, 1},  {800, 1},  {801, 2},
                                         {1024, 2}, {1025, 3}, {1280, 3}, {1281, -1}, {1600, -1}};
    for (auto [hres, overlay] : cases) EXPECT_EQ(overlayIndexFor(hres), overlay) << hres;
}

}  // namespace
}  // namespace bb
