// Feeds arbitrary bytes to the ad networks' client as a creative answer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ads/AdCreative.h"

using namespace lullen::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto answer = parseAdAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!answer.ok()) return 0;
    const AdCreative& c = answer.value->creative;
    if (c.color > 0xFFFFFF || c.heightPx < 0 || c.heightPx > 4096 || c.seconds < 0 || c.seconds > 600 ||
        c.rewardAmount < 0 || c.rewardAmount > 1000000)
        __builtin_trap();
    return 0;
}
