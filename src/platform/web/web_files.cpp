// The browser tab's files for the player: a file handed over as a download
// (or, on a phone, to the share sheet), a file picked with the browser's
// file picker, and whether the browser keeps the site's storage. The page
// (web/beigebox_page.js) does the browser's part.

#include <emscripten.h>

#include <utility>

#include "platform/web/frame_loop.h"
#include "platform/web/page_hooks.h"
#include "platform/web/web_app_services.h"

namespace eng {

namespace {

AppServices::FilePicked& pickedListener() {
    static AppServices::FilePicked picked;
    return picked;
}

}  // namespace

bool WebAppServices::canExchangeFiles() const { return true; }

void WebAppServices::offerFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    EM_ASM({ Module[UTF8ToString($0)](UTF8ToString($1), HEAPU8.slice($2, $2 + $3)); },
           web::pageHookName(web::PageHook::OfferFile), name.c_str(), bytes.data(), bytes.size());
}

void WebAppServices::pickFile(FilePicked picked) {
    pickedListener() = std::move(picked);
    EM_ASM({ Module[UTF8ToString($0)](); }, web::pageHookName(web::PageHook::PickFile));
}

std::optional<bool> WebAppServices::savesKept() const {
    const int kept = EM_ASM_INT({ return Module[UTF8ToString($0)](); }, web::pageHookName(web::PageHook::SavesKept));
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
