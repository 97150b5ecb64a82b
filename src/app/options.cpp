/*
 * Turns the command line into an AppOptions or one error message. The parser looks each name up in
 * two tables, one of flags and one of options with a value, and the setter found there writes the
 * field. A setter that takes a value returns an empty string on success, or the reason for
 * refusal, which the parser puts after the option's name. Rules between options are checked once
 * all arguments are read.
 */
#include "app/options.h"

#include <charconv>
#include <functional>
#include <map>

namespace bb {
namespace {

// Larger screens would need gigabytes for one frame.
constexpr int kMaxScreenSide = 8192;

// The whole text must be digits: from_chars takes no sign for an unsigned type and skips no
// spaces, and the end check refuses leftovers such as the "x" in "12x". A number too big for 64
// bits comes back as an error code, not wrapped.
std::optional<uint64_t> parseUnsigned(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<int> parseSide(const std::string& text) {
    auto v = parseUnsigned(text);
    // Compared in 64 bits before narrowing, so 4294967297 is refused instead of turning into 1.
    if (!v || *v < 1 || *v > uint64_t(kMaxScreenSide)) return std::nullopt;
    return int(*v);
}

// "WxH", e.g. 540x1170.
bool parseSize(const std::string& text, AppOptions& o) {
    // The first x splits the text: 540x1170 gives 540 and 1170, while 1x2x3 leaves "2x3" for the
    // height, which is refused. A missing side is an empty string and fails too.
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto w = parseSide(text.substr(0, x));
    auto h = parseSide(text.substr(x + 1));
    if (!w || !h) return false;
    // Stored only once both sides are valid, so a refused size leaves the options untouched.
    o.width = *w;
    o.height = *h;
    return true;
}

using ValueSetter = std::function<std::string(const std::string& value, AppOptions&)>;
using FlagSetter = std::function<void(AppOptions&)>;

// Makes a setter for one path field. An empty value, as in "--script=", is refused because an
// empty path means the option was not given. The setter keeps the pointer `what`, not a copy, so
// pass a string literal.
ValueSetter pathSetter(std::string AppOptions::*field, const char* what) {
    return [field, what](const std::string& v, AppOptions& o) -> std::string {
        if (v.empty()) return std::string("needs ") + what;
        o.*field = v;
        return {};
    };
}

// Built on the first call and shared afterwards. The names carry their dashes and must match in
// full; a new option also needs its line in usageText.
const std::map<std::string, ValueSetter>& valueOptions() {
    static const std::map<std::string, ValueSetter> table = {
        {"--data-dir", pathSetter(&AppOptions::dataDir, "a folder")},
        {"--script", pathSetter(&AppOptions::scriptPath, "a file")},
        {"--catalogue", pathSetter(&AppOptions::cataloguePath, "a file")},
        {"--font", pathSetter(&AppOptions::fontPath, "a file")},
        {"--backup", pathSetter(&AppOptions::backupPath, "a file")},
        {"--restore", pathSetter(&AppOptions::restorePath, "a file")},
        {"--seed",
         [](const std::string& v, AppOptions& o) -> std::string {
             // A seed of 0 counts as given, since the field is an optional.
             auto seed = parseUnsigned(v);
             if (!seed) return "needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
             o.seed = *seed;
             return {};
         }},
        {"--size",
         [](const std::string& v, AppOptions& o) -> std::string {
             if (!parseSize(v, o))
                 return "needs WxH in pixels, each from 1 to " + std::to_string(kMaxScreenSide) + ", not '" + v +
                        "'";
             return {};
         }},
    };
    return table;
}

const std::map<std::string, FlagSetter>& flagOptions() {
    static const std::map<std::string, FlagSetter> table = {
        {"--headless", [](AppOptions& o) { o.headless = true; }},
        {"--fullscreen", [](AppOptions& o) { o.fullscreen = true; }},
        {"--replace", [](AppOptions& o) { o.replace = true; }},
        {"--help", [](AppOptions& o) { o.help = true; }},
        {"-h", [](AppOptions& o) { o.help = true; }},
        {"--version", [](AppOptions& o) { o.version = true; }},
    };
    return table;
}

// Options that make sense for one front end only.
std::string checkCombination(const AppOptions& o) {
    // Help and the version end the program before the other options matter, so no combination is
    // refused beside them.
    if (o.help || o.version) return {};
    if (o.fullscreen && o.headless) return "--fullscreen needs a window; it cannot go with --headless";
    if (!o.backupPath.empty() && !o.restorePath.empty()) return "--backup and --restore cannot go together";
    if (o.replace && o.restorePath.empty()) return "--replace goes with --restore";
    const bool archive = !o.backupPath.empty() || !o.restorePath.empty();
    // Only one of the two archive paths can be set by now, so an empty backupPath means --restore.
    // The message names a single clash, in the order headless, fullscreen, script: --backup a.zip
    // with --script s.txt blames --script.
    if (archive && (o.headless || o.fullscreen || !o.scriptPath.empty()))
        return std::string(o.backupPath.empty() ? "--restore" : "--backup") + " runs without the game; it cannot go with " +
               (o.headless ? "--headless" : o.fullscreen ? "--fullscreen" : "--script");
    return {};
}

}  // namespace

// Reads from left to right and stops at the first error, leaving the options partly filled, so
// check ok() before using them. A repeated option keeps its last value.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    AppOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only arguments starting with two dashes are split, and at the first '=': --font=a=b
        // gives the value "a=b", while -h=1 stays whole and is reported as unknown.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (auto flag = flagOptions().find(name); flag != flagOptions().end()) {
            if (inlineValue) {
                result.error = name + " takes no value";
                return result;
            }
            flag->second(o);
            continue;
        }
        auto option = valueOptions().find(name);
        if (option == valueOptions().end()) {
            result.error = arg.rfind("-", 0) == 0 ? "unknown option " + arg : "unexpected argument '" + arg + "'";
            return result;
        }
        // An empty inline value passes this test; the setter judges it.
        if (!inlineValue && i + 1 >= args.size()) {
            result.error = name + " needs a value";
            return result;
        }
        // The next argument is taken whatever it looks like, even if it starts with dashes, and
        // the loop then steps past it.
        std::string value = inlineValue ? *inlineValue : args[++i];
        if (std::string why = option->second(value, o); !why.empty()) {
            result.error = name + " " + why;
            return result;
        }
    }
    // Checked last, so the order of the options makes no difference: --replace may come before
    // --restore.
    result.error = checkCombination(o);
    return result;
}

