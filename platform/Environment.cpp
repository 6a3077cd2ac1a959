/*
 * Reads variables from the process environment, keeping an unset one (no value) distinct from one
 * set to empty text.
 */
#include "platform/Environment.h"

#include <cstdlib>

namespace lullen::platform {

EnvLookup processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

}  // namespace lullen::platform
