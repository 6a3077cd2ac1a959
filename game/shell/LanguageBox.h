#pragma once
// The language box: a holder placed on a screen; it swaps its placeholder art for the document's
// language picker.
#include "engine/display/MovieClip.h"

namespace lullen::game {

/// The holder clip of the language picker.
class LanguageBox : public engine::MovieClip {
public:
    LanguageBox();

private:
    void takePicker();
    bool done_ = false;
};

}  // namespace lullen::game
