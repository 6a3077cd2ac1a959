#include "engine/text/TextLayout.h"

#include "engine/text/OwnTextLayout.h"
#ifndef LULLEN_TEXT_WITHOUT_PANGO
#include "engine/text/PangoTextLayout.h"
#endif

namespace lullen::engine {

TextEngine defaultTextEngine() {
#if defined(LULLEN_TEXT_ENGINE_OWN) || defined(LULLEN_TEXT_WITHOUT_PANGO)
    return TextEngine::Own;
#else
    return TextEngine::Pango;
#endif
}

bool textEngineAvailable(TextEngine engine) {
#ifdef LULLEN_TEXT_WITHOUT_PANGO
    return engine == TextEngine::Own;
#else
    (void)engine;
    return true;
#endif
}

const char* textEngineName(TextEngine engine) { return engine == TextEngine::Own ? "own" : "pango"; }

std::unique_ptr<TextLayout> makeTextLayout(TextEngine engine) {
    if (!textEngineAvailable(engine)) engine = defaultTextEngine();
#ifndef LULLEN_TEXT_WITHOUT_PANGO
    if (engine == TextEngine::Pango) return std::make_unique<PangoTextLayout>();
#endif
    return std::make_unique<OwnTextLayout>();
}

}  // namespace lullen::engine
