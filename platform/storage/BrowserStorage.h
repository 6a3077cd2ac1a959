#pragma once
// Saving the browser build's storage folder, which lives on the page's IndexedDB (BrowserStorage.js).

namespace lullen::platform {

/// Asks the page to copy the storage folder to IndexedDB a moment from now, once for all the commits made
/// until then; suited to KeyValueDatabase::setCommitListener. Does nothing on the desktop, whose folder is
/// on disk already.
void saveBrowserStorageSoon();

}  // namespace lullen::platform
