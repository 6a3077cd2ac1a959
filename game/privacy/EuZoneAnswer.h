// The consent server's EU-zone answer: whether the device is in the zone and the notice bar's texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lullen::game {

/// What the EU check answered. Texts that are absent or not strings read as empty.
struct EuZoneAnswer {
    bool inZone = true;         ///< false only when "ans" is the boolean false
    std::string message;        ///< "text_msg": the notice itself
    std::string learnMore;      ///< "learn_more_msg": the link's label
    std::string learnMoreLink;  ///< "learn_more_link": the page the label opens
    std::string okayButton;     ///< "okay_button_msg": the closing button's label
};

/// The longest notice the bar shows: three lines of a text a parent can still read hold about 400.
inline constexpr std::size_t kMaxEuNoticeChars = 400;
/// The longest label of the link and of the button.
inline constexpr std::size_t kMaxEuLabelChars = 60;
/// The longest address of the link.
inline constexpr std::size_t kMaxEuLinkBytes = 2048;

/// Reads an answer body; nothing when it is not a JSON object within the answer bounds. Texts longer
/// than the bar shows are cut and end in "…".
std::optional<EuZoneAnswer> readEuZoneAnswer(std::string_view body);

}  // namespace lullen::game
