// The language store kept in the game's key-value database, so the choice survives a restart.
#pragma once

#include <string>

#include "game/localization/LanguageStore.h"
#include "platform/storage/KeyValueDatabase.h"

namespace lullen::game {

/// A LanguageStore on one named store of a KeyValueDatabase (by default kLanguageStoreName); the database
/// must outlive it. Values are kept as JSON strings; every write is flushed before set returns.
class SqliteLanguageStore : public LanguageStore {
public:
    /// A view of `storeName` inside `database`.
    explicit SqliteLanguageStore(platform::KeyValueDatabase& database,
                                 std::string storeName = std::string(kLanguageStoreName));

    /// The text under `key`; none when absent, not a string, or unreadable.
    std::optional<std::string> get(std::string_view key) override;
    /// Stores `value` as text under `key`; false when the database did not make it durable.
    bool set(std::string_view key, std::string_view value) override;

private:
    platform::KeyValueStore store_;
};

}  // namespace lullen::game
