#include "platform/sdl/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/app_services.h"
#include "platform/data_folder.h"

extern char** environ;

namespace eng {

namespace {

constexpr const char* kKnownDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Far beyond a font with every script (DejaVu Sans is 0.75 MB).
constexpr size_t kMostFontBytes = 64u << 20;

bool readable(const std::string& path) {
    // The error_code overload returns false on failure instead of throwing. A directory or a
    // missing path is rejected as well.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Asks fontconfig's command-line tool where DejaVu Sans is. The arguments are
// fixed and no shell is involved.
std::string askFcMatch() {
#ifdef __EMSCRIPTEN__
    // A browser tab starts no programs: the page puts the font at its known place.
    return {};
#else
    constexpr size_t kMaxFcMatchOutput = 4096;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    char arg0[] = "fc-match", arg1[] = "-f", arg2[] = "%{file}", arg3[] = "DejaVu Sans:style=Book";
    char* argv[] = {arg0, arg1, arg2, arg3, nullptr};
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string out;
    if (spawned == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(pipeFds[0], buf, sizeof buf)) > 0 && out.size() < kMaxFcMatchOutput) out.append(buf, size_t(n));
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    close(pipeFds[0]);
    return out;
#endif
}

// DejaVu ships its bold face beside the regular one; other fonts get the
// synthetic bold of the regular face.
std::string boldBeside(const std::string& regular) {
    std::filesystem::path p(regular);
    if (p.filename() != "DejaVuSans.ttf") return {};
    std::string bold = (p.parent_path() / "DejaVuSans-Bold.ttf").string();
    return readable(bold) ? bold : std::string();
}

// The character of UTF-8 `text` at `i`, moving `i` past it; a byte that
// starts no character reads as U+FFFD.
char32_t nextCharacter(const std::string& text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    if (lead < 0xC0) return 0xFFFD;
    const size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t c = lead & (0x3F >> more);
    for (size_t k = 0; k < more && i < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return c;
}

}  // namespace

std::string findFontFile(const std::string& overridePath) {
    if (!overridePath.empty()) {
        if (readable(overridePath)) return overridePath;
        debugLog("font " + overridePath + " cannot be read; using the system's DejaVu Sans");
    }
    if (readable(kKnownDejaVu)) return kKnownDejaVu;
    std::string found = askFcMatch();
    return readable(found) ? found : std::string();
}

Fonts::Fonts(const std::string& regularPath) {
    if (regularPath.empty()) {
        debugLog("no font found: the game runs without text");
        return;
    }
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            debugLog(std::string("cannot start the font renderer: ") + TTF_GetError());
            return;
        }
        ttfStarted_ = true;
    }
    regular_.path = regularPath;
    regular_.boldPath = boldBeside(regularPath);
}

Fonts::~Fonts() {
    regular_.close();
    fuller_.close();
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* Fonts::Face::get(int pixels, bool bold) {
    if (path.empty()) return nullptr;
    pixels = std::max(1, pixels);
    auto key = std::make_pair(pixels, bold);
    if (auto it = open.find(key); it != open.end()) return it->second;
    const std::string& file = bold && !boldPath.empty() ? boldPath : path;
    const FileRead& read = bytesOf(file);
    TTF_Font* font = nullptr;
    if (read.content)
        font = TTF_OpenFontRW(SDL_RWFromConstMem(read.content->data(), int(read.content->size())), 1, pixels);
    if (font && bold && boldPath.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (!font) debugLog("cannot open the font " + file + ": " + (read.content ? TTF_GetError() : read.whyNot));
    open[key] = font;
    return font;
}

// Every size of a face reads its glyphs from one copy of the file in
// memory: read through the file system, each glyph cost a seek and a read,
// which in a browser tab are calls out of the module, a few hundred for the
// menu's first picture.
const FileRead& Fonts::Face::bytesOf(const std::string& file) {
    auto [it, isNew] = files.try_emplace(file);
    if (isNew) it->second = readRegularFileAt(file, kMostFontBytes);
    return it->second;
}

void Fonts::Face::close() {
    for (auto& [key, font] : open)
        if (font) TTF_CloseFont(font);
    open.clear();
    files.clear();
}

TTF_Font* Fonts::get(int pixels, bool bold) { return regular_.get(pixels, bold); }

TTF_Font* Fonts::forText(const std::string& text, int pixels, bool bold) {
    TTF_Font* font = regular_.get(pixels, bold);
    if (!font) return nullptr;
    std::vector<char32_t> missing = missingIn(font, text);
    if (missing.empty()) return font;
    if (TTF_Font* fuller = fuller_.get(pixels, bold)) {
        logMissing(missingIn(fuller, text));
        return fuller;
    }
    if (fullerWanted_ && !fullerAsked_) {
        fullerAsked_ = true;
        fullerWanted_();
        return font;
    }
    if (!fullerWanted_) logMissing(missing);
    return font;
}

void Fonts::useFullerFont(const std::string& regularPath) {
    if (!available() || regularPath.empty()) return;
    fuller_.close();
    fuller_.path = regularPath;
    fuller_.boldPath = boldBeside(regularPath);
    ++generation_;
}

std::vector<char32_t> Fonts::missingIn(TTF_Font* font, const std::string& text) {
    std::vector<char32_t> missing;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = nextCharacter(text, i);
        // Controls are no characters to draw.
        if (c >= 0x20 && TTF_GlyphIsProvided32(font, Uint32(c)) == 0) missing.push_back(c);
    }
    return missing;
}

void Fonts::logMissing(const std::vector<char32_t>& missing) {
    for (char32_t c : missing) {
        if (!loggedMissing_.insert(c).second) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
        debugLog(std::string("no glyph for ") + code + " in the font: it is drawn as a box");
    }
}

}  // namespace eng
