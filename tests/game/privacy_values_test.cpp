// Typing and conversions of consent values, the typed table, and the stored forms.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "game/privacy/ConsentStorage.h"
#include "game/privacy/ConsentTable.h"
#include "game/privacy/TintRule.h"

namespace lullen::game {
namespace {

// Checks the value layer under the consent scripts without display or network: a name's prefix
// picks a type, values convert between text, number, integer and boolean, and ConsentTable applies
// both on every typed write. Table tests write with setVal and read with getVal or find, then pass
// the entries through toStoredText and parseStoredText. The file tests take the counted text form
// first as bytes, then through an in-memory file store. Tests share only kNaN, the marker for an
// expected not-a-number result, so they can run in any order.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(PrivacyValues, PrefixTyping) {
    struct Case {
        const char* name;
        std::optional<ValueType> type;
    };
    // The prefix is the part before the first underscore, or the whole name if there is none:
    // "num_a_b" is a number and "int" an integer. It must match exactly and in lower case, so
    // "integer_x" gets no type.
    const Case cases[] = {
        {"bol_x", ValueType::Boolean},  {"str_country", ValueType::Text},
        {"num_a_b", ValueType::Number}, {"int_agree", ValueType::Integer},
        {"int", ValueType::Integer},    {"integer_x", std::nullopt},
        {"txt_title", std::nullopt},    {"", std::nullopt},
        {"INT_x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(typeForName(c.name), c.type) << c.name;
}

TEST(PrivacyValues, TextToNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // The whole text has to be a number once outer blanks are dropped: " 7 " is 7, but "12abc" and
    // "1e" are NaN rather than 12 and 1. Empty text is the exception and counts as 0.
    const Case cases[] = {
        {"", 0},      {"12", 12},     {"1.5", 1.5},  {".5", 0.5},    {"0x1F", 31},        {"0XfF", 255},
        {"-3", -3},   {" 7 ", 7},     {"1e3", 1000}, {"-0x10", -16}, {"abc", kNaN},       {"12abc", kNaN},
        {"0x", kNaN}, {"null", kNaN}, {"1e", kNaN},  {".", kNaN},    {"1e999", INFINITY},
    };
    for (const auto& c : cases) {
        const double got = textToNumber(c.text);
        // NaN is unequal even to itself, so EXPECT_EQ could not pass for these rows.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << c.text;
        else
            EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(PrivacyValues, NumberTextIsShortestAndReadsBack) {
    // The stored forms: times in milliseconds, fractions, the edges of the double range; written plainly
    // or in scientific form, whichever is shorter.
    struct Case {
        double d;
        const char* text;
    };
    // Length decides the form, and a tie goes to the plain one. 100000 takes six characters
    // against five for "1e+05", so the exponent wins; 1200000 and "1.2e+06" both take seven, so
    // the digits stay. Exponents have at least two digits, which is why 0.001 stays plain too.
    const Case cases[] = {
        {0.5, "0.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {2.0 / 3, "0.6666666666666666"},
        {0.30000000000000004, "0.30000000000000004"},
        {-2.5, "-2.5"},
        {123.456, "123.456"},
        {1735689600000.0, "1735689600000"},
        {123456789012.0, "123456789012"},
        {9007199254740992.0, "9007199254740992"},
        {4294967297.0, "4294967297"},
        {100000, "1e+05"},
        {100001, "100001"},
        {1000000, "1e+06"},
        {1200000, "1200000"},
        {1e15, "1e+15"},
        {1e21, "1e+21"},
        {1e100, "1e+100"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},
        {0.000123, "0.000123"},
        {1.5e-5, "1.5e-05"},
        {1e-7, "1e-07"},
        {-1e-300, "-1e-300"},
        {5e-324, "5e-324"},
        {DBL_MIN, "2.2250738585072014e-308"},
        {DBL_MAX, "1.7976931348623157e+308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.d), c.text) << c.text;
        EXPECT_EQ(textToNumber(c.text), c.d) << c.text;
    }
    // Beyond the range: the nearest infinity or zero; below the normal range, the subnormal.
    EXPECT_EQ(textToNumber("-1e999"), -INFINITY);
    EXPECT_EQ(textToNumber("1e-999"), 0.0);
    EXPECT_EQ(textToNumber("1e-310"), 1e-310);
}

TEST(PrivacyValues, NumberTextMatchesTheStandardLibrary) {
    // Random bit patterns over the whole range and the neighbours of powers of two, where the shortest
    // digits are hardest to find.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    std::mt19937_64 random(20270102);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread the exponents evenly, so tiny and huge values come up as often as
        // everyday ones.
        const double d = std::bit_cast<double>(random());
        // Infinities, NaN and negative zero have to stay out: std::to_chars writes "inf", "nan"
        // and "-0", while the consent texts use forms such as "NaN" and "0".
        if (std::isfinite(d) && d != 0) values.push_back(d);
    }
    // 2^-1074 is the smallest subnormal and 2^1023 the largest finite power of two. At -1074 the
    // lower neighbour is 0.0, so positive zero is compared after all.
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY)});
    }
    for (double d : values) {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, d);
        // to_chars writes no terminator, so the string ends at res.ptr. ASSERT stops at the first
        // mismatch instead of reporting thousands.
        ASSERT_EQ(numberText(d), std::string(buf, res.ptr));
        ASSERT_EQ(textToNumber(numberText(d)), d);
    }
#else
    GTEST_SKIP() << "no std::to_chars for double here";
#endif
}

TEST(PrivacyValues, Conversions) {
    struct Case {
        ConsentValue v;
        const char* text;
        std::int32_t integer;
        bool boolean;
    };
    // Integers drop the fraction and keep the low 32 bits: 4294967297 is 2^32 + 1 and gives 1.
    // Text goes through its number first, so "2.7" gives 2, and "word", being NaN, gives 0.
    const Case cases[] = {
        {Unset{}, "null", 0, false},
        {true, "true", 1, true},
        {false, "false", 0, false},
        {std::int32_t{-4}, "-4", -4, true},
        {1.0, "1", 1, true},
        {1.9, "1.9", 1, true},
        {-1.9, "-1.9", -1, true},
        {4294967297.0, "4294967297", 1, true},  // wraps at 32 bits
        {2147483648.0, "2147483648", -2147483648, true},
        {kNaN, "NaN", 0, false},
        {0.0, "0", 0, false},
        {-0.0, "0", 0, false},
        {0.1, "0.1", 0, true},
        {std::string(""), "", 0, false},
        {std::string("false"), "false", 0, true},  // any non-empty text is true
        {std::string("0"), "0", 0, true},
        {std::string("0x10"), "0x10", 16, true},
        {std::string("2.7"), "2.7", 2, true},
        {std::string("word"), "word", 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toText(c.v), c.text) << c.text;
        EXPECT_EQ(toInteger(c.v), c.integer) << c.text;
        EXPECT_EQ(toBoolean(c.v), c.boolean) << c.text;
    }
    EXPECT_TRUE(std::isnan(toNumber(std::string("word"))));
    EXPECT_EQ(toNumber(std::string("")), 0);
    // Unset differs from empty text here: it is NaN as a number, though both become integer 0.
    EXPECT_TRUE(std::isnan(toNumber(Unset{})));
}

TEST(PrivacyTable, TypedWritesAndReads) {
    std::vector<std::string> log;
    ConsentTable t([&](const std::string& l) { log.push_back(l); });
    t.setVal("int_a", 2.9);
    t.setVal("num_b", std::string("0x10"));
    t.setVal("bol_c", std::string("false"));
    t.setVal("str_d", 1.5);
    t.setVal("other", 5.0);  // no typed prefix: nothing stored
    // The comparison covers the held type as well as the value, so a double 2.0 would not pass for
    // int_a.
    EXPECT_EQ(t.getVal("int_a"), ConsentValue{std::int32_t{2}});
    EXPECT_EQ(t.getVal("num_b"), ConsentValue{16.0});
    EXPECT_EQ(t.getVal("bol_c"), ConsentValue{true});
    EXPECT_EQ(t.getVal("str_d"), ConsentValue{std::string("1.5")});
    EXPECT_EQ(t.find("other"), nullptr);
    EXPECT_TRUE(log.empty());

    // The word "null" clears a typed entry instead of being converted, which would have given
    // integer 0.
    t.setVal("int_age", std::string("null"));
    ASSERT_NE(t.find("int_age"), nullptr);  // present but unset
    EXPECT_TRUE(isUnset(t.getVal("int_age")));
    // Comparing the whole log also shows that nothing before this write added a line.
    EXPECT_EQ(log, std::vector<std::string>{"\t[SET NULL]: 2222222"});
    EXPECT_TRUE(isUnset(t.getVal("int_never")));
    EXPECT_TRUE(isUnset(t.getVal("plain_never")));

    // An untyped entry (only a stored table brings one) reads unchanged, "null" as unset.
    t.assign({{"plain", std::string("x")}, {"plainnull", std::string("null")}});
    EXPECT_EQ(t.getVal("plain"), ConsentValue{std::string("x")});
    EXPECT_TRUE(isUnset(t.getVal("plainnull")));
    EXPECT_EQ(log.back(), "\t[GET NULL]: 1111111");
}

TEST(PrivacyTable, StoredTextRoundTripKeepsTypes) {
    ConsentTable t;
    t.setVal("int_iba", std::int32_t{1});
    t.setVal("int_age", Unset{});
    t.setVal("str_country", std::string("D\"E\n"));
    t.setVal("num_nan", kNaN);
    t.setVal("num_half", 0.5);
    t.setVal("bol_ok", true);
    // An int_ name holding a double shows that the stored form carries the type itself; one
    // rebuilt from the prefix would fail the index check below.
    t.setRaw("int_btn_consent", 1.0);  // the consent button's scale, stored unconverted
    const auto back = ConsentTable::parseStoredText(t.toStoredText());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), t.entries().size());
    for (const auto& [name, value] : t.entries()) {
        ASSERT_TRUE(back->count(name)) << name;
        EXPECT_EQ(back->at(name).index(), value.index()) << name;
        // Compared as text because num_nan would never equal itself.
        EXPECT_EQ(toText(back->at(name)), toText(value)) << name;
    }
    // A bad text yields no table at all, not the entries that could be read.
    for (const char* bad : {"", "[]", "{", "{\"a\":[1]}", "not json", "{\"a\":{\"num\":1}}"})
        EXPECT_FALSE(ConsentTable::parseStoredText(bad)) << bad;
}

