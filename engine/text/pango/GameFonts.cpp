#include "engine/text/pango/GameFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdint>

namespace lullen::engine {

namespace {

// The blocks of the game's languages' scripts (Latin, Greek, Cyrillic, Arabic, Devanagari, Thai, Hangul,
// kana and CJK), punctuation, digits and the symbols their texts use.
constexpr std::pair<FcChar32, FcChar32> kBlocks[] = {
    {0x20, 0x7E},     {0xA0, 0x24F},    {0x370, 0x52F},   {0x600, 0x6FF},   {0x750, 0x77F},
    {0x900, 0x97F},   {0xE00, 0xE7F},   {0x1100, 0x11FF}, {0x1E00, 0x1FFF}, {0x2000, 0x206F},
    {0x20A0, 0x20CF}, {0x2100, 0x214F}, {0x3000, 0x30FF}, {0x3130, 0x318F}, {0x4E00, 0x9FFF},
    {0xA8E0, 0xA8FF}, {0xAC00, 0xD7AF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}, {0xFF00, 0xFFEF}};

FcCharSet* gameCharacters() {
    FcCharSet* set = FcCharSetCreate();
    for (auto [first, last] : kBlocks)
        for (FcChar32 c = first; c <= last; ++c) FcCharSetAddChar(set, c);
    return set;
}

}  // namespace

GameFonts::GameFonts() {
    map_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map_) map_ = pango_cairo_font_map_new();
    // The system's rules (aliases, hinting, rendering options) without its fonts, read on a thread
    // while the program loads other things; fonts are added as families are asked for.
    loading_ = std::thread([this] {
        own_ = FcInitLoadConfig();
        if (!own_) own_ = FcConfigCreate();
        characters_ = gameCharacters();
    });
}

void GameFonts::ready() {
    if (!loading_.joinable()) return;
    loading_.join();
    if (PANGO_IS_FC_FONT_MAP(map_)) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map_), own_);
}

GameFonts::~GameFonts() {
    if (loading_.joinable()) loading_.join();
    if (map_) g_object_unref(map_);
    if (own_) FcConfigDestroy(own_);
    if (characters_) FcCharSetDestroy(characters_);
}

bool GameFonts::covers(std::string_view s) {
    ready();
    if (!PANGO_IS_FC_FONT_MAP(map_)) return false;
    for (std::size_t i = 0; i < s.size();) {
        FcChar32 c = 0;
        const int n = FcUtf8ToUcs4(reinterpret_cast<const FcChar8*>(s.data() + i), &c, static_cast<int>(s.size() - i));
        if (n <= 0) return false;
        i += static_cast<std::size_t>(n);
        if (c >= 0x20 && c != 0x7F && !FcCharSetHasChar(characters_, c)) return false;
    }
    return true;
}

void GameFonts::require(const std::string& family, bool bold, const std::string& language) {
    ready();
    if (!PANGO_IS_FC_FONT_MAP(map_)) return;
    if (keys_.count(key(family, bold, language))) return;
    // Both weights, and the runtime's own language, come in at once: every addition makes the font
    // map forget the fonts it made, so a language shown again should need none.
    bool added = false;
    for (bool b : {bold, !bold}) {
        added |= add(family, b, language);
        added |= add(family, b, defaultLanguage_);
    }
    if (added) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map_));
}

std::string GameFonts::key(const std::string& family, bool bold, const std::string& language) {
    return family + (bold ? "\n1\n" : "\n0\n") + language;
}

bool GameFonts::add(const std::string& family, bool bold, const std::string& language) {
    if (!keys_.insert(key(family, bold, language)).second) return false;
    // The pattern Pango makes for the family (without the size, which does not order scalable fonts),
    // sorted by the system's configuration as Pango sorts it.
    FcConfig* system = FcConfigGetCurrent();
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(p, FC_WIDTH, FC_WIDTH_NORMAL);
    if (!language.empty()) FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcConfigSubstitute(system, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result;
    FcFontSet* sorted = FcFontSort(system, p, FcFalse, nullptr, &result);
    FcPatternDestroy(p);
    if (!sorted) return false;

    // The game's characters no font kept so far draws.
    FcCharSet* uncovered = FcCharSetUnion(characters_, characters_);
    bool added = false;
    for (int i = 0; i < sorted->nfont && uncovered; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcCharSet* charset = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        // Only a font that draws one of the game's characters first is kept.
        if (FcCharSetIntersectCount(charset, uncovered) == 0) continue;
        FcCharSet* rest = FcCharSetSubtract(uncovered, charset);
        FcCharSetDestroy(uncovered);
        uncovered = rest;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        if (!faces_.emplace(reinterpret_cast<const char*>(file), index).second) continue;
        // The system's scanned face goes in as it is, so the file is not read again.
        FcFontSet* application = FcConfigGetFonts(own_, FcSetApplication);
        if (!application) {
            FcConfigAppFontAddFile(own_, file);  // scans the file; makes the set the next faces join
        } else {
            FcPattern* copy = FcPatternDuplicate(font);
            if (!FcFontSetAdd(application, copy)) FcPatternDestroy(copy);
        }
        added = true;
    }
    if (uncovered) FcCharSetDestroy(uncovered);
    FcFontSetDestroy(sorted);
    return added;
}

}  // namespace lullen::engine
