// The small key-value store the localization managers keep the chosen language in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lullen::game {

/// Name of the store that holds the language choice.
inline constexpr std::string_view kLanguageStoreName = "localization";
/// Key under which the chosen language's identifier is kept.
inline constexpr std::string_view kLanguageStoreKey = "loc";

/// One named key-value store; a manager is handed the store opened under kLanguageStoreName.
class LanguageStore {
public:
    virtual ~LanguageStore() = default;
    /// The value kept under `key`; none when absent or when the store cannot be read.
    virtual std::optional<std::string> get(std::string_view key) = 0;
    /// Keeps `value` under `key` and writes it through at once; false when the write failed.
    virtual bool set(std::string_view key, std::string_view value) = 0;
};

}  // namespace lullen::game
