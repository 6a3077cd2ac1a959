#include "game/privacy/PolicyCleaning.h"

#include <array>
#include <string_view>

namespace lullen::game {

namespace {

constexpr std::size_t kNone = std::string::npos;

// One pattern of a pass, with what is known of where it can first occur.
struct Finder {
    std::string_view pattern;
    std::size_t from = 0;  // no occurrence starts before this

    std::size_t first(const std::string& text) {
        from = text.find(pattern, from);
        if (from == kNone) from = text.size();
        return from < text.size() ? from : kNone;
    }

    // `count` bytes were deleted at `at`: occurrences that start before the edit's reach are still known,
    // ones that straddle it are looked for, the rest shift with the text.
    void deleted(const std::string& text, std::size_t at, std::size_t count) {
        const std::size_t reach = pattern.size() - 1;
        const std::size_t windowStart = at > reach ? at - reach : 0;
        if (from < windowStart) return;
        for (std::size_t i = windowStart; i < at; ++i) {
            if (text.compare(i, pattern.size(), pattern) == 0) {
                from = i;
                return;
            }
        }
        from = from > at ? std::max(at, from >= count ? from - count : 0) : at;
    }
};

}  // namespace

std::string cleanPolicyText(std::string text) {
    std::array<Finder, 4> finders{Finder{"  "}, Finder{"\t"}, Finder{"<br /><br />"}, Finder{"<br />"}};
    const auto erase = [&](std::size_t at, std::size_t count) {
        text.erase(at, count);
        for (Finder& f : finders) f.deleted(text, at, count);
    };
    for (int pass = 0; pass < kPolicyCleaningPasses; ++pass) {
        bool changed = false;
        if (const std::size_t at = finders[0].first(text); at != kNone) erase(at, 2), changed = true;
        if (const std::size_t at = finders[1].first(text); at != kNone) erase(at, 1), changed = true;
        // "<br /><br />" becomes "<br />": the second break goes.
        if (const std::size_t at = finders[2].first(text); at != kNone) erase(at + 6, 6), changed = true;
        if (const std::size_t at = finders[3].first(text); at != kNone) erase(at, 6), changed = true;
        if (!changed) break;  // nothing left for the remaining passes to do
    }
    const std::size_t body = text.find("<body>");
    if (body != kNone) text.erase(0, body);
    const std::size_t end = text.find("</body>");
    if (end != kNone) text.resize(end + 7);
    return text;
}

}  // namespace lullen::game
