// Text made safe to stand in markup: invalid UTF-8 replaced, markup characters escaped.
#pragma once

#include <string>
#include <string_view>

namespace lullen::game {

/// `text` with every byte that starts no well-formed UTF-8 sequence (overlong forms, surrogates and
/// code points above U+10FFFF included) replaced by U+FFFD, one replacement per byte.
std::string validUtf8(std::string_view text);

/// Valid UTF-8 `text` with &, <, >, ' and " as entities and the control characters markup cannot
/// hold (C0 but tab, line feed and carriage return; DEL; C1 but U+0085) as hexadecimal references.
std::string escapeMarkup(std::string_view text);

}  // namespace lullen::game
