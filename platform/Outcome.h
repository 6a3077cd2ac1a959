// A value or the reason there is none, for operations whose failure the caller should be able to explain.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace lullen::platform {

/// Holds either a value or an error message.
template <typename T>
struct Outcome {
    std::optional<T> value;  ///< the result, when the operation worked
    std::string error;       ///< why it did not, when value is empty

    /// A successful outcome.
    static Outcome success(T v) { return Outcome{std::move(v), {}}; }
    /// A failed outcome with its reason.
    static Outcome failure(std::string why) { return Outcome{std::nullopt, std::move(why)}; }
    /// Whether the operation worked.
    bool ok() const { return value.has_value(); }
};

}  // namespace lullen::platform
