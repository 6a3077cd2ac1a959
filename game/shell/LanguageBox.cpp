#include "game/shell/LanguageBox.h"

#include "game/host/LevelHost.h"
#include "game/localization/LocalizationGAMETITLE.h"

namespace lullen::game {

LanguageBox::LanguageBox() {
    addFrameScript(1, [this] {
        stop();
        takePicker();
    });
}

void LanguageBox::takePicker() {
    // The first time the box is in the document's tree: the placeholder art goes, the picker comes.
    auto* host = hostOf(*this);
    auto* loc = host ? host->localization() : nullptr;
    if (done_ || !loc) return;
    done_ = true;
    removeChildren();
    auto picker = std::dynamic_pointer_cast<engine::DisplayObject>(loc->mcComboBox());
    if (picker) addChild(picker);
}

}  // namespace lullen::game
