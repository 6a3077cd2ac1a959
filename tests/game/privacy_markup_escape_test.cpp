// Invalid UTF-8 replaced and markup characters escaped in the privacy page's text.
#include <gtest/gtest.h>

#include "game/privacy/MarkupEscape.h"
#include "game/privacy/PolicyMarkup.h"

namespace lullen::game {
namespace {

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

TEST(PrivacyMarkupEscape, InvalidUtf8IsReplacedBytewise) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"\xE0\xB8\x81\xF0\x9F\x98\x80", "\xE0\xB8\x81\xF0\x9F\x98\x80"},  // Thai letter, emoji
        {"\xEF\xBF\xBE\xEF\xB7\x90", "\xEF\xBF\xBE\xEF\xB7\x90"},          // noncharacters stay
        {"a\x80z", "a" + kBad + "z"},                                      // lone continuation byte
        {"a\xE2\x82", "a" + kBad + kBad},                                  // cut short at the end
        {"a\xE2\x82z", "a" + kBad + kBad + "z"},                           // cut short inside
        {"\xC0\xAF", kBad + kBad},                                         // overlong slash
        {"\xE0\x80\x80", kBad + kBad + kBad},                              // overlong NUL
        {"\xED\xA0\x80", kBad + kBad + kBad},                              // surrogate
        {"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},                   // above U+10FFFF
        {"\xF5\x80", kBad + kBad},
        {"\xFF", kBad},
    };
    for (const auto& c : cases) EXPECT_EQ(validUtf8(c.in), c.out) << c.in;
}

TEST(PrivacyMarkupEscape, MarkupAndControlCharacters) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"a<b>&'\"c", "a&lt;b&gt;&amp;&apos;&quot;c"},
        {"&amp;", "&amp;amp;"},
        {"\x01\x08\x0B\x0C\x0E\x1F\x7F x", "&#x1;&#x8;&#xb;&#xc;&#xe;&#x1f;&#x7f; x"},
        {"a\tb\nc\rd", "a\tb\nc\rd"},
        // C1 controls but NEL; no-break space untouched.
        {"\xC2\x80\xC2\x84\xC2\x85\xC2\x86\xC2\x9F\xC2\xA0", "&#x80;&#x84;\xC2\x85&#x86;&#x9f;\xC2\xA0"},
        {"\xD8\xA7<\xD8\xA8", "\xD8\xA7&lt;\xD8\xA8"},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeMarkup(c.in), c.out) << c.in;
}

TEST(PrivacyMarkupEscape, PageTextIsEscapedAndValid) {
    const auto m = policyHtmlToMarkup("<p>Fish &amp; chips &lt;3 \"ok\"</p><p>bad \xC3( byte</p>", "#112233");
    EXPECT_EQ(m.plainText, "Fish & chips <3 \"ok\"\n\nbad " + kBad + "( byte");
    EXPECT_EQ(m.markup, "Fish &amp; chips &lt;3 &quot;ok&quot;\n\nbad " + kBad + "( byte");
}

}  // namespace
}  // namespace lullen::game
