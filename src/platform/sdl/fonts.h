#pragma once
// The game's typeface, opened at the pixel sizes the painters ask for.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/data_folder.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

// The regular face's file: `overridePath` when given and readable, else the
// system's DejaVu Sans (known path first, then fc-match). Empty when none.
std::string findFontFile(const std::string& overridePath);

class Fonts {
public:
    // An empty path or an unreadable file leaves the game without text, never
    // stopping it.
    explicit Fonts(const std::string& regularPath);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The face at `pixels` (ascent to descent), or null when there is no font.
    TTF_Font* get(int pixels, bool bold);
    // The face that draws every character of `text`: the regular one, else
    // the fuller one once it is in use. A character neither has is drawn as
    // the font's box and written to the debug log, once.
    TTF_Font* forText(const std::string& text, int pixels, bool bold);
    bool available() const { return !regular_.path.empty(); }
    const std::string& path() const { return regular_.path; }

    // A font that has more characters than the regular one (the web page's
    // font is cut down to the common ones), for the texts the regular one
    // cannot draw whole; its bold face is found beside it as the regular's.
    void useFullerFont(const std::string& regularPath);
    // Called once, the first time a text needs a character the regular face
    // lacks while no fuller font is in use: the web page fetches one then.
    void onFullerFontWanted(std::function<void()> want) { fullerWanted_ = std::move(want); }
    // Changes whenever a text may be drawn with another face than before.
    unsigned generation() const { return generation_; }

private:
    struct Face {
        std::string path, boldPath;
        std::map<std::pair<int, bool>, TTF_Font*> open;
        // The files' bytes, which the open sizes read from.
        std::map<std::string, FileRead> files;
        TTF_Font* get(int pixels, bool bold);
        const FileRead& bytesOf(const std::string& file);
        void close();
    };
    // The characters of `text` that `font` has no glyph for.
    static std::vector<char32_t> missingIn(TTF_Font* font, const std::string& text);
    void logMissing(const std::vector<char32_t>& missing);

    Face regular_, fuller_;
    bool ttfStarted_ = false;
    std::function<void()> fullerWanted_;
    bool fullerAsked_ = false;
    unsigned generation_ = 0;
    std::set<char32_t> loggedMissing_;
};

}  // namespace eng
