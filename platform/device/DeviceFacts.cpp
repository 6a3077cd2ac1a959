/*
 * Gathers the device facts from the options, the environment, the kernel and SDL, with a fallback
 * where a source gives nothing. An option that is set wins before its source is asked, so a given
 * screen makes no SDL call. The screen is copied into the result, so SDL's video must be running
 * before detection for the real display to count.
 */
#include "platform/device/DeviceFacts.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cctype>
#include <cmath>

namespace lullen::platform {

namespace {

bool allOf(std::string_view text, int (*test)(int)) {
    for (char c : text) {
        // The character tests are undefined for negative values other than EOF, and char may be
        // signed, hence the cast.
        if (!test(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string kernelRelease() {
    utsname names{};
    // With no release to report, "0" keeps the platform text in its usual shape, "LNX 0".
    if (::uname(&names) != 0 || names.release[0] == '\0') return "0";
    return names.release;
}

}  // namespace

double DeviceFacts::screenInches() const {
    if (screen.dpi <= 0) return 0;
    // Pythagoras in pixels, then pixels to inches: 1280 x 768 has a diagonal of about 1493 pixels,
    // which at 96 dpi is about 15.5 inches.
    return std::hypot(static_cast<double>(screen.widthPx), static_cast<double>(screen.heightPx)) / screen.dpi;
}

std::string languageFromLocale(std::string_view locale) {
    // The codeset and modifier are cut first, so that "C.UTF-8" is recognised as "C" below.
    std::size_t end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    if (locale == "C" || locale == "POSIX") return {};
    std::string_view language = locale, region;
    if (std::size_t split = locale.find_first_of("_-"); split != std::string_view::npos) {
        language = locale.substr(0, split);
        region = locale.substr(split + 1);
        // A separator demands a region of 2 or 3 characters: "de_" fails, as does "zh_Hans_CN",
        // whose rest is "Hans_CN". Digits pass, so "es_419" gives "es-419".
        if (region.size() < 2 || region.size() > 3 || !allOf(region, std::isalnum)) return {};
    }
    if (language.size() < 2 || language.size() > 3 || !allOf(language, std::isalpha)) return {};
    std::string code;
    for (char c : language) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!region.empty()) {
        code += '-';
        for (char c : region) code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

std::optional<ScreenSize> sdlScreenSize() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return std::nullopt;
    ScreenSize size{mode.w, mode.h, kDefaultScreen.dpi};
    float diagonal = 0, horizontal = 0, vertical = 0;
    // A failed query or a diagonal of 1 or less keeps the default density, so screenInches() is
    // not inflated by a meaningless divisor.
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) == 0 && diagonal > 1.0f) size.dpi = diagonal;
    return size;
}

DeviceFacts detectDeviceFacts(const DeviceOptions& options, const EnvLookup& env) {
    DeviceFacts facts;
    facts.manufacturer = options.manufacturer.value_or(kDesktopManufacturer);
    facts.platformVersion = options.platformVersion ? *options.platformVersion : "LNX " + kernelRelease();
    facts.applicationId = options.applicationId;

    if (options.languageCode) {
        // Taken as given, without the checks and case changes of languageFromLocale().
        facts.languageCode = *options.languageCode;
    } else {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            auto value = env(name);
            if (!value || value->empty()) continue;
            facts.languageCode = languageFromLocale(*value);
            // The first non-empty variable ends the search even when its value is unusable:
            // LC_ALL=C with LANG=de_DE gives "en", not "de-DE".
            break;
        }
        if (facts.languageCode.empty()) facts.languageCode = "en";
    }

    if (options.screen) {
        facts.screen = *options.screen;
    } else {
        facts.screen = sdlScreenSize().value_or(kDefaultScreen);
    }
    return facts;
}

}  // namespace lullen::platform
