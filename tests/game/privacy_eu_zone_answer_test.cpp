// Reading the consent server's EU-zone answer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/privacy/EuZoneAnswer.h"

namespace lullen::game {
namespace {

// Feeds response bodies to readEuZoneAnswer and checks which of them yield an answer and what it
// holds. The table covers wrong types, missing keys and malformed JSON; the second test reads the
// answer file of the local services. A body that is not a complete JSON object gives no answer,
// and inside an object only a literal false for ans clears inZone, so 0 and the string "false"
// leave it true.
TEST(EuZoneAnswer, OnlyABooleanFalseLeavesTheZoneAndOnlyStringsAreTexts) {
    struct Case {
        const char* body;
        bool read;
        bool inZone;
        const char* message;
    };
    const Case cases[] = {
        {R"({"ans":true,"text_msg":"We use cookies"})", true, true, "We use cookies"},
        {R"({"ans":false,"text_msg":"x"})", true, false, "x"},
        {R"({"ans":0})", true, true, ""},
        {R"({"ans":"false"})", true, true, ""},
        {R"({"text_msg":5,"learn_more_msg":null})", true, true, ""},
        {R"({})", true, true, ""},
        {R"([false])", false, true, ""},
        {R"("ans")", false, true, ""},
        {R"({"ans":false)", false, true, ""},
        {"", false, true, ""},
    };
    for (const auto& c : cases) {
        const auto answer = readEuZoneAnswer(c.body);
        ASSERT_EQ(answer.has_value(), c.read) << c.body;
        // A rejected body has no fields to compare, so the inZone and message columns of those
        // rows are not looked at.
        if (!answer) continue;
        EXPECT_EQ(answer->inZone, c.inZone) << c.body;
        EXPECT_EQ(answer->message, c.message) << c.body;
    }
}

TEST(EuZoneAnswer, TheLocalServicesAnswerReadsWithAllItsTexts) {
    std::ifstream in(LULLEN_SOURCE_DIR "/services/data/consent/eu_zone.json");
    std::stringstream body;
    body << in.rdbuf();
    const auto answer = readEuZoneAnswer(body.str());
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->inZone);
    EXPECT_NE(answer->message.find("cookies"), std::string::npos);
    EXPECT_EQ(answer->learnMore, "Learn more");
    EXPECT_EQ(answer->learnMoreLink, "{{PRIVACY_URL}}");
    EXPECT_EQ(answer->okayButton, "OK");
}

}  // namespace
}  // namespace lullen::game