// Starts at 1 to leave out the program's name.
ParsedOptions parseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

std::string usageText() {
    return "Usage: beigebox [OPTION]...\n"
           "A trading and collecting game about old personal computers.\n"
           "\n"
           "  --data-dir DIR    keep saves, settings and screenshots in DIR\n"
           "                    (default: $XDG_DATA_HOME/beigebox or ~/.local/share/beigebox)\n"
           "  --seed N          seed the random generator with N (default: from the clock)\n"
           "  --size WxH        the screen's size in pixels (headless default: 1080x2340)\n"
           "  --fullscreen      fill the whole display\n"
           "  --font FILE       draw text with this TrueType font\n"
           "  --catalogue FILE  read the part catalogue from FILE instead of the built-in one\n"
           "  --headless        run without a window, reading console commands\n"
           "  --script FILE     run the console commands in FILE (headless: instead of standard\n"
           "                    input; with a window: between frames)\n"
           "  --backup FILE     write every save, its picture, the settings, the play time and\n"
           "                    the achievements into the zip archive FILE, then exit\n"
           "  --restore FILE    bring back the saves of the archive FILE, then exit; a save whose\n"
           "                    name is taken is kept under a new name\n"
           "  --replace         with --restore: a restored save replaces the one of its name\n"
           "  --help            show this help and exit\n"
           "  --version         show the version and exit\n";
}

std::string versionLine() { return std::string("beigebox ") + BEIGEBOX_VERSION; }

}  // namespace bb
