// Prints what the game asks of ICU's data in every one of its languages: spelled-out numbers (the
// grown-ups' check), case mapping, breaks in scripts written without spaces, grapheme boundaries. Run
// under node against two data archives (the whole one, the filtered one), the outputs must be the same.
// Usage: node lullen-icu-check.js DATA_FOLDER
#include <unicode/putil.h>
#include <unicode/ures.h>

#include <cstdio>
#include <string>

#include "game/localization/Languages.h"
#include "game/localization/LineBreaks.h"
#include "game/localization/Localization.h"
#include "game/localization/TextCase.h"
#include "game/parentgate/GateWording.h"

namespace {

std::string offsets(const std::vector<std::size_t>& list) {
    std::string out;
    for (std::size_t o : list) out += " " + std::to_string(o);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lullen::game;
    if (argc != 2) {
        std::fprintf(stderr, "usage: lullen-icu-check DATA_FOLDER\n");
        return 2;
    }
    u_setDataDirectory(argv[1]);
    // (Not u_init: it opens the charset converters' aliases, which the game never uses and the filter drops.)
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* root = ures_open(nullptr, "root", &status);
    ures_close(root);
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING) {
        std::fprintf(stderr, "icu check: no ICU data in %s (%s)\n", argv[1], u_errorName(status));
        return 1;
    }
    for (const auto& row : kLanguages) {
        const std::string locale = icuLocaleForIconLabel(row.iconLabel);
        std::printf("%s:", locale.c_str());
        for (int n : {0, 1, 2, 7, 11, 12, 13, 17, 21, 42, 68, 99, 100, 101})
            std::printf(" %s |", spellOutNumber(n, locale).c_str());
        std::printf(" %s %s %s\n", toUpperCase("istanbul ıi straße", locale).c_str(),
                    toLowerCase("İSTANBUL ΣΟΦΟΣ", locale).c_str(),
                    raiseFirstLetters("one ijsselmeer", true, locale).c_str());
    }
    const char* spaceless[][2] = {
        {"th", "ภาษาไทยไม่มีช่องว่างระหว่างคำเด็กๆชอบเล่นเกม"},
        {"ja", "日本語の文章には空白がありません。ちょっとまってください"},
        {"zh", "中文句子之间没有空格孩子们喜欢玩游戏"},
        {"ko", "한국어는띄어쓰기를합니다"},
    };
    for (const auto& s : spaceless)
        std::printf("breaks %s:%s\n", s[0], offsets(breaksWithoutSpace(s[1], s[0])).c_str());
    std::printf("graphemes:%s\n", offsets(graphemeBoundaries("नमस्ते 👨‍👩‍👧 é")).c_str());
    return 0;
}
