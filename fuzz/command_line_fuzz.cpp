// Feeds arbitrary argument lists (the input split at NUL bytes and line breaks) to the command-line parser:
// every list is taken or refused with one line, and what is taken holds only numbers within their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/run/Options.h"

using namespace lullen::game;

namespace {
void check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n')
            args.emplace_back();
        else
            args.back() += c;
    }
    std::string error;
    const auto o = parseOptions(args, error);
    if (!o) {
        check(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    check(std::isfinite(o->frameRate) && o->frameRate >= 1 && o->frameRate <= 240);
    check(std::isfinite(o->runMs) && o->runMs >= 0 && o->runMs <= 24.0 * 3600 * 1000);
    check(o->startLevel >= 0 && o->startLevel <= 12);
    return 0;
}
