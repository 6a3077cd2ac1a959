// Opening web addresses (store pages, the privacy page's links) with the system's browser.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lullen::platform {

/// Whether an address may be handed to the system: it starts with "http://" or "https://" (the scheme in any
/// case), names something after that, is at most 8192 bytes, and holds no control characters or spaces.
bool isOpenableUrl(std::string_view url);

/// Opens addresses with the system, refusing everything but plain web addresses. The backend that really opens
/// them can be replaced, so tests can capture the addresses instead.
class UrlOpener {
public:
    /// Opens one address that has passed the check; returns whether the system took it.
    using Backend = std::function<bool(const std::string& url)>;

    /// Opens with SDL_OpenURL.
    UrlOpener();
    /// Opens with the given backend.
    explicit UrlOpener(Backend backend);

    /// Hands a web address to the backend; anything else is refused with a diagnostic in the log.
    /// Returns whether the address was opened.
    bool openUrl(std::string_view url) const;

private:
    Backend backend_;
};

}  // namespace lullen::platform
