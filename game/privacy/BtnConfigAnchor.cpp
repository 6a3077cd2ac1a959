/*
 * When frame 1 runs, the clip passes itself to the boot gate to receive a settings button; a
 * std::logic_error is logged and the clip stays usable.
 */
#include "game/privacy/BtnConfigAnchor.h"

#include <stdexcept>

#include "game/privacy/BootUp.h"
#include "game/privacy/ConsentDebug.h"

namespace lullen::game {

BtnConfigAnchor::BtnConfigAnchor() {
    addFrameScript(1, [this] {
        try {
            BootUp::instance().addConfigBtn(*this);
        } catch (const std::logic_error&) {
            consentDebug("[BootUp] no boot gate in this run: the settings anchor stays empty");
        }
    });
}

}  // namespace lullen::game
