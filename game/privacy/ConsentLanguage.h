#pragma once
// The language of the grown-ups' screens: the popup script and the privacy page are asked for in the
// language the game shows, named by one parameter at the end of their addresses.
#include <functional>
#include <string>

namespace lullen::game {

/// Makes `code` the run's source of the current language code (the host sets it once its localization
/// exists); it answers the empty text while no language is chosen.
void setConsentLanguageSource(std::function<std::string()> code);

/// The current language's code for the consent server and the privacy page (for example "ja" or
/// "es_ar"), or the empty text when the run has no localization.
std::string consentLanguageCode();

/// `address` with "&lang=CODE" appended ("?lang=CODE" when it holds no query yet), so the start of the
/// address stays as it was and a server that ignores the parameter answers as before; unchanged for an
/// empty code.
std::string withLanguageParameter(const std::string& address, const std::string& code);

}  // namespace lullen::game
