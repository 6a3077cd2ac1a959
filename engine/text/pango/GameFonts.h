#pragma once
// The fonts text fields lay out with: a fontconfig configuration of the program's own that holds only
// the fonts the game's languages fall back to, so Pango's per-size font sorting looks at a handful of
// fonts instead of every font installed.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

typedef struct _FcConfig FcConfig;
typedef struct _FcCharSet FcCharSet;
typedef struct _PangoFontMap PangoFontMap;

namespace lullen::engine {

/// A Pango font map over a fontconfig configuration of its own. For every family, weight and language
/// asked for, it holds the fonts the system's configuration picks for the characters of the game's
/// languages: walking the system's sorted fonts for them, each font that covers one of those characters
/// that no font before it covers. For a text made only of such characters, each character is then
/// drawn with the font the system would pick (the small set's sorted list is the system's with fonts
/// left out that draw none of them); a text with any other character is laid out with the system's
/// own font map (`covers`).
class GameFonts {
public:
    /// Starts the font map; Pango sets up the system's fontconfig on a thread of its own.
    GameFonts();
    ~GameFonts();
    GameFonts(const GameFonts&) = delete;
    GameFonts& operator=(const GameFonts&) = delete;

    /// The font map (owned); it lays out nothing before `covers` or `require` was called.
    PangoFontMap* fontMap() const { return map_; }

    /// Whether every character of `utf8` (line breaks and other controls aside) is one of the
    /// characters the set is made for: the alphabets of the game's languages and common punctuation.
    bool covers(std::string_view utf8);

    /// Makes sure the fonts `family` at `bold` in `language` (a Pango language tag) falls back to are in
    /// the set; adding fonts tells the font map, which forgets the font sets it made.
    void require(const std::string& family, bool bold, const std::string& language);
    /// The language texts without one of their own are laid out in (set before the first `require`).
    void setDefaultLanguage(const std::string& language) { defaultLanguage_ = language; }

    /// Font faces in the set.
    std::size_t fontCount() const { return faces_.size(); }

private:
    /// Waits for the configuration and gives it to the font map (once).
    void ready();
    static std::string key(const std::string& family, bool bold, const std::string& language);
    /// Adds the fonts of one family, weight and language; whether any face was new.
    bool add(const std::string& family, bool bold, const std::string& language);

    std::thread loading_;
    FcConfig* own_ = nullptr;
    FcCharSet* characters_ = nullptr;
    PangoFontMap* map_ = nullptr;
    std::string defaultLanguage_;
    std::set<std::string> keys_;
    std::set<std::pair<std::string, int>> faces_;
};

}  // namespace lullen::engine
