#include "pcmodel/spec_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/number_culture.h"

namespace bb {

namespace {

// A decimal number as digits with the point after the first `point` of
// them (`point` may lie before the first digit or beyond the last).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 1;
};

constexpr int kFloatDigits = 9;  // enough for every float to read back

// The shortest decimal that reads back as the same float. The digits come
// from printf and strtof rather than from the float forms of to_chars, which
// not every standard library has; the process's locale is always "C", but
// only the digits of the text are read, whatever its point is.
Decimal shortestDecimal(float value) {
    char text[48];
    for (int precision = 1; precision <= kFloatDigits; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value));
        if (std::strtof(text, nullptr) == value || precision == kFloatDigits) break;
    }
    Decimal d;
    d.negative = std::signbit(value);
    const char* c = text;
    for (; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') d.digits += *c;
    const int exponent = *c == 'e' ? std::atoi(c + 1) : 0;
    d.point = exponent + 1;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") d.point = 1;
    return d;
}

bool allZero(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

// Leaves exactly `decimals` digits after the point, at least one before it,
// rounded half away from zero: 281.25 to one decimal is 281.3.
void roundAt(Decimal& d, int decimals) {
    if (d.point < 1) {
        d.digits.insert(0, size_t(1 - d.point), '0');
        d.point = 1;
    }
    const size_t keep = size_t(d.point + decimals);
    if (d.digits.size() <= keep) {
        d.digits.append(keep - d.digits.size(), '0');
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (!up) return;
    size_t i = keep;
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i > 0) {
        ++d.digits[i - 1];
    } else {
        d.digits.insert(0, 1, '1');
        ++d.point;
    }
}

std::string nonFiniteText(float value) {
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

// 4.77, 33, 200000, 0.00001.
std::string plainDigits(const Decimal& d) {
    const int n = int(d.digits.size());
    if (d.point <= 0) return "0" + eng::decimalSeparator() + std::string(size_t(-d.point), '0') + d.digits;
    if (d.point >= n) return d.digits + std::string(size_t(d.point - n), '0');
    return d.digits.substr(0, size_t(d.point)) + eng::decimalSeparator() + d.digits.substr(size_t(d.point));
}

// 1e+15, 2.5e-07: the mantissa's shortest digits and at least two of the exponent.
std::string scientificDigits(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += eng::decimalSeparator() + d.digits.substr(1);
    const int exponent = d.point - 1;
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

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
    if (!std::isfinite(value)) return nonFiniteText(value);
    Decimal d = shortestDecimal(value);
    roundAt(d, std::max(decimals, 0));
    std::string text = d.negative && !allZero(d.digits) ? "-" : "";
    text += d.digits.substr(0, size_t(d.point));
    if (decimals > 0) text += eng::decimalSeparator() + d.digits.substr(size_t(d.point), size_t(decimals));
    return text;
}

std::string generalText(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    const Decimal d = shortestDecimal(value);
    // Plain digits for the numbers of the game: a disk of 200000MB, never 2e+05MB.
    const float size = std::fabs(value);
    const bool plain = size < 1e15f && (size == 0 || size >= 1e-5f);
    return (d.negative ? "-" : "") + (plain ? plainDigits(d) : scientificDigits(d));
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
