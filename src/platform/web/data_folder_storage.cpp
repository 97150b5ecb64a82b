#include "platform/web/data_folder_storage.h"

#include "platform/web/page_hooks.h"

namespace eng::web {

void persistDataFolder() { callPageHook(PageHook::Persist); }

}  // namespace eng::web
