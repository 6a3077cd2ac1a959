/*
 * Turns an ad server's JSON text into an AdAnswer, or into a failure that says why. The fill flag
 * is read first and decides whether the creative is read at all; then two small readers check and
 * copy its members, and the colour text is converted last.
 */
#include "platform/ads/AdCreative.h"

#include <nlohmann/json.hpp>

#include "platform/text/BoundedJson.h"

namespace lullen::platform {

namespace {

// Each digit multiplies the value by 16 and adds itself: "#5CC8FF" starts as 5, then 5*16+12 = 92,
// and ends as 0x5CC8FF. Six digits fill 24 bits, so the value can't overflow.
std::optional<std::uint32_t> parseColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
}

}  // namespace

Outcome<AdAnswer> parseAdAnswer(std::string_view json) {
    // A network's answer is outside input: its size and nesting are bounded before the parser sees it.
    auto doc = parseJsonAnswer(json);
    if (doc.is_discarded() || !doc.is_object())
        return Outcome<AdAnswer>::failure("the answer is not a JSON object within the answer bounds");
    auto fill = doc.find("fill");
    if (fill == doc.end() || !fill->is_boolean()) return Outcome<AdAnswer>::failure("\"fill\" is missing");
    AdAnswer a;
    a.fill = fill->get<bool>();
    // No fill is a valid answer, so it succeeds with a default creative and the other members are
    // not checked.
    if (!a.fill) return Outcome<AdAnswer>::success(std::move(a));
    auto text = [&](const char* name, std::string& out, bool required) {
        auto it = doc.find(name);
        if (it == doc.end()) return !required;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    auto number = [&](const char* name, int& out, int max) {
        auto it = doc.find(name);
        if (it == doc.end()) return true;
        if (!it->is_number_integer()) return false;
        // The range is tested on the wide value, before the cast: 5000000000 is refused instead of
        // being cut down to an int.
        auto v = it->get<long long>();
        if (v < 0 || v > max) return false;
        out = static_cast<int>(v);
        return true;
    };
    AdCreative& c = a.creative;
    std::string color;
    bool ok = text("title", c.title, true) && text("market_url", c.marketUrl, false) &&
              text("image_url", c.imageUrl, false) && text("color", color, false) &&
              number("height_px", c.heightPx, 4096) && number("seconds", c.seconds, 600) &&
              number("reward_amount", c.rewardAmount, 1000000) && text("reward_type", c.rewardType, false);
    if (!ok) return Outcome<AdAnswer>::failure("a member of the creative has the wrong type or range");
    // An absent or empty colour keeps the creative's default.
    if (!color.empty()) {
        auto v = parseColor(color);
        if (!v) return Outcome<AdAnswer>::failure("\"color\" is not #RRGGBB");
        c.color = *v;
    }
    return Outcome<AdAnswer>::success(std::move(a));
}

}  // namespace lullen::platform
