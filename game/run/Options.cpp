/*
 * Turns the program's arguments into one Options value, or into an error text for the user. A
 * single pass from left to right stores each flag's value, with text flags handled by a table and
 * the others by a chain of comparisons; a tool's name ends flag reading and gathers what follows
 * it. Rules about finished values are checked after the pass, so they see the last value given.
 * The ad mode may still be empty then, and resolveAdsMode has to settle it before it is used. The
 * help text is kept by hand and has to change along with the flags.
 */
#include "game/run/Options.h"

#include <algorithm>
#include <cstdlib>

#include "game/localization/ContactSheet.h"
#include "game/localization/FittingTable.h"
#include "game/localization/StringsTool.h"
#include "platform/text/NumberText.h"

namespace lullen::game {

namespace {
// Highest number --level accepts. Levels start at 1, which leaves a startLevel of 0 to mean that
// no level was asked for.
constexpr int kLastLevelNumber = 12;
// A frame rate beyond what any screen shows would only spin the loop.
constexpr double kMaxFrameRate = 240;
// A day of game time: a headless run for a picture needs seconds.
constexpr double kMaxRunMs = 24.0 * 3600 * 1000;
}  // namespace

// Starts from the defaults in Options, so a flag that is not given keeps its default, and a
// repeated flag keeps its last value. The first problem ends the parse with `error` set; on
// success `error` is left as it was.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Moves the caller's index onto the value, so the main loop does not read it again as a flag.
    // With {"--lang", "de"} and i = 0 it returns "de" and leaves i at 1, and the loop goes on at
    // 2. The value is taken as it stands, even when it is empty or starts with a dash.
    auto value = [&](std::size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    // Every number is checked as finite and within its range before it is used.
    auto number = [&](const std::string& s, const std::string& flag, double min, double max) -> std::optional<double> {
        // Callers look only at the returned optional, so the reason for a refusal has to be stored
        // in `error` here.
        auto read = platform::readNumberWithin(s, min, max, flag);
        if (!read.ok()) error = read.error;
        return read.value;
    };
    // Pairs a flag with the string member it fills, so a new text flag needs one row and no new
    // branch.
    struct Text {
        const char* flag;
        std::string Options::*field;
    };
    // Values are stored unchecked here. --game-key, --ads and --install-store are held to their
    // allowed values after the loop.
    const Text texts[] = {{"--scenario", &Options::scenario},
                          {"--out", &Options::outDir},
                          {"--scene", &Options::scene},
                          {"--assets", &Options::assetsDir},
                          {"--sounds", &Options::soundsDir},
                          {"--data-dir", &Options::dataDir},
                          {"--documents-dir", &Options::documentsDir},
                          {"--home-dir", &Options::homeDir},
                          {"--lang", &Options::lang},
                          {"--screenshot", &Options::screenshot},
                          {"--consent-base", &Options::consentBase},
                          {"--privacy-page-url", &Options::privacyPageUrl},
                          {"--promo-base", &Options::promoBase},
                          {"--game-key", &Options::gameKey},
                          {"--ads", &Options::ads},
                          {"--ads-base", &Options::adsBase},
                          {"--ads2-base", &Options::ads2Base},
                          {"--install-store", &Options::installStore}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // For "strings dump FILE KEY" the command becomes those four words. Flags meant for the
        // game must therefore stand before the tool's name.
        if (!o.command.empty()) {  // everything after a tool command belongs to it, but for a plea for help
            if (a == "--help" || a == "-h")
                o.help = true;
            else
                o.command.push_back(a);
            continue;
        }
        bool matched = false;
        for (auto& t : texts) {
            // `a` stays bound to the flag although value() moves i, so the remaining rows are
            // still compared with the flag and not with its value. No flag is listed twice, so one
            // row at most matches.
            if (a != t.flag) continue;
            auto v = value(i, a);
            if (!v) return std::nullopt;
            o.*(t.field) = *v;
            matched = true;
        }
        if (matched) continue;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--exit-after-first-frame")
            o.exitAfterFirstFrame = true;
        else if (a == "--accelerometer-keys")
            o.accelerometerKeys = true;
        else if (a == "--no-accelerometer")
            o.noAccelerometer = true;
        else if (a == "--with-local-services")
            o.withLocalServices = true;
        else if (a == "--adid-unsupported")
            o.adIdUnsupported = true;
        else if (a == "--limit-ad-tracking")
            o.limitAdTracking = true;
        else if (a == "--no-extension")
            o.noExtension = true;
        else if (a == "--parent-gate-links") {
            // Alone it means on; "on" or "off" after it says which.
            bool said = i + 1 < args.size() && (args[i + 1] == "on" || args[i + 1] == "off");
            // `!said` is tested first because there may be no next argument to read.
            // "--parent-gate-links --headless" turns the check on and leaves --headless to the
            // next round.
            o.parentGateLinks = !said || args[i + 1] == "on";
            // Without this step the word "on" or "off" would come up next as an unknown option.
            if (said) ++i;
        } else if (a == "--level") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            auto n = platform::readWholeNumberWithin(*v, 1, kLastLevelNumber, a);
            if (!n.ok()) {
                error = n.error;
                return std::nullopt;
            }
            // The value has passed the range check, so narrowing it to int loses nothing.
            o.startLevel = static_cast<int>(*n.value);
        } else if (a == "--run-ms" || a == "--frame-rate") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // The lower limits differ: a picture may be taken after 0 ms, but a frame rate of 0
            // would give no frame length.
            auto n = a == "--frame-rate" ? number(*v, a, 1, kMaxFrameRate) : number(*v, a, 0, kMaxRunMs);
            if (!n) return std::nullopt;
            (a == "--run-ms" ? o.runMs : o.frameRate) = *n;
        } else if (a == "strings" || a == "l10n-sheet" || a == "l10n-table") {
            // Makes the command non-empty, which sends every later argument to the branch at the
            // top of the loop.
            o.command.push_back(a);
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    const auto& c = o.command;
    // Size 2 is the tool's name plus one file. A second word starting with a dash is refused, so a
    // misplaced flag does not become a file name; the empty test comes before its first character
    // is read. A request for help skips the check, since "l10n-sheet --help" has no file.
    if (!o.help && !c.empty() && c[0] == "l10n-sheet" && (c.size() != 2 || c[1].empty() || c[1][0] == '-')) {
        error = "l10n-sheet takes one file name for the picture: lullen l10n-sheet OUT.png";
        return std::nullopt;
    }
    if (!o.help && !c.empty() && c[0] == "l10n-table" && (c.size() != 2 || c[1].empty() || c[1][0] == '-')) {
        error = "l10n-table takes one file name for the table: lullen l10n-table OUT.md";
        return std::nullopt;
    }
    // find_first_not_of gives npos when no character lies outside the set, so upper-case digits
    // are refused. The length test is needed as well, because an empty key has no wrong character
    // either.
    bool hexKey = o.gameKey.size() == 32 && o.gameKey.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!hexKey) {
        error = "--game-key needs 32 lower-case hexadecimal digits";
        return std::nullopt;
    }
    // Empty is let through: it means the choice is still open for resolveAdsMode.
    if (!o.ads.empty() && o.ads != "local" && o.ads != "none") {
        error = "--ads is local or none, not \"" + o.ads + "\"";
        return std::nullopt;
    }
    const char* stores[] = {"unknown", "google", "amazon", "appstore"};
    // The array holds C strings, but each is compared with a std::string, so the text is compared
    // and not the pointers. Case matters.
    if (std::find(std::begin(stores), std::end(stores), o.installStore) == std::end(stores)) {
        error = "--install-store is unknown, google, amazon or appstore";
        return std::nullopt;
    }
    return o;
}

