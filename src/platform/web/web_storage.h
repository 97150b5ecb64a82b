#pragma once
// The data folder kept in the browser's storage by the page
// (web/beigebox_storage.js): each change of a file is handed to it, and a
// background write of the folder has succeeded only once the browser has
// stored the file. Natively nothing of this is built.

namespace eng {

class DataFolder;

namespace web {

void keepDataFolderInBrowser(DataFolder& folder);

}  // namespace web

}  // namespace eng
