// The grown-ups' check in words: numbers spelled out by ICU's rules for the language, put into the
// sentence templates of the game's string tables.
#pragma once

#include <string>
#include <string_view>

#include "game/parentgate/GateTask.h"

namespace lullen::game {

/// The number written out in words in the ICU locale `locale` ("de", "pt_BR"); digits when the locale has no
/// spell-out rules.
std::string spellOutNumber(int n, const std::string& locale);

/// Puts `first` for "{0}" and `second` for "{1}" into a sentence template.
std::string fillGateTemplate(std::string_view sentence, const std::string& first, const std::string& second = {});

/// The task as a sentence: `typeNumber` or `times` (templates with "{0}" and "{1}") with the numbers spelled out.
std::string gateTaskSentence(const GateTask& task, std::string_view typeNumber, std::string_view times,
                             const std::string& locale);

}  // namespace lullen::game
