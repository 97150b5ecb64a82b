/*
 * Turns part data into the lines of the inspection windows. Each line function deals with its own
 * null part, picks a unit by size and passes the scaled value to fixedText or generalText. Both
 * write through std::to_chars, which ignores the locale, so the decimal separator is a point on
 * every system. Nothing is stored between calls.
 */
#include "pcmodel/spec_texts.h"

#include <charconv>
#include <cmath>

namespace bb {

namespace {

// Memory sizes in MB read as KB below 1 and as GB from 1000 up, in steps of
// 1000 rather than 1024, as the parts' boxes print them.
std::string memoryText(float megabytes) {
    // For example 0.64 gives "640KB", 16 gives "16.0MB" and 1024 gives "1.02GB". The unit is
    // chosen before rounding, so 999.96 reads "1000.0MB".
    if (megabytes < 1) return fixedText(megabytes * 1000, 0) + "KB";
    if (megabytes < 1000) return fixedText(megabytes, 1) + "MB";
    return fixedText(megabytes / 1000, 2) + "GB";
}

}  // namespace

std::string fixedText(float value, int decimals) {
    // The largest float has 39 digits before the point, which leaves ample room for the few
    // decimals used here. std::to_chars writes no terminating zero, hence the length taken from
    // result.ptr.
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, result.ptr);
}

std::string generalText(float value) {
    char buf[64];
    // Plain digits for the numbers of the game: a disk of 200000MB, never 2e+05MB.
    const float size = std::fabs(value);
    // The bounds keep the plain form short enough for the buffer. Zero is admitted separately
    // because it lies below the lower bound.
    const bool plain = size < 1e15f && (size == 0 || size >= 1e-5f);
    auto result = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                        : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string cpuText(const PcCpu* cpu) {
    if (!cpu) return "CPU: NONE";
    const std::string cores = ", " + std::to_string(cpu->cores) + " Core(s)";
    // Below 1000 the general form keeps 4.77 and 33 as they are; from there on 3200 becomes
    // "3.20GHz".
    if (cpu->speed < 1000) return "CPU: " + generalText(cpu->speed) + "MHz" + cores;
    return "CPU: " + fixedText(cpu->speed / 1000, 2) + "GHz" + cores;
}

std::string ramText(const PcRam* ram) { return ram ? "RAM: " + memoryText(ram->amount) : "RAM: NONE"; }

std::string gpuText(const PcGpu* gpu) {
    return gpu ? "GPU: " + memoryText(gpu->memoryAmount) : "GPU: NONE/INTEGRATED";
}

std::string hddText(const PcHdd* hdd) {
    if (!hdd) return "HDD: NONE";
    if (hdd->capacity < 1000) return "HDD: " + fixedText(hdd->capacity, 0) + "MB";
    return "HDD: " + fixedText(hdd->capacity / 1000, 1) + "GB";
}

std::string screenTypeText(int type) {
    switch (type) {
        case 0: return "CRT";
        case 1: return "LCD";
        default: return "Unknown";
    }
}

std::string screenText(const PcScreen& screen) {
    return "Resolution: " + std::to_string(screen.Hres) + "x" + std::to_string(screen.Vres) +
           "\nRefresh rate: " + std::to_string(screen.refreshRate) + "Hz, Type: " + screenTypeText(screen.Type);
}

int overlayIndexFor(int hres) {
    // A width between two steps takes the next larger overlay: 720 gives 1.
    if (hres <= 640) return 0;
    if (hres <= 800) return 1;
    if (hres <= 1024) return 2;
    if (hres <= 1280) return 3;
    return -1;
}

}  // namespace bb
