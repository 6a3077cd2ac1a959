// The parameter and group scanners of the popup script.
#include <gtest/gtest.h>

#include "game/privacy/ScriptScanner.h"

namespace lullen::game {
namespace {

using Items = std::vector<ScriptItem>;

}  // namespace

void PrintTo(const ScriptItem& item, std::ostream* os) { *os << "{\"" << item.name << "\", \"" << item.value << "\"}"; }

namespace {

TEST(PrivacyScanner, Parameters) {
    struct Case {
        const char* text;
        Items items;
    };
    const Case cases[] = {
        {"btnMainConsent.scaleX:'0', onStart:' a=1;'", {{"btnMainConsent.scaleX", "0"}, {"onStart", " a=1;"}}},
        {"x:'1',y:'2'", {{"x", "1"}, {"y", "2"}}},
        {"x:'1'\ty:'2'", {{"x", "1"}, {"y", "2"}}},
        {"x:'1',\ny:'2'", {{"x", "1"}, {"\ny", "2"}}},         // a line break is no separator
        {"x :'1'", {{"", "1"}}},                               // a blank before the colon: empty name
        {"a:b:c 'v'", {{"a", "v"}}},                           // leftmost colon of the run wins
        {"x: junk 'v'", {{"x", "v"}}},                         // text between colon and quote ignored
        {"x:'1', x:'2'", {{"x", "1"}, {"x", "2"}}},            // repeats stay
        {"'v'", {{"", "v"}}},                                  // no colon at all
        {"x:'a:b, c'd:'e'", {{"x", "a:b, c"}, {"c'd", "e"}}},  // the walk back crosses values
        {"x:'never closes", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parsePrm(c.text), c.items) << c.text;
}

TEST(PrivacyScanner, Groups) {
    struct Case {
        const char* text;
        Items items;
    };
    const Case cases[] = {
        {"popup_group:{p1:{a:{x:'1'}}, p2:{}}", {{"popup_group", "p1:{a:{x:'1'}}, p2:{}"}}},
        {"p1:{a:{x:'1'}}, p2:{}", {{"p1", "a:{x:'1'}"}, {"p2", ""}}},
        {"}} a:{1} b:{2}", {{"a", "1"}, {"b", "2"}}},  // closing braces at depth 0 are ignored
        {"a:{x:'}'}", {{"a", "x:'"}}},                 // quotes play no part
        {"a:{ never", {}},
        // No blank, tab or comma between the groups: the walk back from the second brace goes on
        // to the first group's colon, the leftmost one, so the second group is named "a" too.
        {"a:{1}\nb:{2}", {{"a", "1"}, {"a", "2"}}},
        {"a:{1}, \nb:{2}", {{"a", "1"}, {"\nb", "2"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseObj(c.text), c.items) << c.text;
}

TEST(PrivacyScanner, DeepAndLargeInputsStayLinear) {
    std::string deep = "a:";
    for (int i = 0; i < 100000; ++i) deep += '{';
    deep += "x";
    for (int i = 0; i < 100000; ++i) deep += '}';
    const auto groups = parseObj(deep);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, "a");
    EXPECT_EQ(groups[0].value.size(), deep.size() - 4);

    // Many quotes without colons: each name would need a walk back to the start if done naively.
    std::string quotes;
    for (int i = 0; i < 2000000; ++i) quotes += "'v'";
    EXPECT_EQ(parsePrm(quotes).size(), 2000000u);
}

}  // namespace
}  // namespace lullen::game
