#include "services/ServicesOptions.h"

#include "services/ServiceRoutes.h"

namespace lullen::services {

ServicesOptions ServicesOptions::withData(const std::filesystem::path& dataDir) {
    ServicesOptions o;
    o.popupScript = dataDir / "consent" / "popup.txt";
    o.euZoneAnswer = dataDir / "consent" / "eu_zone.json";
    o.privacyPage = dataDir / "privacy" / "privacy.mobile.html";
    o.promoDir = dataDir / "promo";
    return o;
}

bool parseRouteFault(const std::string& text, RouteFault& out, std::string& error) {
    // The last "=" splits: a route written as "index.php?r=..." holds one itself.
    auto eq = text.rfind('=');
    if (eq == std::string::npos) {
        error = "--fault needs ROUTE=KIND, as in consent.php=drop (got '" + text + "')";
        return false;
    }
    std::string routeText = text.substr(0, eq);
    auto route = normaliseRoute(routeText);
    if (!route) {
        std::string known;
        for (const auto& n : fixedRouteNames()) known += n + ", ";
        error = "unknown route '" + routeText + "' in --fault " + text + " (known: " + known + "sendData/NAME)";
        return false;
    }
    std::string why;
    auto fault = parseFault(text.substr(eq + 1), why);
    if (!fault) {
        error = why + " in --fault " + text;
        return false;
    }
    out = RouteFault{*route, *fault};
    return true;
}

ServicesArgs parseServicesArgs(const std::vector<std::string>& args, const std::filesystem::path& relativeTo,
                               const std::filesystem::path& dataDir) {
    ServicesArgs result;
    result.options = ServicesOptions::withData(dataDir);
    auto resolve = [&](const std::string& p) {
        std::filesystem::path path(p);
        return path.is_absolute() ? path : relativeTo / path;
    };
    if (args.size() == 1 && args[0] == "offline") {
        result.options.offline = true;
        return result;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = "services: " + word + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (word == "offline") {
            result.error = "services: 'offline' stands alone (services offline)";
        } else if (word == "--popup-script") {
            if (value(v)) result.options.popupScript = resolve(v);
        } else if (word == "--privacy-page") {
            if (value(v)) result.options.privacyPage = resolve(v);
        } else if (word == "--eu-zone") {
            if (value(v)) result.options.euZoneAnswer = resolve(v);
        } else if (word == "--promo") {
            if (value(v)) result.options.promoDir = resolve(v);
        } else if (word == "--log") {
            if (value(v)) result.options.logFile = resolve(v);
        } else if (word == "--allow-origin") {
            if (value(v)) result.options.allowedOrigins.push_back(v);
        } else if (word == "--fault") {
            RouteFault rf;
            std::string why;
            if (value(v)) {
                if (parseRouteFault(v, rf, why)) {
                    result.options.faults.push_back(rf);
                } else {
                    result.error = "services: " + why;
                }
            }
        } else {
            result.error = "services: unknown argument '" + word +
                           "' (use offline, --popup-script FILE, --privacy-page FILE, --eu-zone FILE, --promo DIR, "
                           "--log FILE, --fault ROUTE=KIND, --allow-origin ORIGIN)";
        }
        if (!result.error.empty()) return result;
    }
    return result;
}

}  // namespace lullen::services
