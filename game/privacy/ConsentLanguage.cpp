/*
 * Holds the run's language callback and adds its answer to addresses as a percent-encoded
 * parameter. The callback is asked anew on each call, so a language change shows in the next
 * address built.
 */
#include "game/privacy/ConsentLanguage.h"

#include "game/run/RunRegistry.h"
#include "platform/net/HttpRequestDescription.h"

namespace lullen::game {

namespace {
// The run's language source, an entry of the run's registry.
struct ConsentLanguageSource {
    std::function<std::string()> code;
};
}  // namespace

void setConsentLanguageSource(std::function<std::string()> code) {
    RunRegistry::current().get<ConsentLanguageSource>().code = std::move(code);
}

std::string consentLanguageCode() {
    // Uses find(), so a run where no source was set simply reads as no language.
    auto* source = RunRegistry::current().find<ConsentLanguageSource>();
    return source && source->code ? source->code() : std::string();
}

std::string withLanguageParameter(const std::string& address, const std::string& code) {
    if (code.empty()) return address;
    return address + (address.find('?') == std::string::npos ? "?lang=" : "&lang=") + platform::percentEncode(code);
}

}  // namespace lullen::game
