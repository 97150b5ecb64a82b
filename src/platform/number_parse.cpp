/*
 * Web builds only: both overloads go through parseWith, which refuses openings from_chars would
 * not read, has strtod or strtof read a trimmed copy, and turns the stop position and errno into a
 * from_chars_result.
 */
#include "platform/number_parse.h"

#ifdef __EMSCRIPTEN__

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

bool startsAsFromCharsReads(const char* first, const char* last) {
    const char* at = first;
    if (at < last && *at == '-') ++at;
    if (at == last) return false;
    // from_chars reads "0x1p3" as 0 followed by "x1p3": the hexadecimal form
    // is only ever read after a 0 that ends the number.
    const bool digitOrPoint = std::isdigit(static_cast<unsigned char>(*at)) || *at == '.';
    // Lets "inf" and "nan" through; other words with these initials fail later, when nothing is
    // consumed.
    const bool word = std::tolower(static_cast<unsigned char>(*at)) == 'i' ||
                      std::tolower(static_cast<unsigned char>(*at)) == 'n';
    return digitOrPoint || word;
}

// The number's own text, without any hexadecimal tail after a leading 0.
std::string numberText(const char* first, const char* last) {
    std::string text(first, last);
    const size_t zero = text[0] == '-' ? 1 : 0;
    // "-0x1p3" is cut to "-0", so the result is minus zero and ptr stops at the x.
    if (text.size() > zero + 1 && text[zero] == '0' && (text[zero + 1] == 'x' || text[zero + 1] == 'X'))
        text.resize(zero + 1);
    return text;
}

template <class T, class Read>
std::from_chars_result parseWith(const char* first, const char* last, T& value, Read read) {
    if (!startsAsFromCharsReads(first, last)) return {first, std::errc::invalid_argument};
    // The copy also supplies the terminating null that the range may lack.
    const std::string text = numberText(first, last);
    char* stop = nullptr;
    // The C functions never reset errno, so an earlier ERANGE would look like this read's.
    errno = 0;
    const T read_value = read(text.c_str(), &stop);
    if (stop == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (stop - text.c_str());
    // The caller's value stays untouched, though ptr is past the number.
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = read_value;
    return {ptr, std::errc()};
}

}  // namespace

std::from_chars_result parseFloating(const char* first, const char* last, double& value) {
    return parseWith(first, last, value, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::from_chars_result parseFloating(const char* first, const char* last, float& value) {
    return parseWith(first, last, value, [](const char* s, char** end) { return std::strtof(s, end); });
}

}  // namespace eng

#endif
