/*
 * Maps each PageHook to the name of a function on the page's Module object and calls such
 * functions by that name. Other code looks names up here too, to pass arguments of its own.
 */
#include "platform/web/page_hooks.h"

#include <emscripten.h>

#include <cstdlib>
#include <iterator>

namespace eng::web {

namespace {

struct HookName {
    PageHook hook;
    const char* name;
};

constexpr HookName kPageHooks[] = {
    {PageHook::Ready, "beigeboxReady"},
    {PageHook::StoreChange, "beigeboxStoreChange"},
    {PageHook::StoredOutcome, "beigeboxStoredOutcome"},
    {PageHook::OfferFile, "beigeboxOfferFile"},
    {PageHook::PickFile, "beigeboxPickFile"},
    {PageHook::SavesKept, "beigeboxSavesKept"},
    {PageHook::OpenKeyboard, "beigeboxOpenKeyboard"},
    {PageHook::CloseKeyboard, "beigeboxCloseKeyboard"},
    {PageHook::FetchFullerFont, "beigeboxFetchFullerFont"},
    {PageHook::SafeArea, "beigeboxSafeArea"},
};

// pageHookName uses the enum value as an index, so a row out of place would call the wrong
// function; this turns that into a compile error.
constexpr bool listedInOrder() {
    for (size_t i = 0; i < std::size(kPageHooks); ++i)
        if (size_t(kPageHooks[i].hook) != i) return false;
    return true;
}
static_assert(listedInOrder(), "kPageHooks lists every hook once, in the order of PageHook");

bool pageGives(const char* name) {
    return EM_ASM_INT({ return typeof Module[UTF8ToString($0)] === 'function'; }, name) != 0;
}

}  // namespace

const char* pageHookName(PageHook hook) { return kPageHooks[size_t(hook)].name; }

std::string missingPageHook() {
    // Stops at the first gap, so the answer names one hook even when several are absent.
    for (const HookName& entry : kPageHooks)
        if (!pageGives(entry.name)) return entry.name;
    return {};
}

void stopTheGame(const std::string& why) {
    // The runtime's abort tells the page (Module.onAbort), which tells the player.
    EM_ASM({ abort(UTF8ToString($0)); }, why.c_str());
    // Control must not come back from here, as the function is declared noreturn.
    std::abort();
}

void callPageHook(PageHook hook) {
    EM_ASM({ Module[UTF8ToString($0)](); }, pageHookName(hook));
}

}  // namespace eng::web
