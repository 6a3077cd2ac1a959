#include "game/shell/LanguageBox.h"

#include "game/localization/LocalizationGAMETITLE.h"
#include "game/shell/Mainclass.h"

namespace lullen::game {

LanguageBox::LanguageBox() {
    addFrameScript(1, [this] {
        stop();
        takePicker();
    });
}

void LanguageBox::takePicker() {
    // The first time the box is in the document's tree: the placeholder art goes, the picker comes.
    auto* doc = dynamic_cast<Mainclass*>(root());
    if (done_ || !doc || !doc->hasLocalization()) return;
    done_ = true;
    removeChildren();
    auto picker = std::dynamic_pointer_cast<engine::DisplayObject>(doc->LOC().mcComboBox());
    if (picker) addChild(picker);
}

}  // namespace lullen::game
