// The browser tab's files for the player: a file handed over as a download
// (or, on a phone, to the share sheet), a file picked with the browser's
// file picker, and whether the browser keeps the site's storage. The page
// (web/beigebox_page.js) does the browser's part.

#include "platform/sdl/web_page.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <utility>

namespace eng {

namespace {

AppServices::FilePicked& pickedListener() {
    static AppServices::FilePicked picked;
    return picked;
}

}  // namespace

bool WebAppServices::canExchangeFiles() const { return true; }

void WebAppServices::offerFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    EM_ASM({ Module.beigeboxOfferFile(UTF8ToString($0), HEAPU8.slice($1, $1 + $2)); }, name.c_str(), bytes.data(),
           bytes.size());
}

void WebAppServices::pickFile(FilePicked picked) {
    pickedListener() = std::move(picked);
    EM_ASM({ Module.beigeboxPickFile(); });
}

// 1 kept, 0 may be cleared, -1 not known yet.
std::optional<bool> WebAppServices::savesKept() const {
    const int kept = EM_ASM_INT({ return Module.beigeboxSavesKept === undefined ? -1 : Module.beigeboxSavesKept; });
    if (kept < 0) return std::nullopt;
    return kept == 1;
}

}  // namespace eng

// The page's answer to pickFile: the file's name and bytes, in the game's memory.
extern "C" EMSCRIPTEN_KEEPALIVE void beigebox_file_picked(const char* name, const uint8_t* bytes, int size) {
    eng::AppServices::FilePicked picked = std::exchange(eng::pickedListener(), {});
    eng::web::resumeFrameLoop();
    if (picked) picked(name ? name : "", std::vector<uint8_t>(bytes, bytes + (size > 0 ? size : 0)));
}

// The page learnt something the game shows (whether the saves are kept): a frame to show it.
extern "C" EMSCRIPTEN_KEEPALIVE void beigebox_wake() { eng::web::resumeFrameLoop(); }

#endif
