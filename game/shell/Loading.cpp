/*
 * Holds the overlay on its first frame and writes its two captions from the shared string set.
 */
#include "game/shell/Loading.h"

#include "engine/text/TextField.h"
#include "game/localization/LocalizationGAMETITLE.h"

namespace lullen::game {

Loading::Loading() {
    addFrameScript(1, [this] {
        stop();
        // The shared instance, not the document's own manager.
        auto& loc = LocalizationGAMETITLE::INS();
        // Each caption is looked up by itself, so a missing field leaves the other one working.
        if (auto t = child<engine::TextField>("loading"))
            loc.locText(t, "IDS_TR_LOADING", 1, true, Localization::CASE_UP);
        if (auto t = child<engine::TextField>("wait"))
            loc.locText(t, "IDS_TR_PLEASE_WAIT", 1, true, Localization::CASE_NO);
    });
}

}  // namespace lullen::game
