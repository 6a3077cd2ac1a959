#pragma once
// The game binary's command line: flags that override the build's settings for one run.
#include <optional>
#include <string>
#include <vector>

namespace lullen::game {

/// One run's options.
struct Options {
    std::string scenario;      ///< --scenario FILE: run it headless on the manual clock
    std::string outDir;        ///< --out DIR: where scenario pictures go
    std::string scene;         ///< --scene CLASS: show one library clip instead of the game
    std::string assetsDir;     ///< --assets DIR
    std::string soundsDir;     ///< --sounds DIR: generated sounds
    std::string dataDir;       ///< --data-dir DIR: private storage
    std::string documentsDir;  ///< --documents-dir DIR
    std::string homeDir;       ///< --home-dir DIR
    std::string lang;          ///< --lang CODE: the device language
    std::string screenshot;    ///< --screenshot FILE.png: picture after --run-ms, then exit
    std::string consentBase = "https://consent.quillora.example/";                    ///< --consent-base URL
    std::string privacyPageUrl = "https://www.quillora.example/privacy.mobile.html";  ///< --privacy-page-url URL
    std::string promoBase = "https://promo.quillora.example/";                        ///< --promo-base URL
    std::string ads;  ///< --ads local|none: the simulated ad SDKs or none; empty: local with local services
    std::string adsBase = "https://ads.quillora.example/ads/";    ///< --ads-base URL: the first ad network
    std::string ads2Base = "https://ads.quillora.example/ads2/";  ///< --ads2-base URL: the second ad network
    // Account settings of the outside services (fixed per build).
    std::string gameKey = "5f0c9a1e7b3d4c2a8e6f1b0d9c7a3e21";  ///< --game-key: 32 lower-case hex digits
    std::string admobAndroidBanner = "ca-app-pub-7301846259310472/5820394716";
    std::string admobAndroidInterstitial = "ca-app-pub-7301846259310472/2947150683";
    std::string chartboostAppId = "6a1e0c93d47b25f8e19a3c70";
    std::string chartboostSignature = "3c9e71a0b52f48d6e07a19c35b8f2e640d1a7c93";
    /// The first network's published test units (banner, interstitial, rewarded) and the test devices.
    std::string admobTestBanner = "ca-app-pub-1000000000000001/1000000001";
    std::string admobTestInterstitial = "ca-app-pub-1000000000000001/1000000002";
    std::string admobTestRewarded = "ca-app-pub-1000000000000001/1000000003";
    std::vector<std::string> admobTestDevices = {"5C1E0A9F3B7D42E6A8C0F1D3B5E7A9C2",
                                                 "E2A94C7B1D0F36A58E9C2B4D6F1A3C57"};
    /// The rating service: which store installed the game (--install-store unknown|google|amazon|appstore)
    /// and the store page's address ({id} is the application id).
    std::string installStore = "unknown";
    std::string storePageUrl = "https://store.quillora.example/app/{id}";
    double runMs = 3000;               ///< --run-ms MS
    int startLevel = 0;                ///< --level N: skip the preloader and the menu, start on level N
    bool headless = false;             ///< --headless: no window
    bool exitAfterFirstFrame = false;  ///< --exit-after-first-frame: for start-up timing
    bool accelerometerKeys = false;    ///< --accelerometer-keys
    bool noAccelerometer = false;      ///< --no-accelerometer
    bool withLocalServices = false;    ///< --with-local-services
    bool adIdUnsupported = false;      ///< --adid-unsupported: the device has no advertising-identifier service
    bool limitAdTracking = false;      ///< --limit-ad-tracking: the user has limited ad tracking
    bool noExtension = false;          ///< --no-extension: the publisher's device extension can't be opened
    /// --parent-gate-links [on|off]: the grown-ups' check before any address leaves the game (on by default;
    /// off hands addresses to the system directly, for a publisher who checks elsewhere).
    bool parentGateLinks = true;
    bool help = false;
    bool version = false;              ///< --version: print the version and the data folders, then exit
    double frameRate = 30;             ///< --frame-rate FPS
    std::vector<std::string> command;  ///< a tool command (e.g. strings check FILE)
};

/// Parses arguments (without the program name); nullopt with `error` on a bad flag.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

/// Settles the ad mode left open on the command line: "local" when the game runs with local services,
/// "none" otherwise.
void resolveAdsMode(Options& o, bool withLocalServices);

/// The text `--help` prints.
std::string usage();

}  // namespace lullen::game