// A mode given on the command line wins: "none" stays "none" even with local services. The flag is
// a separate parameter, so the caller's argument decides and not o.withLocalServices. Calling it
// again changes nothing, as the mode is no longer empty.
void resolveAdsMode(Options& o, bool withLocalServices) {
    if (o.ads.empty()) o.ads = withLocalServices ? "local" : "none";
}

std::string usage() {
    // The defaults quoted below, such as 3000 for --run-ms and 30 for --frame-rate, are typed in
    // and not read from Options, so both places must change together.
    return "Usage: lullen [OPTION...]\n"
           "       lullen strings check [FILE] | strings dump FILE [KEY...]\n"
           "       lullen l10n-sheet OUT.png | l10n-table OUT.md\n"
           "\n"
           "Plays Lullen, a children's care game.\n"
           "\n"
           "Options:\n"
           "  --help                 show this text\n"
           "  --version              show the version and the data folders in use\n"
           "  --scenario FILE        run a scenario headless on the manual clock (docs/scenarios.md)\n"
           "  --out DIR              where a scenario's pictures go (default: beside the scenario)\n"
           "  --scene CLASS          show one clip of the symbol library instead of the game\n"
           "  --headless             run without a window (with --screenshot: take a picture and exit)\n"
           "  --exit-after-first-frame  print \"first frame\" once it is shown, then exit (start-up timing)\n"
           "  --screenshot FILE.png  write a picture of the stage after --run-ms, then exit\n"
           "  --run-ms MS            how long to run before the picture (default 3000)\n"
           "  --frame-rate FPS       the stage frame rate (default 30)\n"
           "  --level N              start on level N (skips the preloader and the menu; for testing)\n"
           "  --lang CODE            the device language (default: from LANG)\n"
           "  --data-dir DIR         the private storage folder (default $XDG_DATA_HOME/lullen)\n"
           "  --documents-dir DIR    the documents folder (default: the XDG documents folder)\n"
           "  --home-dir DIR         the home folder (default $HOME)\n"
           "  --assets DIR           the assets folder (library, art, strings, sounds)\n"
           "  --sounds DIR           the folder of generated sounds\n"
           "  --accelerometer-keys   simulate an accelerometer with the Left and Right keys\n"
           "  --no-accelerometer     the device has no accelerometer\n"
           "  --with-local-services  start the local stand-in of the publisher's services and use it\n"
           "  --consent-base URL     the consent server's base address\n"
           "  --privacy-page-url URL the privacy page's address\n"
           "  --promo-base URL       the promotion service's base address\n"
           "  --game-key KEY         the promotion service's game key (32 lower-case hex digits)\n"
           "  --ads local|none       the simulated ad networks and rating service, or none (default: local\n"
           "                         with --with-local-services, none otherwise)\n"
           "  --ads-base URL         the first ad network's address family\n"
           "  --ads2-base URL        the second ad network's address family\n"
           "  --install-store S      the store that installed the game: unknown, google, amazon, appstore\n"
           "  --adid-unsupported     the device has no advertising-identifier service\n"
           "  --limit-ad-tracking    the user has limited ad tracking\n"
           "  --no-extension         the publisher's device extension can't be opened\n"
           "  --parent-gate-links [on|off]  the grown-ups' check before any address leaves the game (default on)\n"
           "\n"
           "Keys in the window: Escape = back, Menu = menu, F3 = search, F11 = full screen.\n"
           "\n"
           "Tools:\n" +
           stringsToolUsage() + contactSheetUsage() + fittingTableUsage();
}

}  // namespace lullen::game
