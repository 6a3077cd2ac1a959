/*
 * Splits table text into a key-to-text map and answers look-ups from it, handing a missing or
 * empty text on to a second dictionary when one is set. That second dictionary comes from the
 * private constructor and holds the same log object, so a change of sink or a cleared list applies
 * to both. Parsing, look-ups and the development check pass their findings to report, which picks
 * between sink and list.
 */
#include "game/localization/LocalizationDictionary.h"

#include <algorithm>

#include "game/localization/TableText.h"
#include "platform/log/Log.h"

namespace lullen::game {

LocalizationDictionary::LocalizationDictionary()
    : LocalizationDictionary(std::make_shared<DiagnosticLog>(DiagnosticLog{{}, &writeToStderr})) {}

LocalizationDictionary::LocalizationDictionary(std::shared_ptr<DiagnosticLog> log) : log_(std::move(log)) {}

LocalizationDictionary::~LocalizationDictionary() = default;

void LocalizationDictionary::parseAndFillDic(std::string_view text) {
    // Clearing first makes a second table replace the earlier one instead of merging with it.
    map_.clear();
    // Callers hand over decoded text, but a mark that slipped through must never reach the first key.
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());

    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // The test is <= so that text after the last line feed is handled too. "abcd=x\n" has size 7:
    // the second pass starts at 7, sees an empty line and skips it, and start becomes 8, which
    // ends the loop.
    while (start <= text.size()) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        const std::string_view line = text.substr(start, end - start);
        // Counted before any skip, so a reported number matches the line's place in the table,
        // starting at 1.
        ++lineNumber;
        start = end + 1;

        // Short lines (a line end counted as a character) and comment or indented lines are ignored.
        if (countCharacters(line) <= 4) continue;
        // front() needs a non-empty line, which the length test above ensures.
        if (line.front() == '/' || line.front() == ' ') continue;

        // Only the first '=' separates, so a value may contain more of them. The key is not
        // trimmed.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            report("sign '=' not exist in line:" + std::to_string(lineNumber));
            continue;
        }
        std::string key(line.substr(0, eq));
        // The value runs up to the line's last character, which is normally its CR.
        const std::string_view rest = dropLastCharacter(line);
        // "KEY=Hi" plus CR gives rest "KEY=Hi", eq 3 and the value "Hi". The size test also keeps
        // substr from throwing when '=' is the line's last character, where eq + 1 lies past the
        // end of rest.
        std::string value = eq + 1 < rest.size() ? std::string(rest.substr(eq + 1)) : std::string();
        // An entry fills a single line, so a backslash stands for a line break inside the text.
        std::replace(value.begin(), value.end(), '\\', '\n');
        // When a key occurs twice, the later line wins without a diagnostic.
        map_.insert_or_assign(std::move(key), std::move(value));
    }
}

std::optional<std::string> LocalizationDictionary::getTxt(std::string_view key) const {
    const auto it = map_.find(key);
    if (it != map_.end() && !it->second.empty()) return it->second;
    report("::getTxt text is absent: " + std::string(key));
    // The fallback runs this same look-up, so a key absent from both tables produces two
    // diagnostics.
    if (reserve_) return reserve_->getTxt(key);
    if (it != map_.end()) return it->second;
    return std::nullopt;
}

void LocalizationDictionary::reserveDictionary(std::string_view tableText) {
    // make_unique cannot reach the private constructor, hence the plain new. Later calls reuse the
    // object and only parse again.
    if (!reserve_) reserve_.reset(new LocalizationDictionary(log_));
    reserve_->parseAndFillDic(tableText);
}

void LocalizationDictionary::checkForError(std::span<const std::string_view> keys) const {
    // Counts down with an unsigned index, and an empty span gives no pass. find returns the first
    // equal key, so for {A, B, A} index 2 finds position 0 and is reported, while index 0 finds
    // itself.
    for (std::size_t i = keys.size(); i-- > 0;) {
        const auto first = std::find(keys.begin(), keys.end(), keys[i]);
        if (static_cast<std::size_t>(first - keys.begin()) != i) {
            report("same constant value: " + std::string(keys[i]) + " " + std::string(keys[i]));
        }
    }
    for (std::size_t i = keys.size(); i-- > 0;) {
        const auto it = map_.find(keys[i]);
        if (it == map_.end() || it->second.empty()) report("text absent for constant: " + std::string(keys[i]));
    }
    for (const auto& [key, value] : map_) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) report("useless text: " + key);
    }
}

const std::vector<std::string>& LocalizationDictionary::diagnostics() const { return log_->lines; }

void LocalizationDictionary::clearDiagnostics() { log_->lines.clear(); }

// Lines collected earlier stay in the list when a sink is set.
void LocalizationDictionary::setDiagnosticSink(DiagnosticSink sink) { log_->sink = std::move(sink); }

void LocalizationDictionary::writeToStderr(std::string_view line) { platform::logLine(line); }

void LocalizationDictionary::report(std::string message) const {
    std::string line(ERROR_PREFIX);
    line += message;
    // A running game looks texts up all the time: lines handed to a sink are not also kept.
    if (log_->sink)
        log_->sink(line);
    else
        log_->lines.push_back(std::move(line));
}

}  // namespace lullen::game
