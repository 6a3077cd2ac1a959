// Feeds arbitrary bytes to the promotion client as a campaign set answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/promo_answer_check.h"

using namespace lullen;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto json = nlohmann::json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (auto set = game::campaignSetFromJson(json)) fuzz::checkCampaignSet(*set);
    return 0;
}
