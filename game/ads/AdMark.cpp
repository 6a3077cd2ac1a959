/*
 * Builds the small advert tag and finds the word to put on it. makeAdMark measures the text first
 * and then sizes the plate around it, while adMarkText looks for the word through the hosts on the
 * stage; the two share no state.
 */
#include "game/ads/AdMark.h"

#include <algorithm>

#include "engine/display/Drawing.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/host/LevelHost.h"
#include "game/localization/GameTitleStrings.h"
#include "game/localization/LocalizationGAMETITLE.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr std::uint32_t kPlate = 0xFFD34D, kInk = 0x3A2A10;
}  // namespace

std::shared_ptr<Sprite> makeAdMark(const std::string& text, double height) {
    auto mark = std::make_shared<Sprite>();
    mark->setName("adMark");
    mark->setMouseEnabled(false);
    mark->setMouseChildren(false);
    auto label = std::make_shared<TextField>();
    label->setName("label");
    label->setSelectable(false);
    label->setMouseEnabled(false);
    TextFormat f;
    f.size = height * 0.6;
    f.bold = true;
    f.color = kInk;
    f.align = TextAlign::Center;
    label->setDefaultTextFormat(f);
    // The text is measured in a box twenty heights wide, which leaves a word room on one line; the
    // box then shrinks to the tag's own width.
    label->setBoxSize(height * 20, height);
    label->setText(text);
    const double pad = height * 0.3;
    const double textW = label->textWidth(), textH = label->textHeight();
    // At height 40 the padding is 12 and the least width 56: text 50 wide gives 74, while text 20
    // wide would give 44 and so gets 56.
    const double width = std::max(height * 1.4, textW + 2 * pad);
    label->setBoxSize(width, textH);
    label->setPosition(0, (height - textH) / 2);
    RectDrawing::Style plate;
    plate.fill = kPlate;
    plate.radius = height * 0.25;
    plate.line = kInk;
    plate.lineWidth = std::max(1.0, height / 20);
    auto bg = std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{0, 0, width, height}, plate));
    bg->setName("bg");
    mark->addChild(bg);
    mark->addChild(label);
    return mark;
}

std::string adMarkText(const Stage& stage) {
    // Goes from the topmost child down, and the first host with a non-empty text wins.
    for (int i = stage.numChildren() - 1; i >= 0; --i) {
        auto* host = dynamic_cast<LevelHost*>(stage.getChildAt(i).get());
        auto* loc = host ? host->localization() : nullptr;
        if (!loc) continue;
        if (auto text = loc->getTxt(GameTitleStrings::IDS_TR_AD); text && !text->empty()) return *text;
    }
    return "Ad";
}

}  // namespace lullen::game
