// Texts that come from a server, cut to a length their screen can show before anything lays them out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lullen::platform {

/// `text` when it has at most `maxCodePoints` characters; otherwise its first maxCodePoints - 1 characters
/// followed by "…". A cut never splits a UTF-8 sequence; bytes that are not UTF-8 count one each.
std::string capText(std::string_view text, std::size_t maxCodePoints);

}  // namespace lullen::platform
