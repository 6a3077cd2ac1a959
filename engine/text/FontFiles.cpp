#include "engine/text/FontFiles.h"

#include <algorithm>
#include <cctype>

namespace lullen::engine {

namespace {

// The files the desktop's fontconfig picks for "Noto Sans" with each script's characters (Debian 12's
// fonts-noto-core, fonts-noto-cjk and, for Arabic and Hebrew, fonts-dejavu-core).
constexpr const char* kNoto = "truetype/noto/NotoSans-";
constexpr const char* kCjkRegular = "opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "opentype/noto/NotoSansCJK-Bold.ttc";

struct ScriptFont {
    const char* script;
    const char* regular;
    const char* bold;
};
constexpr ScriptFont kScriptFonts[] = {
    {"Arab", "truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"Hebr", "truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"Thai", "truetype/noto/NotoSansThai-Regular.ttf", "truetype/noto/NotoSansThai-Bold.ttf"},
    {"Deva", "truetype/noto/NotoSansDevanagari-Regular.ttf", "truetype/noto/NotoSansDevanagari-Bold.ttf"},
};

bool isCjkScript(const std::string& s) {
    return s == "Hani" || s == "Hira" || s == "Kana" || s == "Hang" || s == "Bopo" || s == "Zyyy";
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    std::replace(s.begin(), s.end(), '_', '-');
    return s;
}

}  // namespace

FontFiles::FontFiles(std::string folder) : folder_(std::move(folder)) {}

int FontFiles::cjkIndex(const std::string& language) {
    const std::string l = lower(language);
    auto starts = [&](const char* p) { return l.rfind(p, 0) == 0; };
    if (starts("ko")) return 1;
    if (starts("zh-cn") || starts("zh-sg") || starts("zh-hans")) return 2;
    if (starts("zh-tw") || starts("zh-hant")) return 3;
    if (starts("zh-hk") || starts("zh-mo")) return 4;
    return 0;  // Japanese, and plain "zh" (fontconfig knows no plain Chinese and sorts Japanese first)
}

FontFile FontFiles::primary(bool bold, bool italic) const {
    std::string name = kNoto;
    name += bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
    return {name + ".ttf", 0};
}

std::vector<FontFile> FontFiles::candidates(const std::string& script, const std::string& language, bool bold,
                                            bool italic) const {
    std::vector<FontFile> out{primary(bold, italic)};
    const int cjk = cjkIndex(language);
    auto add = [&](FontFile f) {
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(std::move(f));
    };
    if (isCjkScript(script)) add({bold ? kCjkBold : kCjkRegular, cjk});
    for (const auto& s : kScriptFonts)
        if (script == s.script) add({bold ? s.bold : s.regular, 0});
    // Characters of another script than their run's (or punctuation of no script) in any face that has them.
    for (const auto& s : kScriptFonts) add({bold ? s.bold : s.regular, 0});
    add({bold ? kCjkBold : kCjkRegular, cjk});
    if (italic) add(primary(bold, false));
    return out;
}

}  // namespace lullen::engine