TEST(PrivacyFiles, CountedTextForm) {
    const auto bytes = encodeCountedText("1");
    ASSERT_TRUE(bytes);
    // Two count bytes, high byte first, then the text. The explicit length is needed because a
    // literal starting with a zero byte would otherwise make an empty string.
    EXPECT_EQ(*bytes, std::string("\x00\x01"
                                  "1",
                                  3));
    EXPECT_EQ(decodeCountedText(*bytes), "1");
    // The count is in bytes, not characters: this one letter takes two. Whatever follows the
    // counted bytes is ignored.
    EXPECT_EQ(decodeCountedText(std::string("\x00\x02"
                                            "\xC3\xA9"
                                            "tail",
                                            8)),
              "\xC3\xA9");
    EXPECT_FALSE(
        decodeCountedText(std::string("\x00\x05"
                                      "ab",
                                      4)));  // cut off
    EXPECT_FALSE(decodeCountedText(std::string("\x00", 1)));
    EXPECT_FALSE(decodeCountedText(std::string("\x00\x01\xFF", 3)));  // not UTF-8
    // The limit is inclusive: one byte more is refused, not cut short.
    EXPECT_FALSE(encodeCountedText(std::string(kMaxCountedTextBytes + 1, 'a')));
    EXPECT_TRUE(encodeCountedText(std::string(kMaxCountedTextBytes, 'a')));

    MemoryPrivacyFiles files;
    // Callers can tell a missing file, which gives empty text, from a damaged one, which gives no
    // value.
    EXPECT_EQ(readCountedTextFile(files, kAgreeFile), "");  // missing: empty text
    ASSERT_TRUE(writeCountedTextFile(files, kAgreeFile, "1"));
    EXPECT_EQ(readCountedTextFile(files, kAgreeFile), "1");
    files.writeBytes(kPrivacyPageFile, "\x01");
    EXPECT_FALSE(readCountedTextFile(files, kPrivacyPageFile));  // undecodable: no text
    EXPECT_FALSE(writeCountedTextFile(files, kPrivacyPageFile, std::string(70000, 'x')));
}

TEST(PrivacyTint, ColourTextsAndMultipliers) {
    struct Case {
        const char* text;
        std::uint32_t colour;
    };
    // The first three rows are one colour, as 16744448 is 0xFF8000 in decimal. Unreadable or
    // negative text gives 0, which is black and not "no tint".
    const Case cases[] = {{"#FF8000", 0xFF8000},
                          {"0xFF8000", 0xFF8000},
                          {"16744448", 0xFF8000},
                          {"#FFFFFF", 0xFFFFFF},
                          {"red", 0},
                          {"", 0},
                          {"#", 0},
                          {"-5", 0}};
    for (const auto& c : cases) EXPECT_EQ(parseTintColour(c.text), c.colour) << c.text;
    // 0x80 is 128 of 255, about 0.502, yet 0.5 is expected here, while 0xFF has to give 1.
    EXPECT_EQ(tintMultipliers(0xFF8000), (TintMultipliers{1, 0.5, 0}));
    EXPECT_EQ(tintMultipliers(0xFFFFFF), (TintMultipliers{1, 1, 1}));
    EXPECT_EQ(tintMultipliers(0), (TintMultipliers{0, 0, 0}));
}

}  // namespace
}  // namespace lullen::game
