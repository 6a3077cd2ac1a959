#pragma once
// How the local services are set up: data files, faults per route, offline mode; and the parser of the
// scenario command "services [--popup-script FILE] [--privacy-page FILE] [--promo DIR] [--fault ROUTE=KIND]...".
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "services/ServiceFault.h"

namespace lullen::services {

/// A fault bound to a route name (see normaliseRoute).
struct RouteFault {
    std::string route;
    Fault fault;
};

/// Everything LocalServices needs to start.
struct ServicesOptions {
    std::filesystem::path popupScript;              ///< answer of the popup-script request on consent.php
    std::filesystem::path euZoneAnswer;             ///< answer of cookie.privacy.php (JSON)
    std::filesystem::path privacyPage;              ///< privacy.mobile.html
    std::filesystem::path promoDir;                 ///< games.json, optional answer overrides and images/
    std::vector<RouteFault> faults;                 ///< faults in force from the start
    bool offline = false;                           ///< no server: the addresses point at a closed loopback port
    std::filesystem::path logFile;                  ///< JSON-lines request log; empty for none
    std::size_t oversizeBytes = (4u << 20) + 4096;  ///< length of an "oversize" answer
    std::vector<std::string> allowedOrigins;        ///< pages that may read the answers; empty: loopback ones

    /// Options serving the shipped data below `dataDir` (the folder services/data).
    static ServicesOptions withData(const std::filesystem::path& dataDir);
};

/// The outcome of parsing a services command: options, or an error message.
struct ServicesArgs {
    ServicesOptions options;
    std::string error;  ///< empty on success

    /// True when the arguments were understood.
    bool ok() const { return error.empty(); }
};

/// Parses the words after "services": either "offline", or any of --popup-script FILE, --privacy-page FILE,
/// --eu-zone FILE, --promo DIR, --log FILE, --fault ROUTE=KIND and --allow-origin ORIGIN (both repeatable). Relative
/// paths are taken from `relativeTo` (the scenario file's folder); unset files come from `dataDir`.
ServicesArgs parseServicesArgs(const std::vector<std::string>& args, const std::filesystem::path& relativeTo,
                               const std::filesystem::path& dataDir);

/// Parses "ROUTE=KIND" into a route fault; on failure returns false with the reason in `error`.
bool parseRouteFault(const std::string& text, RouteFault& out, std::string& error);

}  // namespace lullen::services
