#pragma once
// The data folder of the web build lives in the browser's storage: the page
// reads it in before the game starts (web/beigebox_storage.js), each change
// of a file is handed to it, and a background write of the folder has
// succeeded only once the browser has stored the file.

namespace eng {

class DataFolder;

namespace web {

void keepDataFolderInBrowser(DataFolder& folder);

}  // namespace web

}  // namespace eng
