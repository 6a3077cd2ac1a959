// Every popup of every shipped consent script, in every language it is shipped in, is laid out inside
// its panel: no element sticks out of the popup's background, no two buttons, texts or gates overlap, and every text
// fits the box the script gives it. With LULLEN_POPUP_PICTURES=DIR each popup is also drawn into DIR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/privacy/ConsentDisplay.h"
#include "game/privacy/elements/OrbButton.h"
#include "game/privacy/elements/OrbText.h"
#include "game/run/Picture.h"
#include "game/run/RunRegistry.h"
#include "privacy_world.h"

namespace lullen::game {
namespace {

namespace fs = std::filesystem;

const fs::path kConsentData = LULLEN_SOURCE_DIR "/services/data/consent";
// Measures are in the popup's own units; a unit of slack absorbs the rounding of laid-out text.
constexpr double kSlack = 1;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped scripts that declare popups, English and every translation.
std::vector<fs::path> shippedScripts() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(kConsentData))
        if (e.path().extension() == ".txt" && readFile(e.path()).find("popup_group") != std::string::npos)
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

bool inside(const engine::Rect& r, const engine::Rect& box) {
    return r.x >= box.x - kSlack && r.y >= box.y - kSlack && r.x + r.width <= box.x + box.width + kSlack &&
           r.y + r.height <= box.y + box.height + kSlack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width - kSlack && b.x < a.x + a.width - kSlack && a.y < b.y + b.height - kSlack &&
           b.y < a.y + a.height - kSlack;
}

std::string describe(const engine::Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return s.str();
}

class PopupLayout : public testing::ConsentDisplayWorld {
protected:
    // Opens each popup of `script` in turn and returns what is wrong with them, one line per finding.
    std::vector<std::string> findings(const fs::path& script, const char* pictures) {
        std::vector<std::string> out;
        ctrl.reset();
        display.reset();
        store = MemoryConsentStore();
        // The game's stage on a screen of its own proportions, the popups at the size the boot gate asks.
        display = std::make_unique<ConsentDisplay>(rt->library(), platform::ScreenSize{1280, 768, 96},
                                                   RunRegistry::current());
        ctrl = std::make_unique<CtrlEU>(*display, store, consentDebugLog(), false);
        ctrl->popupSize = 1.19;
        ctrl->aspectStageWH = 1280.0 / 768;
        display->attach(*ctrl);
        auto clip = display->controllerClip();
        doc->addChild(clip);
        clip->setPosition(640, 384);
        ctrl->parse(readFile(script));
        const auto popups = ctrl->popups();
        for (const auto& popup : popups) {
            ctrl->gotoPopup(popup.name);
            auto& box = display->container();
            const std::string where = script.filename().string() + " " + popup.name + ": ";
            std::shared_ptr<engine::DisplayObject> panel;
            for (const char* name : {"vec_bg", "pic_bg"})
                if (auto p = box.getChildByName(name)) panel = p;
            // Buttons, texts and gates: none may cover another (pictures may lie under them).
            std::vector<std::pair<std::string, engine::Rect>> buttons;
            bool shows = false, pictured = false;
            for (int i = 0; i < box.numChildren(); ++i) {
                auto child = box.getChildAt(i);
                const std::string& name = child->name();
                if (child == panel || name.rfind("ctrl_", 0) == 0 || !child->visible()) continue;
                // The grown-ups' check draws its own panel.
                if (name.rfind("pgate", 0) == 0) {
                    pictured = true;
                    continue;
                }
                shows = true;
                if (!panel) continue;
                const engine::Rect panelBox = panel->getBounds(&box);
                const engine::Rect r = child->getBounds(&box);
                if (!inside(r, panelBox))
                    out.push_back(where + name + " at " + describe(r) + " leaves the panel " + describe(panelBox));
                if (name.rfind("pic_", 0) != 0 && name.rfind("vec_", 0) != 0) buttons.emplace_back(name, r);
                // A text fits its box; a button's one-line caption fits across (its box is only as high as
                // the letters' size, so the line's leading stands out of it by design).
                std::vector<std::pair<engine::TextField*, bool>> texts;
                if (auto* t = dynamic_cast<OrbText*>(child.get())) texts.emplace_back(&t->tf(), true);
                if (auto* b = dynamic_cast<OrbButton*>(child.get())) texts.emplace_back(&b->txt().tf(), false);
                for (auto [tf, checkHeight] : texts) {
                    if (tf->text().empty()) continue;
                    if (tf->textWidth() > tf->boxWidth() + kSlack ||
                        (checkHeight && tf->textHeight() > tf->boxHeight() + kSlack))
                        out.push_back(where + name + ": its text (" + std::to_string(int(tf->textWidth())) + " x " +
                                      std::to_string(int(tf->textHeight())) + ") overflows its box (" +
                                      std::to_string(int(tf->boxWidth())) + " x " +
                                      std::to_string(int(tf->boxHeight())) + ")");
                }
            }
            if (shows && !panel) out.push_back(where + "no panel (vec_bg or pic_bg) behind its elements");
            for (std::size_t a = 0; a < buttons.size(); ++a)
                for (std::size_t b = a + 1; b < buttons.size(); ++b)
                    if (overlap(buttons[a].second, buttons[b].second))
                        out.push_back(where + buttons[a].first + " " + describe(buttons[a].second) + " overlaps " +
                                      buttons[b].first + " " + describe(buttons[b].second));
            if (pictures && (shows || pictured)) {
                std::string error;
                const fs::path file = fs::path(pictures) / (script.stem().string() + "-" + popup.name + ".png");
                EXPECT_TRUE(saveStagePicture(*rt, file.string(), error)) << error;
            }
        }
        return out;
    }
};

TEST_F(PopupLayout, EveryPopupOfEveryShippedScriptLiesInsideItsPanel) {
    const auto scripts = shippedScripts();
    ASSERT_GE(scripts.size(), 3u);
    const char* pictures = std::getenv("LULLEN_POPUP_PICTURES");
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        for (const auto& f : findings(script, pictures)) ADD_FAILURE() << f;
    }
}

}  // namespace
}  // namespace lullen::game
