// Feeds arbitrary bytes to the picture decoders: the game's own files, a server's pictures (icons, banner
// backgrounds, advert pictures) and the icons of the shared disk cache, which go through the server's path.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/images/Image.h"

using namespace lullen::platform;

namespace {
void check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    auto local = decodeImage(bytes);
    if (local.ok()) check(local.value->isValid());
    auto server = decodeServerImage(bytes);
    if (server.ok()) {
        check(server.value->isValid());
        check(server.value->width <= kMaxServerImageSide && server.value->height <= kMaxServerImageSide);
        // Whatever the server's path takes, the game's own path takes too.
        check(local.ok() && local.value->width == server.value->width);
    }
    auto kept = decodeServerPicture(bytes, 64);
    check(kept.ok() == server.ok());
    if (kept.ok()) check(kept.value->isValid() && kept.value->width <= 64 && kept.value->height <= 64);
    return 0;
}
