// Facts about the device the game runs on: names of the maker and platform, the application identifier,
// the language, and the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Environment.h"

namespace lullen::platform {

/// The application identifier used unless a setting gives another.
inline constexpr const char* kDefaultApplicationId = "com.lullen.game";
/// The manufacturer text of the desktop Linux build; it names neither Android nor iOS, which the ad and rating
/// code test for.
inline constexpr const char* kDesktopManufacturer = "Desktop Linux";
/// A screen whose diagonal is at least this many inches counts as a tablet (phones stay below 6.5").
inline constexpr double kTabletMinInches = 6.5;

/// A screen's size in pixels and its pixel density.
struct ScreenSize {
    int widthPx = 1280;  ///< width in pixels
    int heightPx = 768;  ///< height in pixels
    double dpi = 96.0;   ///< pixels per inch along the diagonal
};

/// The screen assumed when no display can be asked: 1280 x 768 pixels at 96 dpi.
inline constexpr ScreenSize kDefaultScreen{};

/// Settings and overrides for the facts; every value that is set replaces what would be found.
struct DeviceOptions {
    std::string applicationId = kDefaultApplicationId;  ///< the application identifier (a build setting)
    std::optional<std::string> manufacturer;            ///< replaces kDesktopManufacturer
    std::optional<std::string> platformVersion;         ///< replaces "LNX " + kernel release
    std::optional<std::string> languageCode;            ///< replaces the language taken from the locale
    std::optional<ScreenSize> screen;                   ///< replaces the display's size
};

/// The facts themselves, gathered once at start.
struct DeviceFacts {
    std::string manufacturer;     ///< who made the device or runtime, e.g. "Desktop Linux"
    std::string platformVersion;  ///< a three-letter platform code, a space and a version, e.g. "LNX 6.1.0-18-amd64"
    std::string applicationId;    ///< the application's identifier, e.g. "com.lullen.game"
    std::string languageCode;     ///< a language code, optionally with a region: "de", "pt-BR"
    ScreenSize screen;            ///< the screen's size and density

    /// The first three characters of the platform-and-version text ("LNX" here; "AND", "IOS" elsewhere).
    std::string platformCode() const { return platformVersion.substr(0, 3); }
    /// The screen diagonal in inches.
    double screenInches() const;
    /// Whether the screen is large enough to count as a tablet (see kTabletMinInches).
    bool isTablet() const { return screenInches() >= kTabletMinInches; }
};

/// Gathers the facts: the language from LC_ALL, else LC_MESSAGES, else LANG (the first one set decides; the
/// C and POSIX locales and anything unreadable give "en"); the screen from SDL's first display when SDL's video
/// is initialised, else kDefaultScreen; the platform text from the kernel release. Overrides apply last.
DeviceFacts detectDeviceFacts(const DeviceOptions& options = {}, const EnvLookup& env = processEnvironment());

/// The language code of a locale name: "de_DE.UTF-8@euro" gives "de-DE", "fr" gives "fr"; the C and POSIX
/// locales and malformed names give the empty text.
std::string languageFromLocale(std::string_view locale);

/// The size of SDL's first display when SDL's video subsystem is running; nothing otherwise. A display that
/// reports no density is taken at 96 dpi.
std::optional<ScreenSize> sdlScreenSize();

}  // namespace lullen::platform
