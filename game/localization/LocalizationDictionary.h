// A string table read into a map of key to text, with an English fallback and development checks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lullen::game {

/// Reads one string table into a map and answers look-ups by key, asking its fallback dictionary
/// (built from the English table) when the current table lacks a text. Problems never throw: each one
/// becomes a diagnostic line that starts with ERROR_PREFIX and is sent to a sink (by default the log), or
/// kept in a list while no sink is set.
class LocalizationDictionary {
public:
    /// Receives each diagnostic line as it is written (without a line end).
    using DiagnosticSink = std::function<void(std::string_view line)>;

    /// The fixed start of every diagnostic line.
    static constexpr std::string_view ERROR_PREFIX = "[!!!LOCALISATION ERROR!!!] ";

    /// Text that ends every shipped table, after its last entry.
    static constexpr std::string_view END_OF_DOCUMENT_LINE = "// end of document DO NOT REMOVE THAT LINE";

    /// An empty dictionary without fallback whose diagnostics go to the program's log.
    LocalizationDictionary();
    virtual ~LocalizationDictionary();
    LocalizationDictionary(const LocalizationDictionary&) = delete;
    LocalizationDictionary& operator=(const LocalizationDictionary&) = delete;

    /// Empties the map and fills it from the whole text of one table (already decoded as UTF-8).
    void parseAndFillDic(std::string_view text);

    /// The text for `key`: a non-empty text of this table, else (after a diagnostic) the fallback's
    /// answer; without a fallback, an empty text for a key stored empty and none for an absent key.
    std::optional<std::string> getTxt(std::string_view key) const;

    /// Sets the fallback from a table's text: creates the fallback dictionary when there is none yet and
    /// parses `tableText` into it, replacing what it held. The fallback shares this dictionary's
    /// diagnostics list and sink, and has no fallback of its own.
    void reserveDictionary(std::string_view tableText);

    /// The fallback dictionary, or null before reserveDictionary was called.
    const LocalizationDictionary* reserve() const { return reserve_.get(); }

    /// Development check of the map against a string set's key constants: duplicate constants, keys
    /// without a (non-empty) text, and texts whose key is not a constant, one diagnostic per finding.
    void checkForError(std::span<const std::string_view> keys) const;

    /// The parsed map, ordered by key.
    const std::map<std::string, std::string, std::less<>>& entries() const { return map_; }

    /// The diagnostic lines this dictionary and its fallback wrote while no sink was set, oldest first.
    const std::vector<std::string>& diagnostics() const;

    /// Forgets the collected diagnostic lines.
    void clearDiagnostics();

    /// Replaces where diagnostic lines are sent as they are written; with an empty sink they are collected
    /// for diagnostics() instead (for tools and tests).
    void setDiagnosticSink(DiagnosticSink sink);

    /// The default sink: writes the line to the program's log.
    static void writeToStderr(std::string_view line);

private:
    struct DiagnosticLog {
        std::vector<std::string> lines;
        DiagnosticSink sink;
    };

    explicit LocalizationDictionary(std::shared_ptr<DiagnosticLog> log);
    void report(std::string message) const;

    std::map<std::string, std::string, std::less<>> map_;
    std::unique_ptr<LocalizationDictionary> reserve_;
    std::shared_ptr<DiagnosticLog> log_;
};

}  // namespace lullen::game
