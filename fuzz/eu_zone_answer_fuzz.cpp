// Feeds arbitrary bytes to the reader of the consent server's EU-zone answer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/privacy/EuZoneAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto answer = lullen::game::readEuZoneAnswer(body);
    // Texts come out of the body, so none is longer than it.
    if (answer && (answer->message.size() > size || answer->learnMore.size() > size ||
                   answer->learnMoreLink.size() > size || answer->okayButton.size() > size))
        __builtin_trap();
    return 0;
}
