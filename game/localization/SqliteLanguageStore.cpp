#include "game/localization/SqliteLanguageStore.h"

#include <exception>

namespace lullen::game {

SqliteLanguageStore::SqliteLanguageStore(platform::KeyValueDatabase& database, std::string storeName)
    : store_(database, std::move(storeName)) {}

std::optional<std::string> SqliteLanguageStore::get(std::string_view key) {
    try {
        auto value = store_.get(key);
        if (!value || !value->is_string()) return std::nullopt;
        return value->get<std::string>();
    } catch (const std::exception&) {
        return std::nullopt;  // a read that fails counts as no stored choice
    }
}

bool SqliteLanguageStore::set(std::string_view key, std::string_view value) {
    try {
        return store_.set(key, nlohmann::json(std::string(value)));
    } catch (const std::exception&) {
        return false;  // a failed write is reported, never taken for a stored choice
    }
}

}  // namespace lullen::game
