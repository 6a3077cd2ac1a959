// Which of the game's languages a device language code starts the game in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lullen::game {

/// The row of kLanguages that best serves a device language code as a runtime reports it: "de",
/// "pt_BR", "es-MX", "zh-Hant-TW", "en_US.UTF-8" (case and separator as they come). A regional row
/// wins where the region has one (pt_BR, es_AR, es_MX, en_US); older and alternative codes count as
/// their language (nb, nn and no are Norwegian, iw is Hebrew). None when the game has no row for the
/// language: the caller then takes its first row. Three-letter codes are matched whole, so "fil" is
/// Filipino (English of the Philippines while there is no Filipino row) and never Finnish.
std::optional<std::size_t> deviceLanguageRow(std::string_view deviceCode);

/// Of a device's languages in order of preference (a browser's navigator.languages), the first the game has
/// a row for (deviceLanguageRow); the first of them when it has none; empty for an empty list.
std::string preferredDeviceLanguage(const std::vector<std::string>& deviceCodes);

}  // namespace lullen::game
