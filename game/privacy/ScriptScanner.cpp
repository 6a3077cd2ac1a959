#include "game/privacy/ScriptScanner.h"

#include <cstddef>

namespace lullen::game {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Follows the text forward so that, at any position, the name that a backward walk from there
// would find is known without walking back (which would make the scanners quadratic).
class NameTracker {
public:
    explicit NameTracker(std::string_view text) : text_(text) {}

    void feed(std::size_t i) {
        const char c = text_[i];
        if (c == ' ' || c == '\t' || c == ',') {
            nameStart_ = i + 1;
            firstColon_ = kNone;
        } else if (c == ':') {
            if (firstColon_ == kNone) firstColon_ = i;
            // The walk back from any later position meets this colon first, then goes on to the
            // leftmost colon after the separator before it, and stops at that separator.
            lastStart_ = nameStart_;
            lastEnd_ = firstColon_;
        }
    }

    // The name for an opening character at the current position (empty when no colon precedes it).
    std::string name() const {
        if (lastEnd_ == kNone) return {};
        return std::string(text_.substr(lastStart_, lastEnd_ - lastStart_));
    }

private:
    std::string_view text_;
    std::size_t nameStart_ = 0;                    // just after the latest separator
    std::size_t firstColon_ = kNone;               // first colon after the latest separator
    std::size_t lastStart_ = 0, lastEnd_ = kNone;  // name bounds as of the latest colon
};

}  // namespace

std::vector<ScriptItem> parsePrm(std::string_view text) {
    std::vector<ScriptItem> items;
    NameTracker names(text);
    std::size_t open = kNone;
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'') {
            if (open == kNone) {
                open = i;
                name = names.name();
            } else {
                items.push_back({std::move(name), std::string(text.substr(open + 1, i - open - 1))});
                name.clear();
                open = kNone;
            }
        }
        names.feed(i);
    }
    return items;
}

std::vector<ScriptItem> parseObj(std::string_view text) {
    std::vector<ScriptItem> items;
    NameTracker names(text);
    std::size_t depth = 0, open = 0;
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            if (depth == 0) {
                open = i;
                name = names.name();
            }
            ++depth;
        } else if (c == '}' && depth > 0) {
            if (--depth == 0) {
                items.push_back({std::move(name), std::string(text.substr(open + 1, i - open - 1))});
                name.clear();
            }
        }
        names.feed(i);
    }
    return items;
}

}  // namespace lullen::game
