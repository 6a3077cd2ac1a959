#include "game/shell/LeaveUiTexts.h"

#include "engine/text/TextField.h"
#include "game/localization/LocalizationGAMETITLE.h"

namespace lullen::game {

const LeaveUiTextSpec kLeaveUiTexts[5] = {
    {"LeavePanel", "exit", "IDS_TR_EXIT_THE_GAME", "caseUpFirst"},
    {"LeaveYesButton", "yes", "IDS_TR_YES", "caseUp"},
    {"LeaveNoButton", "no", "IDS_TR_NO", "caseUp"},
    {"ResumePanel", "resume", "IDS_TR_RESUME_THE_GAME", "caseUpFirst"},
    {"ResumeOkButton", "ok", "IDS_TR_OK", "caseUp"},
};

LeaveUiText::LeaveUiText(std::string field, std::string key, std::string toCase)
    : field_(std::move(field)), key_(std::move(key)), toCase_(std::move(toCase)) {
    addFrameScript(1, [this] {
        stop();
        if (stage()) writeText();
    });
}

void LeaveUiText::onAddedToStage() {
    // Fitted when the dialog is first shown, not at the start, which never shows it.
    if (!written_) writeText();
}

void LeaveUiText::writeText() {
    written_ = true;
    // The shared instance, not the document's own manager: the dialog lives outside the document.
    if (auto t = child<engine::TextField>(field_)) LocalizationGAMETITLE::INS().locText(t, key_, 1, true, toCase_);
}

}  // namespace lullen::game
