#pragma once
// Faults the local services can inject on a route, and their text form "delay:MS", "status:CODE", ...
#include <cstdint>
#include <optional>
#include <string>

namespace lullen::services {

/// What goes wrong with the answers of a route.
enum class FaultKind {
    Delay,     ///< the answer is held for `value` ms of game time, then given as usual
    Status,    ///< the answer is an error page with status `value`
    Drop,      ///< the connection is closed without any answer
    Garbage,   ///< random bytes instead of an HTTP answer, then the connection closes
    Oversize,  ///< a 200 answer longer than any client's size limit
    Redirect,  ///< a redirect with status `value` to the same address under /moved/, answered as usual there
    Huge,      ///< a 200 answer of a valid PNG of `value` x `value` pixels in a few kilobytes
    Long,      ///< a 200 answer whose text (the notice, the popup script's text, a JSON member) has `value` bytes
    Nested,    ///< a 200 answer of `value` bytes of JSON arrays nested inside each other
};

/// One fault with its number (milliseconds for Delay, the status code for Status and Redirect, unused
/// otherwise).
struct Fault {
    FaultKind kind = FaultKind::Drop;
    std::int64_t value = 0;
};

/// Parses "delay:MS", "status:CODE", "redirect:CODE", "drop", "garbage", "oversize", "huge:SIDE",
/// "long:BYTES" or "nested:BYTES"; on failure returns nothing and puts the reason into `error`.
std::optional<Fault> parseFault(const std::string& text, std::string& error);

/// The text form that parseFault reads back.
std::string faultText(const Fault& fault);

}  // namespace lullen::services
