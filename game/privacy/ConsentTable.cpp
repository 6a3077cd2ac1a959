/*
 * Keeps consent values by name and converts them to the type that a name prescribes. Script-style
 * access through getVal() and setVal() applies the types and the null rule, while setRaw() and
 * find() work on the entries as they are. The whole table can be turned into a JSON text and
 * parsed back into a separate set of entries, which leaves the current table unchanged.
 */
#include "game/privacy/ConsentTable.h"

#include <nlohmann/json.hpp>

namespace lullen::game {

ConsentValue ConsentTable::getVal(std::string_view name) const {
    const ConsentValue* entry = find(name);
    // A name with a type is converted again on reading, because setRaw() may have stored a value
    // of another kind. Names without a type return the entry as it is, except that a null text
    // reads as unset.
    if (const auto type = typeForName(name)) {
        if (!entry || isUnset(*entry)) return Unset{};
        return convertTo(*entry, *type);
    }
    if (!entry) return Unset{};
    if (isNullText(*entry)) {
        if (log_) log_("\t[GET NULL]: 1111111");
        return Unset{};
    }
    return *entry;
}

void ConsentTable::setVal(std::string_view name, const ConsentValue& value) {
    const bool null = isNullText(value);
    if (null && log_) log_("\t[SET NULL]: 2222222");
    const auto type = typeForName(name);
    // A name without a type is ignored here, so such entries can only come in by a way that skips
    // this check, such as setRaw().
    if (!type) return;
    setRaw(name, null ? ConsentValue{Unset{}} : convertTo(value, *type));
}

void ConsentTable::setRaw(std::string_view name, ConsentValue value) {
    auto it = entries_.find(name);
    if (it == entries_.end())
        entries_.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
}

// The pointer leads into the table itself, so don't keep it across changes to the entries; null
// means no entry, which differs from an entry that is unset.
const ConsentValue* ConsentTable::find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

// Stored form: a JSON object; null is unset, true/false Booleans, JSON integers 32-bit integers,
// strings texts, and numbers {"num": "<text form>"} so that NaN and the infinities survive.
std::string ConsentTable::toStoredText() const {
    // Starting from an explicit object makes an empty table "{}"; a default JSON value would be
    // written as "null", which parseStoredText() rejects.
    nlohmann::json obj = nlohmann::json::object();
    for (const auto& [name, value] : entries_) {
        nlohmann::json& slot = obj[name];
        if (std::holds_alternative<Unset>(value))
            slot = nullptr;
        else if (const auto* b = std::get_if<bool>(&value))
            slot = *b;
        else if (const auto* i = std::get_if<std::int32_t>(&value))
            slot = *i;
        else if (const auto* d = std::get_if<double>(&value))
            slot = nlohmann::json{{"num", numberText(*d)}};
        else
            slot = std::get<std::string>(value);
    }
    // Replace invalid UTF-8 rather than throw: names and texts come from outside scripts.
    return obj.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ConsentTable::Entries> ConsentTable::parseStoredText(std::string_view text) {
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // turns into none.
    const nlohmann::json obj = nlohmann::json::parse(text, nullptr, false);
    if (obj.is_discarded() || !obj.is_object()) return std::nullopt;
    Entries out;
    // One value of an unknown form rejects the whole text, so no half-read table is returned. An
    // integer 7 comes back as an integer and a double 7, stored under "num", as a double, so the
    // kind survives saving.
    for (const auto& [name, slot] : obj.items()) {
        ConsentValue v;
        if (slot.is_null())
            v = Unset{};
        else if (slot.is_boolean())
            v = slot.get<bool>();
        else if (slot.is_number_integer())
            v = numberToInteger(slot.get<double>());
        else if (slot.is_number_float())
            v = slot.get<double>();
        else if (slot.is_string())
            v = slot.get<std::string>();
        else if (slot.is_object() && slot.size() == 1 && slot.contains("num") && slot["num"].is_string())
            v = textToNumber(slot["num"].get<std::string>());
        else
            return std::nullopt;
        out.emplace(name, std::move(v));
    }
    return out;
}

}  // namespace lullen::game
