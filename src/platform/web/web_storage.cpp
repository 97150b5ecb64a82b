/*
 * Connects a DataFolder to the page's storage object through two callbacks: one reports a changed
 * file, the other asks how its storing went.
 */
#include "platform/web/web_storage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <optional>
#include <string>

#include "platform/data_folder.h"

namespace eng::web {

namespace {

void handChangeToBrowser(const std::string& name) {
    // Without a storage object on the page the change is reported to nobody.
    EM_ASM({ if (Module.beigeboxStorage) Module.beigeboxStorage.changed(UTF8ToString($0)); }, name.c_str());
}

// 1 stored, 0 failed, -1 on its way, 2 nothing asked of the browser.
std::optional<bool> storedByBrowser(const std::string& name) {
    // Without a storage object the answer is 2, which counts as stored below.
    const int outcome = EM_ASM_INT({ return Module.beigeboxStorage ? Module.beigeboxStorage.outcome(UTF8ToString($0)) : 2; },
                                   name.c_str());
    if (outcome == -1) return std::nullopt;
    return outcome != 0;
}

}  // namespace

void keepDataFolderInBrowser(DataFolder& folder) {
    folder.onChanged(handChangeToBrowser);
    folder.onStoredAsked(storedByBrowser);
}

}  // namespace eng::web

#endif
