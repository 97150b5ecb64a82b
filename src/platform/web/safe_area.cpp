#include "platform/web/safe_area.h"

#include <emscripten.h>

#include "platform/web/page_hooks.h"

namespace eng::web {

namespace {

// One side of the page's answer: [top, right, bottom, left].
double side(int index) {
    return EM_ASM_DOUBLE({ return Number(Module[UTF8ToString($0)]()[$1]) || 0; }, pageHookName(PageHook::SafeArea),
                         index);
}

}  // namespace

SafeAreaInsets safeAreaInsets() { return {side(0), side(1), side(2), side(3)}; }

}  // namespace eng::web
