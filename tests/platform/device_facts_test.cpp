/*
 * Checks how a device description is put together from explicit options, locale variables and the
 * SDL display. detectDeviceFacts gets its environment through a lookup function, so the tests feed
 * it a fixed map and the real variables play no part. An option that is set wins over what would
 * be detected. The display is consulted while SDL video runs, and fixed desktop values stand in
 * otherwise, so the tests depend on whether video is initialised.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/device/DeviceFacts.h"

namespace lullen::platform {
namespace {

// The returned function owns its map, so it may outlive the call. An unset name gives nullopt and
// an empty variable gives an empty string, a difference the precedence test relies on.
EnvLookup fakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DeviceLanguage, ReadsLocaleNames) {
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {
        {"de_DE.UTF-8", "de-DE"},
        {"pt_BR", "pt-BR"},
        {"fr", "fr"},
        {"sr_RS@latin", "sr-RS"},
        {"EN_us.utf8", "en-US"},
        {"zh-cn", "zh-CN"},
        {"es_419.UTF-8", "es-419"},
        {"fil_PH", "fil-PH"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"d", ""},
        {"de_", ""},
        {"12_DE", ""},
        {"de_DE;rm -rf", ""},
    };
    // The encoding after '.' and the modifier after '@' are dropped, and the letter case is
    // normalised. A malformed name gives an empty code, not its usable part: "de_" does not become
    // "de".
    for (const Case& c : cases) EXPECT_EQ(languageFromLocale(c.locale), c.code) << c.locale;
}

TEST(DeviceLanguage, FollowsLocaleVariablePrecedence) {
    auto language = [](std::map<std::string, std::string> vars) {
        return detectDeviceFacts({}, fakeEnv(std::move(vars))).languageCode;
    };
    EXPECT_EQ(language({{"LANG", "it_IT.UTF-8"}}), "it-IT");
    EXPECT_EQ(language({{"LANG", "it_IT.UTF-8"}, {"LC_MESSAGES", "nl_NL"}}), "nl-NL");
    EXPECT_EQ(language({{"LANG", "it_IT"}, {"LC_MESSAGES", "nl_NL"}, {"LC_ALL", "ja_JP"}}), "ja-JP");
    // An empty variable counts as unset and the search goes on. "C" in the next case ends it: the
    // result is the default "en", not the language in LANG.
    EXPECT_EQ(language({{"LC_ALL", ""}, {"LANG", "ko_KR"}}), "ko-KR");
    EXPECT_EQ(language({{"LC_ALL", "C"}, {"LANG", "ko_KR"}}), "en");
    EXPECT_EQ(language({}), "en");

    DeviceOptions options;
    options.languageCode = "tr";
    EXPECT_EQ(detectDeviceFacts(options, fakeEnv({{"LANG", "de_DE"}})).languageCode, "tr");
}

TEST(DeviceFacts, DesktopDefaultsAndOverrides) {
    // With video running the screen size would come from the display and not from the defaults
    // checked below.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    DeviceFacts facts = detectDeviceFacts({}, fakeEnv({}));
    EXPECT_EQ(facts.manufacturer, "Desktop Linux");
    EXPECT_EQ(facts.platformVersion.substr(0, 4), "LNX ");
    EXPECT_GT(facts.platformVersion.size(), 4u);
    EXPECT_EQ(facts.platformCode(), "LNX");
    EXPECT_EQ(facts.applicationId, "com.lullen.game");
    EXPECT_EQ(facts.screen.widthPx, 1280);
    EXPECT_EQ(facts.screen.heightPx, 768);
    // The diagonal of 1280 by 768 is about 1492.7 pixels, which makes 15.55 inches at 96 dpi.
    EXPECT_NEAR(facts.screenInches(), 15.55, 0.01);
    EXPECT_TRUE(facts.isTablet());

    DeviceOptions options;
    options.applicationId = "air.com.example.other";
    options.manufacturer = "Android Linux";
    options.platformVersion = "AND 32,0,0,1";
    // The diagonal is about 2203 pixels; divided by 440 that is 5.007 inches, too small for a
    // tablet.
    options.screen = ScreenSize{1080, 1920, 440};  // a phone: about 5 inches
    facts = detectDeviceFacts(options, fakeEnv({}));
    EXPECT_EQ(facts.applicationId, "air.com.example.other");
    EXPECT_EQ(facts.manufacturer, "Android Linux");
    EXPECT_EQ(facts.platformCode(), "AND");
    EXPECT_NEAR(facts.screenInches(), 5.0, 0.01);
    EXPECT_FALSE(facts.isTablet());
}

TEST(DeviceFacts, TabletThreshold) {
    DeviceFacts facts;
    // With no height the diagonal equals the width, so 650 / 100 is 6.5 inches, the smallest
    // tablet; 6.49 is not one. A density of 0 gives no usable size and counts as no tablet.
    facts.screen = ScreenSize{650, 0, 100};
    EXPECT_TRUE(facts.isTablet());
    facts.screen = ScreenSize{649, 0, 100};
    EXPECT_FALSE(facts.isTablet());
    facts.screen = ScreenSize{1000, 1000, 0};
    EXPECT_FALSE(facts.isTablet());
}

TEST(DeviceFacts, UsesTheSdlDisplayWhenVideoRuns) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0);
    auto screen = sdlScreenSize();
    DeviceFacts facts = detectDeviceFacts({}, fakeEnv({}));
    // Video is shut down before the results are checked, so a failed check cannot leave it running
    // for other tests. The last line relies on it too: without video there is no screen size.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_TRUE(screen.has_value());
    EXPECT_EQ(screen->widthPx, mode.w);
    EXPECT_EQ(screen->heightPx, mode.h);
    EXPECT_GT(screen->dpi, 0);
    EXPECT_EQ(facts.screen.widthPx, mode.w);
    EXPECT_FALSE(sdlScreenSize().has_value());
}

}  // namespace
}  // namespace lullen::platform
