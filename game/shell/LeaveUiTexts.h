#pragma once
// The leave dialog's parts that carry a text (the two panels and their buttons): each writes its one
// translated text when it first reaches the stage, through the game string set's shared instance.
#include <string>

#include "engine/display/MovieClip.h"

namespace lullen::game {

/// A part of the leave dialog with one localized text field.
class LeaveUiText : public engine::MovieClip {
public:
    LeaveUiText(std::string field, std::string key, std::string toCase);

protected:
    void onAddedToStage() override;

private:
    void writeText();
    std::string field_, key_, toCase_;
    bool written_ = false;
};

/// The text parts by class name: the field each writes, its key and its case mode (one line each).
struct LeaveUiTextSpec {
    const char* className;
    const char* field;
    const char* key;
    const char* toCase;
};
extern const LeaveUiTextSpec kLeaveUiTexts[5];

}  // namespace lullen::game
