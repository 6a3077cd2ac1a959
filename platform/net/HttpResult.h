#pragma once
// The outcome of one HTTP request as the game sees it.
#include <string>

namespace lullen::platform {

/// Why a request did not give a usable answer.
enum class HttpErrorKind {
    None,        ///< a 1xx-3xx answer arrived in full
    Status,      ///< the server answered with status 400 or above (the body is kept)
    Timeout,     ///< the connect or total time-out ran out on game time (or the real-time safety net)
    Connection,  ///< refused, reset, closed without answer, unreadable answer, name not found
    Tls,         ///< the secure connection could not be set up or the peer failed verification
    TooLarge,    ///< the answer was longer than the client's size limit and was cut off
    BadAddress,  ///< the address is malformed or names a scheme other than http and https
};

/// The stable lower-case name of an error kind ("none", "status", "timeout", ...).
const char* errorKindName(HttpErrorKind kind);

/// What a finished request delivers: ok only for a complete answer with a status below 400.
struct HttpResult {
    bool ok = false;
    int status = 0;  ///< the HTTP status, 0 when no status line arrived
    HttpErrorKind error = HttpErrorKind::None;
    std::string body;       ///< the answer text (also for status errors; empty on other errors)
    std::string errorText;  ///< a human-readable reason when not ok

    /// A one-line summary for diagnostics ("ok 200", "status 500", "timeout: ...").
    std::string describe() const;
};

}  // namespace lullen::platform
