#include "game/privacy/EuZoneAnswer.h"

#include <nlohmann/json.hpp>

#include "platform/text/BoundedJson.h"
#include "platform/text/TextCap.h"

namespace lullen::game {

std::optional<EuZoneAnswer> readEuZoneAnswer(std::string_view body) {
    const auto json = platform::parseJsonAnswer(body);
    if (!json.is_object()) return std::nullopt;
    // Each text is cut to what the bar can show: three lines of the notice, a few words for the others.
    auto text = [&json](const char* name, std::size_t maxChars) {
        const auto it = json.find(name);
        return it != json.end() && it->is_string() ? platform::capText(it->get_ref<const std::string&>(), maxChars)
                                                   : std::string();
    };
    EuZoneAnswer answer;
    const auto ans = json.find("ans");
    answer.inZone = !(ans != json.end() && ans->is_boolean() && !ans->get<bool>());
    answer.message = text("text_msg", kMaxEuNoticeChars);
    answer.learnMore = text("learn_more_msg", kMaxEuLabelChars);
    // An address is not cut (a cut one leads elsewhere): a longer one is not taken.
    answer.learnMoreLink = text("learn_more_link", kMaxEuLinkBytes + 1);
    if (answer.learnMoreLink.size() > kMaxEuLinkBytes) answer.learnMoreLink.clear();
    answer.okayButton = text("okay_button_msg", kMaxEuLabelChars);
    return answer;
}

}  // namespace lullen::game
