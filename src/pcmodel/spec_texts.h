#pragma once
// The texts of the inspection windows, and the two number formats the game
// shows: fixed decimals, and the general form that drops needless digits.
// Both write the player's decimal separator (platform/number_culture.h).

#include <string>

#include "pcmodel/database.h"

namespace bb {

// `value` with exactly `decimals` decimals, its shortest decimal rounded half
// away from zero: fixedText(1.024f, 2) is "1.02", fixedText(281.25f, 1) "281.3".
std::string fixedText(float value, int decimals);
// The shortest text that reads back as the same float, in plain digits: 4.77,
// 33, 0.5, 200000.
std::string generalText(float value);

// The four lines of a PC's window; a null part reads as missing.
std::string cpuText(const PcCpu* cpu);
std::string ramText(const PcRam* ram);
std::string gpuText(const PcGpu* gpu);
std::string hddText(const PcHdd* hdd);

// "CRT", "LCD" or "Unknown".
std::string screenTypeText(int type);
// Two lines: resolution, then refresh rate and type.
std::string screenText(const PcScreen& screen);
// The resolution overlay for a horizontal resolution: 0 to 3, or -1 for none.
int overlayIndexFor(int hres);

}  // namespace bb
