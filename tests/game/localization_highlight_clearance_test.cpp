// Texts written on the promotion window's badge and install button keep clear of the highlight stripe
// drawn across the top of their art, in every language.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/text/TextField.h"
#include "game/localization/Languages.h"
#include "game/localization/LocORBICAST.h"
#include "game/localization/MemoryLanguageStore.h"
#include "game/localization/OrbicastStrings.h"

namespace lullen::game {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(LULLEN_SOURCE_DIR) / "assets";

// The comparisons are strict, so boxes that merely share an edge do not meet: a text ending at y
// 10 is clear of a stripe starting at y 10.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool meets(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// A file that cannot be opened gives an empty string. The caller notices it later: the pattern
// finds no match in it, or the JSON parser throws.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The art's highlight: its translucent white rectangle.
Box stripeOf(const std::string& artFile) {
    // The match results hold iterators into this string, so it has to stay a named local for as
    // long as m is read.
    const std::string svg = readAll(kAssets / "art" / artFile);
    std::smatch m;
    // The pattern expects x, y, width and height in this order, written as plain unsigned
    // decimals, and the white fill later in the same tag. The first rectangle that matches is
    // taken.
    const std::regex rect(
        R"re(<rect x="([0-9.]+)" y="([0-9.]+)" width="([0-9.]+)" height="([0-9.]+)"[^>]*fill="#FFFFFF" fill-opacity)re");
    // A function that returns a value cannot use ASSERT, so a missing stripe is recorded as a
    // failure here and an empty box goes back instead of reading absent groups.
    EXPECT_TRUE(std::regex_search(svg, m, rect)) << artFile;
    if (m.empty()) return {};
    return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

struct Widget {
    const char* clip;
    const char* art;
    std::string_view key;
};

TEST(HighlightClearance, BadgeAndInstallTextsKeepClearOfTheStripe) {
    LocalizationEnvironment env;
    env.store = std::make_shared<MemoryLanguageStore>();
    env.deviceLanguage = "en";
    env.assetsRoot = kAssets;
    env.log = [](std::string_view) {};
    LocORBICAST loc(env);
    for (const Widget& w :
         {Widget{"McMoreGamesBadge", "orbicast/badge_new.svg", OrbicastStrings::IDS_TR_NEW},
          Widget{"McMoreGamesInstall", "orbicast/install_button.svg", OrbicastStrings::IDS_TR_INSTALL}}) {
        const Box stripe = stripeOf(w.art);
        const auto clip =
            nlohmann::json::parse(readAll(kAssets / "library" / "orbicast" / (std::string(w.clip) + ".json")));
        nlohmann::json txt;
        // The loop does not stop at a match, so the last child named "txt" is the one used.
        for (const auto& c : clip["children"])
            if (c.value("name", "") == "txt") txt = c;
        ASSERT_FALSE(txt.is_null()) << w.clip;
        for (std::size_t row = 0; row < kLanguageCount; ++row) {
            // The language is switched before the text is written, and the field is new for each
            // row, because a second locText on the same field would keep its first record.
            loc.changeLang(row);
            auto field = std::make_shared<engine::TextField>();
            field->setPosition(txt.value("x", 0.0), txt.value("y", 0.0));
            field->setBoxSize(txt["text"].value("width", 0.0), txt["text"].value("height", 0.0));
            engine::TextFormat f;
            f.size = txt["text"].value("size", 12.0);
            f.bold = true;
            f.align = engine::TextAlign::Center;
            field->setDefaultTextFormat(f);
            loc.locText(field, w.key, 1, true, "caseUp");
            // The ink of the laid-out text, where the field paints it (inside its 2-unit gutter, the
            // block centred across the box).
            const engine::Rect ink = field->inkBounds();
            // The ink is rounded outwards to whole units, so the check errs on the strict side:
            // ink from 3.4 to 17.2 counts as 3 to 18.
            const double left = std::floor(ink.x), top = std::floor(ink.y);
            const Box text{field->x() + left, field->y() + top, std::ceil(ink.right()) - left,
                           std::ceil(ink.bottom()) - top};
            EXPECT_FALSE(text.meets(stripe)) << w.clip << " in " << kLanguages[row].assetSuffix << ": \""
                                             << field->text() << "\" ink from y " << text.y << " to " << text.y + text.h
                                             << ", the stripe from " << stripe.y << " to " << stripe.y + stripe.h;
            // The ink may pass the bottom of the field by up to 4 units, so keeping clear of the
            // stripe cannot be won by pushing the text far down.
            EXPECT_LE(text.y + text.h, field->y() + field->height() + 4) << w.clip << " " << field->text();
        }
    }
}

}  // namespace
}  // namespace lullen::game
