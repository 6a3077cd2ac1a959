#pragma once
// Answers a hostile server could send, made on demand for the "huge", "long" and "nested" faults: a picture
// whose header claims a huge size in a few kilobytes, texts of a given length, and JSON nested to the end.
#include <cstddef>
#include <string>

namespace lullen::services {

/// A valid grey PNG of side x side pixels, every pixel black: a few kilobytes per thousand pixels of side.
std::string hugePng(int side);

/// A route's answer with a text of `bytes` bytes where the route has one: the EU notice's `text_msg`, a
/// popup script (a valid script with one very long text), or else a JSON object with one long member.
std::string longAnswer(const std::string& route, std::size_t bytes);

/// A JSON text of `bytes` bytes that opens arrays all the way and closes them all at the end.
std::string nestedJson(std::size_t bytes);

}  // namespace lullen::services
