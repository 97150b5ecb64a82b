/*
 * Turns the text a player types into a name that can serve as a file name, and derives from a
 * save's name the names of its files and kept copies. Cleaning decodes the text one UTF-8
 * character at a time, filters it, then trims and cuts what is left. The date stamps and the
 * matching of kept copies are separate helpers. Nothing here touches the disk or keeps state: a
 * caller that needs a free name passes in the names already taken.
 */
#include "persistence/save_names.h"

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace bb {

namespace {

constexpr std::string_view kRefusedCharacters = "/\\:*?\"<>|";
constexpr char kReplacement = '-';

// Length of the well-formed UTF-8 sequence at `i` and its code point, or 0
// for a broken one (stray continuation, overlong form, surrogate, beyond U+10FFFF).
size_t decodeUtf8(const std::string& s, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    size_t length = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
    // counts as broken.
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The minimum refuses overlong forms: the bytes C0 AF decode to 0x2F, a slash spelled in two
    // bytes, which is below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

// Whole characters only, so that a cut never leaves broken UTF-8 behind.
std::string cutToBytes(const std::string& s, size_t maxBytes) {
    // Needs well-formed UTF-8, as cleanSaveName's loop leaves it: a broken sequence has length 0
    // and would never move `end` on. With a limit of 200, a three-byte character starting at byte
    // 199 is left out whole and the result has 199 bytes.
    size_t end = 0;
    while (end < s.size()) {
        char32_t cp = 0;
        size_t n = decodeUtf8(s, end, cp);
        if (end + n > maxBytes) break;
        end += n;
    }
    return s.substr(0, end);
}

std::string withoutLeadingDots(const std::string& s) {
    size_t start = s.find_first_not_of('.');
    return start == std::string::npos ? std::string() : s.substr(start);
}

std::string withoutTrailingDotsAndSpaces(const std::string& s) {
    size_t end = s.find_last_not_of(". ");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace

// For example, "../a:b. " becomes "..-a-b. " in the loop and "-a-b" after trimming.
CleanedSaveName cleanSaveName(const std::string& typed) {
    std::string kept;
    for (size_t i = 0; i < typed.size();) {
        char32_t cp = 0;
        size_t n = decodeUtf8(typed, i, cp);
        if (n == 0) {
            // Skips one byte only, so a good character right after a stray byte is still kept.
            ++i;
            continue;
        }
        if (!isControl(cp)) {
            // The ASCII test must come before the cast: U+012F cut down to a char would be 0x2F
            // and pass for a slash.
            if (cp < 0x80 && kRefusedCharacters.find(char(cp)) != std::string_view::npos)
                kept += kReplacement;
            else
                kept.append(typed, i, n);
        }
        i += n;
    }
    // Trimming can expose more dots or spaces at either end, and the cut a trailing space.
    std::string name = withoutTrailingDotsAndSpaces(withoutLeadingDots(kept));
    name = withoutTrailingDotsAndSpaces(cutToBytes(name, kMaxSaveNameBytes));
    return {name, name != typed};
}

// Dots stand where a time usually has colons, so cleanSaveName leaves the stamp as it is.
std::string dateStampName(const std::tm& local) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d.%02d.%02d %02d.%02d.%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

std::string dateStampNameNow() {
    // One reading of the clock for every part of the stamp.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return dateStampName(local);
}

std::string utcTimeStamp(int64_t secondsSince1970) {
    const std::time_t t = std::time_t(secondsSince1970);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return buf;
}

std::optional<int64_t> timeOfUtcStamp(const std::string& stamp) {
    std::tm utc{};
    int consumed = 0;
    // %n is not counted among the six fields and is stored only once the Z has matched. Without
    // the Z `consumed` stays 0, and with text after it falls short of the size, so both are
    // refused.
    if (std::sscanf(stamp.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec, &consumed) != 6 ||
        size_t(consumed) != stamp.size())
        return std::nullopt;
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    // timegm takes the fields as UTC; mktime would shift them by the local time zone.
    return int64_t(timegm(&utc));
}

std::string saveFileName(const std::string& saveName) { return saveName + kSaveExtension; }
std::string screenshotFileName(const std::string& saveName) { return saveName + kScreenshotExtension; }
std::string progressFileName(const std::string& saveName) { return saveName + kProgressExtension; }

std::string saveNameOfFile(const std::string& fileName) {
    // Only the length counts, the ending itself is not compared; a shorter name gives an empty
    // one.
    constexpr size_t kExtensionLength = std::string_view(kSaveExtension).size();
    return fileName.size() >= kExtensionLength ? fileName.substr(0, fileName.size() - kExtensionLength) : std::string();
}

namespace {

// "", or "-" and a number from 2 on.
bool isCopyNumber(std::string_view rest) {
    if (rest.empty()) return true;
    // Takes "-2" and "-10", refuses "-0", "-1" and "-02", in step with the numbers
    // freeKeptCopyName gives out.
    if (rest.size() < 2 || rest[0] != '-' || rest[1] == '0' || (rest[1] == '1' && rest.size() == 2)) return false;
    return std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isKeptCopyOf(const std::string& fileName, const std::string& saveName) {
    const std::string file = saveFileName(saveName);
    if (fileName.rfind(file, 0) != 0) return false;
    const std::string_view rest = std::string_view(fileName).substr(file.size());
    for (std::string_view suffix : {std::string_view(kUnreadableSuffix), std::string_view(kBeforeLoadSuffix)})
        if (rest.substr(0, suffix.size()) == suffix && isCopyNumber(rest.substr(suffix.size()))) return true;
    return false;
}

std::string freeKeptCopyName(const std::string& saveName, const char* suffix, const std::vector<std::string>& taken) {
    const std::string base = saveFileName(saveName) + suffix;
    auto isTaken = [&taken](const std::string& name) { return std::find(taken.begin(), taken.end(), name) != taken.end(); };
    std::string name = base;
    // The lowest free number wins: with the plain name and "-3" taken, the result is "-2".
    for (int n = 2; isTaken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::string changedSaveNameMessage(const CleanedSaveName& cleaned) {
    if (cleaned.name.empty()) return "That name can't be a file name. The save will be named by the date and time.";
    return "A save name can't hold / \\ : * ? \" < > | or control characters, or start or end with a dot. "
           "Changed to: " +
           cleaned.name;
}

}  // namespace bb
