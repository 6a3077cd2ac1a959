/*
 * Hands out the one engine record, built on first use, that makes OwnTextLayouts.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/OwnTextLayout.h"

namespace lullen::engine {

const TextEngine& ownTextEngine() {
    static const TextEngine own{"own", [] { return std::unique_ptr<TextLayout>(new OwnTextLayout()); }};
    return own;
}

}  // namespace lullen::engine
