// Both text engines wrap the consent flow's texts and the privacy pages alike: the same lines at the
// same places, the same heights and the links in the same boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/text/TextField.h"
#include "engine/text/pango/PangoTextLayout.h"
#include "game/privacy/PolicyMarkup.h"
#include "game/privacy/PolicyText.h"

namespace lullen::game {
namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(LULLEN_SOURCE_DIR) / "services" / "data";

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a word-wrapped field as the consent flow's text elements set them up: where they break,
// and where they are.
struct Wrapped {
    std::string breaks, places;
};
Wrapped wrapped(const engine::TextEngine& engine, const std::string& text, double size, double width, bool centred) {
    engine::TextField t;
    t.setEngine(engine);
    t.setMultiline(true);
    t.setWordWrap(true);
    t.setBoxSize(width, 400);
    engine::TextFormat f;
    f.size = size;
    f.bold = true;
    f.align = centred ? engine::TextAlign::Center : engine::TextAlign::Left;
    t.setDefaultTextFormat(f);
    t.setText(text);
    std::ostringstream breaks, places;
    places << "height " << std::round(t.textHeight() * 8) / 8 << "\n";
    for (const auto& l : t.layout().lines()) {
        breaks << l.start << "+" << l.length << "\n";
        places << l.box.x << " width " << l.box.width << "\n";
    }
    return {breaks.str(), places.str()};
}

TEST(TextEnginesWrap, ConsentTextsBreakAlike) {
    const std::regex element(
        R"(txt_\w+:\{ text:'([^']+)', textSize:'(\d+)'[^}]*?(align:'center')?[^}]*?width:'(\d+)')");
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(kData / "consent")) {
        if (entry.path().extension() != ".txt") continue;
        const std::string file = readFile(entry.path());
        for (std::sregex_iterator m(file.begin(), file.end(), element), end; m != end; ++m) {
            const std::string text = (*m)[1];
            const double size = std::stod((*m)[2]), width = std::stod((*m)[4]);
            const bool centred = (*m)[3].matched;
            ++compared;
            const Wrapped pango = wrapped(engine::pangoTextEngine(), text, size, width, centred);
            const Wrapped own = wrapped(engine::ownTextEngine(), text, size, width, centred);
            const std::string where = entry.path().filename().string() + ": " + text;
            EXPECT_EQ(pango.breaks, own.breaks) << where;
            // These fields have no language, and for a danda there the desktop's fontconfig sorts Noto
            // Serif Gujarati before Noto Sans Devanagari; the own table draws it in the Devanagari
            // font of the letters around it, so such lines come out narrower and lower.
            if (text.find("\u0964") == std::string::npos) {
                EXPECT_EQ(pango.places, own.places) << where;
            }
        }
    }
    EXPECT_GT(compared, 100);
}

TEST(TextEnginesWrap, PrivacyPagesWrapAlike) {
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(kData / "privacy")) {
        if (entry.path().extension() != ".html") continue;
        const PolicyMarkup page = policyHtmlToMarkup(readFile(entry.path()), "#FF9715");
        ASSERT_FALSE(page.plainText.empty()) << entry.path();
        ++pages;
        PolicyText pango(920, 26, 0x3A3A3A, engine::pangoTextEngine());
        PolicyText own(920, 26, 0x3A3A3A, engine::ownTextEngine());
        pango.setMarkup(page);
        own.setMarkup(page);
        const std::string name = entry.path().filename().string();
        // The danda of a page without a language: see above.
        const bool danda = page.plainText.find("\u0964") != std::string::npos;
        if (!danda) {
            EXPECT_NEAR(pango.textHeight(), own.textHeight(), 0.01) << name;
        }
        for (const PolicyLink& l : page.links) {
            const engine::Rect a = pango.linkBounds(l), b = own.linkBounds(l);
            EXPECT_NEAR(a.x, b.x, 0.01) << name << " " << l.href;
            if (!danda) {
                EXPECT_NEAR(a.y, b.y, 0.01) << name << " " << l.href;
            }
            // A point inside the first character (whose box runs leftwards in right-to-left text).
            const engine::Point inside{a.x + (a.width < 0 ? -1 : 1), a.y + a.height / 2};
            EXPECT_EQ(pango.linkAt(inside), &pango.links()[static_cast<std::size_t>(&l - page.links.data())]) << name;
            EXPECT_EQ(own.linkAt(inside), &own.links()[static_cast<std::size_t>(&l - page.links.data())]) << name;
        }
    }
    EXPECT_GE(pages, 20);
}

}  // namespace
}  // namespace lullen::game
