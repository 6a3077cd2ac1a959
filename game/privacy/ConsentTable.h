// The consent value table: named values typed by their prefix, and its stored text form.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/privacy/ConsentLog.h"
#include "game/privacy/ConsentValue.h"

namespace lullen::game {

/// Name → value; entries may be present but unset.
class ConsentTable {
public:
    /// Entries in iteration order (sorted by name; callers must not rely on any order).
    using Entries = std::map<std::string, ConsentValue, std::less<>>;

    /// A table that logs its null reads and writes to `log`.
    explicit ConsentTable(ConsentLog log = {}) : log_(std::move(log)) {}

    /// Typed read: typed names convert to their type, unset or missing read as unset; other names
    /// return the entry unchanged, with a "null" text read (and logged) as unset.
    ConsentValue getVal(std::string_view name) const;

    /// Typed write: a "null" value is stored as unset; typed names store the converted value;
    /// names without a typed prefix store nothing.
    void setVal(std::string_view name, const ConsentValue& value);

    /// Stores a value exactly as given, bypassing the typing (for the consent button's scale).
    void setRaw(std::string_view name, ConsentValue value);

    /// The raw entry, or none when the table has no entry of that name.
    const ConsentValue* find(std::string_view name) const;

    /// All entries.
    const Entries& entries() const { return entries_; }

    /// Replaces all entries.
    void assign(Entries entries) { entries_ = std::move(entries); }

    /// The table as the text that the store keeps.
    std::string toStoredText() const;

    /// Parses a stored text; none when the text is not a stored table.
    static std::optional<Entries> parseStoredText(std::string_view text);

private:
    ConsentLog log_;
    Entries entries_;
};

}  // namespace lullen::game
