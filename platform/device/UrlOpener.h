// Opening web addresses (store pages, the privacy page's links) with the system's browser.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lifetime/Scope.h"

namespace lullen::platform {

/// Whether an address may be handed to the system: it starts with "http://" or "https://" (the scheme in any
/// case), names something after that, is at most 8192 bytes, and holds no control characters or spaces.
bool isOpenableUrl(std::string_view url);

/// Opens addresses with the system, refusing everything but plain web addresses. The backend that really opens
/// them is chosen when the opener is made (the system's, or one that only records them); a guard, when set,
/// decides first whether each address may go on (a grown-up's check), so every caller goes through it. The
/// opener keeps every address it handed to its backend.
class UrlOpener {
public:
    /// Opens one address that has passed the check; returns whether the system took it.
    using Backend = std::function<bool(const std::string& url)>;
    /// Decides about one address: calls `proceed` (at once or later) when it may be opened, never when not.
    /// `owner` is the scope of whatever asked; when it is cancelled the decision is dropped.
    using Guard = std::function<void(const std::string& url, Scope* owner, std::function<void()> proceed)>;

    /// Opens with SDL_OpenURL.
    UrlOpener();
    /// Opens with the given backend.
    explicit UrlOpener(Backend backend);
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    /// An opener that never opens anything: it logs "[device] open URL " and the address and keeps it
    /// (headless runs and scenarios).
    static std::unique_ptr<UrlOpener> recording();

    /// Puts a guard before the backend (an empty guard lets every address through at once).
    void setGuard(Guard guard) { guard_ = std::move(guard); }
    /// Whether a guard is set.
    bool guarded() const { return static_cast<bool>(guard_); }

    /// Hands a web address to the backend, after the guard lets it through; anything else is refused with a
    /// diagnostic in the log. `opened` runs after the backend took the address. `owner` (may be null) is the
    /// scope of the caller: cancelling it drops a pending decision. Returns whether the address was handed
    /// on at once (or, with a guard, handed to the guard).
    bool openUrl(std::string_view url, Scope* owner = nullptr, std::function<void()> opened = {}) const;

    /// Every address handed to the backend so far, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    bool handOver(const std::string& url) const;

    Backend backend_;
    Guard guard_;
    mutable std::vector<std::string> opened_;
};

}  // namespace lullen::platform
