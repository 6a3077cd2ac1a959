// UTF-8 validation for texts read from files and the network.
#pragma once

#include <string_view>

namespace lullen::platform {

/// Whether bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

}  // namespace lullen::platform
