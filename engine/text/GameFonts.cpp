#include "engine/text/GameFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdint>

namespace lullen::engine {

namespace {

// The languages the game is written in, as fontconfig names their alphabets.
constexpr const char* kLanguages[] = {"en", "ru", "fr", "es", "pt", "nl", "zh-cn", "de", "it", "ja", "pl", "sv",
                                      "tr", "ko", "ar", "ms", "th", "da", "fi",    "hu", "nb", "hi", "cs"};
// Punctuation, digits and symbols every language's texts use.
constexpr std::pair<FcChar32, FcChar32> kCommon[] = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x2000, 0x206F},
                                                     {0x20A0, 0x20CF}, {0x3000, 0x303F}, {0xFF00, 0xFFEF}};

FcCharSet* gameCharacters() {
    FcCharSet* set = FcCharSetCreate();
    for (const char* lang : kLanguages)
        if (const FcCharSet* orth = FcLangGetCharSet(reinterpret_cast<const FcChar8*>(lang)))
            FcCharSetMerge(set, orth, nullptr);
    for (auto [first, last] : kCommon)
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
    if (!keys_.insert(family + (bold ? "\n1\n" : "\n0\n") + language).second) return;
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
    if (!sorted) return;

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
    if (added) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map_));
}

}  // namespace lullen::engine
