// The named parts of the gates' library clips: buttons with a caption `txt`, and texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/MovieClip.h"
#include "engine/text/TextField.h"

namespace lullen::game {

/// The child `name` of `clip` as a clip, or null.
engine::MovieClip* gatePart(engine::MovieClip& clip, std::string_view name);
/// The text `name` of `clip`, or null.
engine::TextField* gateText(engine::DisplayObjectContainer& clip, std::string_view name);
/// Shows `text` in `field`, in `colour` (0xRRGGBB) when given.
void showGateText(engine::TextField* field, const std::string& text, std::optional<std::uint32_t> colour = {});
/// The caption of a button part (its text `txt`), or empty when it has none.
std::string gateCaption(engine::MovieClip& button);

}  // namespace lullen::game
