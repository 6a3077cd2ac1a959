// A language store held in memory (tests, and runs without storage).
#pragma once

#include <map>
#include <string>

#include "game/localization/LanguageStore.h"

namespace lullen::game {

/// Keeps values in a map for the life of the object; every write succeeds.
class MemoryLanguageStore : public LanguageStore {
public:
    std::optional<std::string> get(std::string_view key) override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    bool set(std::string_view key, std::string_view value) override {
        values_[std::string(key)] = std::string(value);
        ++writes_;
        return true;
    }
    /// Number of writes so far (each write stands for one flush of a real store).
    int writes() const { return writes_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    int writes_ = 0;
};

}  // namespace lullen::game
