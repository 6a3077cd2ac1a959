// The creative a local ad network serves: a house advert for one of the publisher's games.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Outcome.h"
#include "platform/images/Image.h"

namespace lullen::platform {

/// One advert as the network's server describes it; `picture` is filled in once its image has loaded.
struct AdCreative {
    std::string title;               ///< the promoted game's name
    std::string marketUrl;           ///< its store page, opened when the advert is pressed
    std::string imageUrl;            ///< its picture; empty for none
    std::uint32_t color = 0x5CC8FF;  ///< the game's colour (0xRRGGBB), behind the picture
    int heightPx = 0;                ///< banners: the height in screen pixels
    int seconds = 0;                 ///< rewarded clips: how long the clip runs before the reward
    int rewardAmount = 0;            ///< rewarded clips: what is earned
    std::string rewardType;
    std::optional<Image> picture;
};

/// What the server answered: a creative, or no fill.
struct AdAnswer {
    bool fill = false;
    AdCreative creative;
};

/// Reads the server's JSON answer {"fill", "title", "market_url", "image_url", "color" "#RRGGBB",
/// "height_px", "seconds", "reward_amount", "reward_type"}; anything malformed is an error.
Outcome<AdAnswer> parseAdAnswer(std::string_view json);

}  // namespace lullen::platform
