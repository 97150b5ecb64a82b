#pragma once
// Reading a floating-point number from text, as std::from_chars reads it:
// no leading blanks or '+', a '.' as the decimal point whatever the locale,
// and `ptr` just after the last character of the number. The web's standard
// library has no floating-point from_chars; there the C library's strtod,
// whose decimal point is always '.', reads the same grammar once the forms
// from_chars refuses (blanks, '+', hexadecimal) are refused first.

#include <charconv>
#include <system_error>

namespace eng {

#ifdef __EMSCRIPTEN__
std::from_chars_result parseFloating(const char* first, const char* last, double& value);
std::from_chars_result parseFloating(const char* first, const char* last, float& value);
#else
inline std::from_chars_result parseFloating(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
inline std::from_chars_result parseFloating(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
#endif

}  // namespace eng
