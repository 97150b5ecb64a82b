/*
 * Keeps one callback between the request to the page and the page's later call back into the game;
 * a second request replaces the callback of the first.
 */
#include "platform/web/fuller_font.h"

#include <emscripten.h>

#include "platform/web/page_hooks.h"

namespace eng::web {

namespace {

std::function<void(const std::string&)>& whenPlaced() {
    static std::function<void(const std::string&)> placed;
    return placed;
}

}  // namespace

void askForFullerFont(std::function<void(const std::string& regularPath)> placed) {
    whenPlaced() = std::move(placed);
    callPageHook(PageHook::FetchFullerFont);
}

}  // namespace eng::web

extern "C" EMSCRIPTEN_KEEPALIVE void beigebox_fuller_font_placed(const char* regularPath) {
    // A null path or an unset callback makes this call do nothing.
    if (eng::web::whenPlaced() && regularPath) eng::web::whenPlaced()(regularPath);
}
