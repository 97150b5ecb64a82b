#pragma once
// The game's typeface, opened at the pixel sizes the painters ask for.

#include <map>
#include <memory>
#include <string>
#include <utility>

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
    bool available() const { return !regularPath_.empty(); }
    const std::string& path() const { return regularPath_; }

private:
    std::string regularPath_, boldPath_;
    bool ttfStarted_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> open_;
};

}  // namespace eng
