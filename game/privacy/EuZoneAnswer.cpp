/*
 * Reads the consent server's JSON reply without throwing: malformed text parses to a discarded
 * value, which fails the object check just as an array would.
 */
#include "game/privacy/EuZoneAnswer.h"

#include <nlohmann/json.hpp>

namespace lullen::game {

std::optional<EuZoneAnswer> readEuZoneAnswer(std::string_view body) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto text = [&json](const char* name) {
        const auto it = json.find(name);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    EuZoneAnswer answer;
    const auto ans = json.find("ans");
    // A missing "ans" or one of another type, such as 0, still counts as in the zone.
    answer.inZone = !(ans != json.end() && ans->is_boolean() && !ans->get<bool>());
    answer.message = text("text_msg");
    answer.learnMore = text("learn_more_msg");
    answer.learnMoreLink = text("learn_more_link");
    answer.okayButton = text("okay_button_msg");
    return answer;
}

}  // namespace lullen::game
