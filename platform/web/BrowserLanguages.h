// The languages the browser says its user reads (navigator.languages), most preferred first.
#pragma once

#include <string>
#include <vector>

namespace lullen::platform::web {

/// The browser's language tags ("de-AT", "en"), most preferred first; navigator.language alone where the
/// list is missing; none when the browser gives neither.
std::vector<std::string> browserLanguages();

}  // namespace lullen::platform::web
