#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include "platform/web/NewTab.h"
#endif

namespace lullen::platform {

namespace {

constexpr std::size_t kMaxUrlBytes = 8192;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    if (url.size() > kMaxUrlBytes) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::size_t rest;
    if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else {
        return false;
    }
    // There must be a host: something other than a path, query or fragment right after the scheme.
    return url.size() > rest && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

#ifdef __EMSCRIPTEN__
// In a browser the system is the browser itself: a new tab that cannot reach back into the game's page.
UrlOpener::UrlOpener() : backend_([](const std::string& url) { return web::openInNewTab(url); }) {}
#else
UrlOpener::UrlOpener() : backend_([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }) {}
#endif

UrlOpener::UrlOpener(Backend backend) : backend_(std::move(backend)) {}

std::unique_ptr<UrlOpener> UrlOpener::recording() {
    return std::make_unique<UrlOpener>([](const std::string& url) {
        logPrintf("[device] open URL %s\n", url.c_str());
        return true;
    });
}

bool UrlOpener::openUrl(std::string_view url, Scope* owner, std::function<void()> opened) const {
    if (!isOpenableUrl(url)) {
        std::string shown;
        for (char c : url.substr(0, 200)) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
        logPrintf("[Device] refused to open \"%s\": only http and https addresses are opened\n", shown.c_str());
        return false;
    }
    if (!backend_) return false;
    std::string address(url);
    if (!guard_) {
        if (!handOver(address)) return false;
        if (opened) opened();
        return true;
    }
    guard_(address, owner, [this, address, opened = std::move(opened)] {
        if (handOver(address) && opened) opened();
    });
    return true;
}

bool UrlOpener::handOver(const std::string& url) const {
    opened_.push_back(url);
    if (!backend_(url)) {
        logPrintf("[Device] the system could not open an address\n");
        return false;
    }
    return true;
}

}  // namespace lullen::platform
