/*
 * Puts an outcome into short diagnostic text, naming error kinds through a switch over the
 * enumerators.
 */
#include "platform/net/HttpResult.h"

namespace lullen::platform {

const char* errorKindName(HttpErrorKind kind) {
    switch (kind) {
        case HttpErrorKind::None:
            return "none";
        case HttpErrorKind::Status:
            return "status";
        case HttpErrorKind::Timeout:
            return "timeout";
        case HttpErrorKind::Connection:
            return "connection";
        case HttpErrorKind::Tls:
            return "tls";
        case HttpErrorKind::TooLarge:
            return "too-large";
        case HttpErrorKind::BadAddress:
            return "bad-address";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

std::string HttpResult::describe() const {
    if (ok) return "ok " + std::to_string(status);
    // A status error shows its number, as in "status 404", and leaves errorText out.
    if (error == HttpErrorKind::Status) return "status " + std::to_string(status);
    std::string text = errorKindName(error);
    if (!errorText.empty()) text += ": " + errorText;
    return text;
}

}  // namespace lullen::platform
