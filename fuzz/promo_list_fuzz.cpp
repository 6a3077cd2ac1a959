// Feeds arbitrary bytes to the promotion client as the more-games list answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/promo_answer_check.h"

using namespace lullen;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto list = nlohmann::json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (!game::validMoreGamesList(list)) return 0;
    fuzz::checkMoreGamesList(list);
    return 0;
}
