// Access to environment variables through a replaceable lookup, so tests can supply their own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lullen::platform {

/// Looks up one environment variable; an unset variable gives no value.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

/// The lookup that reads the real process environment.
EnvLookup processEnvironment();

}  // namespace lullen::platform
