/*
 * Builds the dialog from the library clip "RateDialog", fills in its texts and waits for one
 * button press. Opening a dialog closes an earlier one without reporting a choice for it, and if
 * the library lacks the clip the callback is never called.
 */
#include "game/ads/StageRatingDialog.h"

#include "engine/display/PathLookup.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"
#include "game/localization/LocalizationGAMETITLE.h"

namespace lullen::game {

using namespace lullen::engine;

void StageRatingDialog::showRatingDialog(const platform::RatingDialogTexts& texts, std::function<void(Choice)> chosen) {
    close();
    dialog_ = rt_.library().create("RateDialog");
    if (!dialog_) return;
    dialog_->setName("rating");
    // Fitted like every other text, without registering the fields for rewriting: the dialog is short-lived.
    auto& loc = LocalizationGAMETITLE::INS();
    struct Part {
        const char* path;
        // A reference is enough, because the table does not outlive this call.
        const std::string& text;
        int maxLine;
    };
    const Part parts[] = {{"title", texts.title, 1},
                          {"message", texts.message, 3},
                          {"rate_btn.label", texts.rate, 1},
                          {"later_btn.label", texts.later, 1},
                          {"never_btn.label", texts.never, 1}};
    // Parts that the clip lacks are skipped. The message may take three lines, the other texts
    // one.
    for (const auto& p : parts)
        if (auto field = findByPath<TextField>(*dialog_, p.path))
            loc.writeInArea(field, p.text, p.maxLine, -1, true, true, true);
    auto report = std::make_shared<std::function<void(Choice)>>(std::move(chosen));
    const std::pair<const char*, Choice> buttons[] = {
        {"rate_btn", Choice::Rate}, {"later_btn", Choice::Later}, {"never_btn", Choice::Never}};
    for (const auto& [name, choice] : buttons) {
        auto button = dialog_->getChildByName(name);
        if (!button) continue;
        button->addEventListener(
            events::Click,
            [this, report, choice = choice](Event&) {
                // The dialog is closed before the choice is reported. In the other order, a dialog
                // opened by the callback would be closed here at once.
                auto done = *report;
                close();
                if (done) done(choice);
            },
            scope_);
    }
    rt_.stage().addChild(dialog_);
}

void StageRatingDialog::close() {
    scope_.cancelAll();
    if (!dialog_) return;
    // Moving the pointer out makes dialog() return null from here on, while the local copy keeps
    // the clip alive until its parent has released it.
    auto d = std::move(dialog_);
    d->disposeTree();
    if (auto* p = d->parent()) p->removeChild(d.get());
}

}  // namespace lullen::game
