#include "platform/number_culture.h"

#include <langinfo.h>
#include <locale.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

constexpr const char* kPoint = ".";

#ifdef __EMSCRIPTEN__
// The browser writes one and a half in the page's language; what is left
// without the digits is the separator.
std::string browserSeparator() {
    const char* text = emscripten_run_script_string(
        "(function(){try{return (1.5).toLocaleString(navigator.language).replace(/[0-9]/g,'');}"
        "catch(e){return '.';}})()");
    return text && *text ? std::string(text) : std::string(kPoint);
}
#endif

// Reads the locale's separator without installing it: the process's own
// locale stays "C", so that every file is written the same way everywhere.
std::string separatorOf(const std::string& localeName) {
#ifdef __EMSCRIPTEN__
    if (localeName.empty()) return browserSeparator();
#endif
    locale_t culture = newlocale(LC_NUMERIC_MASK, localeName.c_str(), locale_t(nullptr));
    if (!culture) return kPoint;
    const char* radix = nl_langinfo_l(RADIXCHAR, culture);
    std::string separator = radix && *radix ? radix : kPoint;
    freelocale(culture);
    return separator;
}

std::string& currentSeparator() {
    static std::string separator = separatorOf("");
    return separator;
}

}  // namespace

const std::string& decimalSeparator() { return currentSeparator(); }

void useNumberCulture(const std::string& localeName) { currentSeparator() = separatorOf(localeName); }

}  // namespace eng
