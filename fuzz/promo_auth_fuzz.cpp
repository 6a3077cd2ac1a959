// Feeds arbitrary bytes to the promotion client as the authorization answer, and what it keeps to the banner
// and the more-games window.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/promo_answer_check.h"

using namespace lullen;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto answer = game::authAnswerFromText(std::string(reinterpret_cast<const char*>(data), size));
    if (!answer) return 0;
    if (answer->banners) fuzz::checkCampaignSet(*answer->banners);
    if (!answer->moreapps.is_null()) {
        fuzz::check(game::validMoreGamesList(answer->moreapps));
        fuzz::checkMoreGamesList(answer->moreapps);
    }
    return 0;
}
