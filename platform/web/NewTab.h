// Opening a web address in a new tab of the browser, apart from the game's page.
#pragma once

#include <string>

namespace lullen::platform::web {

/// Opens `url` in a new tab with no way back to this page (window.open with "noopener"); returns whether
/// the browser was asked. Only UrlOpener calls this, after its checks and the grown-ups' guard.
bool openInNewTab(const std::string& url);

}  // namespace lullen::platform::web
