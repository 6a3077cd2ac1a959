// JSON answers from a server, parsed only when their size and nesting stay within bounds: a deeply nested
// answer costs the parser far more memory than its bytes, so the bounds are checked before it runs.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lullen::platform {

/// The largest JSON answer any of the game's clients takes (the real ones hold a few kilobytes).
inline constexpr std::size_t kMaxJsonAnswerBytes = 256 * 1024;
/// The deepest nesting of arrays and objects a JSON answer may have (the real ones nest four deep).
inline constexpr int kMaxJsonAnswerDepth = 16;

/// Whether `text` is at most `maxBytes` long and no array or object in it nests deeper than `maxDepth`
/// (strings are skipped, so brackets inside them do not count). Linear in the text, allocates nothing.
bool jsonWithinBounds(std::string_view text, std::size_t maxBytes = kMaxJsonAnswerBytes,
                      int maxDepth = kMaxJsonAnswerDepth);

/// The parsed answer, or a discarded value (is_discarded()) when it is out of bounds or not JSON.
nlohmann::json parseJsonAnswer(std::string_view text);

}  // namespace lullen::platform
