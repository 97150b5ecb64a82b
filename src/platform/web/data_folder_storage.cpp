#include "platform/web/data_folder_storage.h"

#include <emscripten.h>

#include <optional>
#include <string>

#include "platform/data_folder.h"
#include "platform/web/page_hooks.h"

namespace eng::web {

namespace {

void handChangeToBrowser(const std::string& name) {
    EM_ASM({ Module[UTF8ToString($0)](UTF8ToString($1)); }, pageHookName(PageHook::StoreChange), name.c_str());
}

std::optional<bool> storedByBrowser(const std::string& name) {
    const int outcome = EM_ASM_INT({ return Module[UTF8ToString($0)](UTF8ToString($1)); },
                                   pageHookName(PageHook::StoredOutcome), name.c_str());
    if (outcome == -1) return std::nullopt;
    // 2: nothing was asked of the browser for it (a hidden file of the folder's own).
    return outcome != 0;
}

}  // namespace

void keepDataFolderInBrowser(DataFolder& folder) {
    folder.onChanged(handChangeToBrowser);
    folder.onStoredAsked(storedByBrowser);
}

}  // namespace eng::web
