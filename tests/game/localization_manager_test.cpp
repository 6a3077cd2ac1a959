// The localization manager: language choice, look-ups, registered fields and text fitting with Pango.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/localization/Languages.h"
#include "game/localization/LocORBICAST.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/localization/LocalizationOrb.h"
#include "game/localization/MemoryLanguageStore.h"
#include "game/run/RunRegistry.h"

namespace lullen::game {
namespace {

using engine::TextField;
using FieldPtr = std::shared_ptr<TextField>;

const std::filesystem::path kAssets = std::filesystem::path(LULLEN_SOURCE_DIR) / "assets";

// The store may be null, which stands for a device without storage. The log swallows its lines so
// that test output stays short.
LocalizationEnvironment environment(std::shared_ptr<LanguageStore> store, std::string device) {
    LocalizationEnvironment env;
    env.store = std::move(store);
    env.deviceLanguage = std::move(device);
    env.assetsRoot = kAssets;
    env.log = [](std::string_view) {};
    return env;
}

// The default y matters to the centring tests: the manager records the middle of the box, y + h /
// 2, so a field 80 high at y 50 has its centre at 90.
FieldPtr makeField(double w, double h, double size, double y = 100) {
    auto f = std::make_shared<TextField>();
    f->setBoxSize(w, h);
    engine::TextFormat fmt;
    fmt.size = size;
    f->setDefaultTextFormat(fmt);
    f->setY(y);
    return f;
}

// Width of a text laid out alone at a size, bold, as the fitting measures it.
double widthAt(const std::string& text, double size) {
    // Bold is set because the fitted fields come out bold. Measured in the regular weight, the
    // widths would not match the ones the fitting compared with the box.
    TextField f;
    f.setMultiline(true);
    engine::TextFormat fmt;
    fmt.size = size;
    fmt.bold = true;
    f.setText(text);
    f.setTextFormat(fmt);
    return f.textWidth();
}

// ---------------------------------------------------------------- language choice

struct ChoiceCase {
    // An empty optional leaves the store without a "loc" entry, which is a different case from a
    // stored empty string. With storeAvailable false the manager gets no store at all, and the row
    // has to come from the device language.
    const char* name;
    std::optional<std::string> stored;
    std::string device;
    std::size_t row;
    bool storeAvailable = true;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class LanguageChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceTest, StartsInTheExpectedRowAndStoresItsIdentifier) {
    const auto& c = GetParam();
    auto store = std::make_shared<MemoryLanguageStore>();
    if (c.stored) store->set("loc", *c.stored);
    // The constructor alone makes the choice, with no further call, so the store has to be filled
    // before this line.
    LocalizationGAMETITLE loc(environment(c.storeAvailable ? store : nullptr, c.device));
    // The index is an optional, so it is checked with ASSERT before the next line dereferences it.
    ASSERT_TRUE(loc.currentLanguageIndex());
    EXPECT_EQ(*loc.currentLanguageIndex(), c.row);
    if (c.storeAvailable) {
        // The store is compared with the identifier of the chosen row, not with what was put in. A
        // choice taken from the device is therefore written back too, and so is the first row when
        // the stored identifier was unknown.
        EXPECT_EQ(store->get("loc"), loc.languages()[c.row].storeId);
    }
}

// The order of precedence is the stored identifier, then the device language, then row 0. A stored
// "ZZ" on a German device gives 0 and not 10, since an unknown identifier does not fall through to
// the device, while an empty one does. Device codes are accepted with either "_" or "-", and
// "de-AT", which has no region row of its own here, gives the German row 10. "fil" must not be cut
// down to "fi".
INSTANTIATE_TEST_SUITE_P(Rows, LanguageChoiceTest,
                         ::testing::Values(ChoiceCase{"DeviceEnglishGivesUK", std::nullopt, "en", 1},
                                           ChoiceCase{"DeviceAmericanEnglishGivesUS", std::nullopt, "en_US", 0},
                                           ChoiceCase{"DeviceArabicGivesArabicRow", std::nullopt, "ar", 18},
                                           ChoiceCase{"DeviceBrazilianGivesBrazil", std::nullopt, "pt_BR", 6},
                                           ChoiceCase{"DeviceArgentineGivesArgentina", std::nullopt, "es-AR", 4},
                                           ChoiceCase{"DeviceFilipinoGivesEnglishNotFinnish", std::nullopt, "fil", 0},
                                           ChoiceCase{"DeviceLowerCaseGerman", std::nullopt, "de-AT", 10},
                                           ChoiceCase{"DeviceUnknownGivesFirst", std::nullopt, "xx", 0},
                                           ChoiceCase{"NoDeviceNoStoreGivesFirst", std::nullopt, "", 0},
                                           ChoiceCase{"StoredWinsOverDevice", std::string("DE"), "fr", 10},
                                           // Identifiers stored by earlier versions read as they always have.
                                           ChoiceCase{"StoredArGivesArabic", std::string("AR"), "es", 18},
                                           ChoiceCase{"StoredEnGivesUK", std::string("EN"), "en_US", 1},
                                           ChoiceCase{"StoredArgentineSpanish", std::string("ES_AR"), "ar", 4},
                                           ChoiceCase{"StoredAmericanEnglish", std::string("EN_US"), "en", 0},
                                           ChoiceCase{"StoredUnknownGivesFirstNotDevice", std::string("ZZ"), "de", 0},
                                           ChoiceCase{"StoredEmptyUsesDevice", std::string(""), "sv", 15},
                                           ChoiceCase{"StoreUnavailableUsesDevice", std::nullopt, "tr", 16, false}));

// This plain test can share its suite name with the parameterised one, because GoogleTest
// registers the latter under the prefix "Rows/".
TEST(LanguageChoiceTest, EveryRowPickedComesBackAfterARestart) {
    // Argentine Spanish shared "AR" with Arabic and US English "EN" with British English: each row now
    // keeps an identifier of its own.
    for (std::size_t row = 0; row < kLanguages.size(); ++row) {
        // A fresh store for each row keeps the identifier of the previous row from influencing
        // this one.
        auto store = std::make_shared<MemoryLanguageStore>();
        {
            // The inner scope destroys the first manager before the second is built, so the choice
            // can reach the second one through the store alone. The device stays Arabic, so a row
            // that was not remembered would show up as a wrong index.
            LocalizationGAMETITLE loc(environment(store, "ar"));
            loc.changeLang(row);
            EXPECT_EQ(store->get("loc"), std::string(kLanguages[row].storeId));
        }
        LocalizationGAMETITLE next(environment(store, "ar"));
        EXPECT_EQ(next.currentLanguageIndex(), row) << kLanguages[row].assetSuffix;
    }
}

TEST(LanguageChoiceTest, TheRunsOtherManagersFollowAChange) {
    // The registry and its Current guard are declared before the managers, so they are in place
    // when the managers are constructed and are destroyed after them.
    RunRegistry run;
    RunRegistry::Current current(run);
    auto store = std::make_shared<MemoryLanguageStore>();
    LocalizationGAMETITLE game(environment(store, "en"));
    LocalizationGAMETITLE shared(environment(store, "en"));
    LocORBICAST promotion(environment(store, "en"));
    auto exit = makeField(600, 80, 20);
    shared.locText(exit, "IDS_TR_EXIT_THE_GAME", 1, true, Localization::CASE_UP_FIRST);
    auto more = makeField(600, 80, 20);
    promotion.locText(more, "IDS_TR_MORE_GAMES", 1, true, Localization::CASE_UP);
    // The count is taken after the managers are built, because construction stores an identifier
    // as well. What matters is the difference made by the one change below.
    const int writes = store->writes();
    int followed = 0;
    // The handler sits on a manager that merely follows, to show that a follower raises its own
    // change event and does so once.
    shared.changeLangEvent = [&] { ++followed; };

    game.changeLang(13);  // Japanese, as the picker chooses it
    EXPECT_EQ(shared.currentLanguageIndex(), 13u);
    EXPECT_EQ(promotion.currentLanguageIndex(), 13u);
    EXPECT_EQ(exit->text(), "ゲームをやめる？");
    // Japanese has no upper case, so the text written with CASE_UP equals the plain look-up. The
    // next check rules out that both sides are the English fallback.
    EXPECT_EQ(more->text(), *promotion.getTxt("IDS_TR_MORE_GAMES"));
    EXPECT_NE(more->text(), "MORE GAMES");
    EXPECT_EQ(followed, 1);
    EXPECT_EQ(store->writes(), writes + 1);  // stored once, by the manager that changed
}

TEST(LanguageChoiceTest, PromotionSetFollowsTheGamesChoiceAndHasNoPicker) {
    auto store = std::make_shared<MemoryLanguageStore>();
    auto env = environment(store, "en");
    int pickers = 0;
    // The factory counts its calls. Both managers below get the same environment, so a count of 1
    // together with the null picker on orb shows that the promotion set does not ask for one.
    env.makePicker = [&](Localization&, int, const std::string&) {
        ++pickers;
        struct P : LanguagePicker {
            void addLang(const LocLanguage&) override {}
            void redrawChosenLang(const LocLanguage&) override {}
        };
        return std::make_shared<P>();
    };
    LocalizationGAMETITLE game(env);
    LocORBICAST orb(env);
    EXPECT_EQ(pickers, 1);
    EXPECT_NE(game.mcComboBox(), nullptr);
    EXPECT_EQ(orb.mcComboBox(), nullptr);
    game.changeLang(10);  // German
    // No registry is current in this test, so orb does not hear of the change by itself. It picks
    // up German by reading the store it shares with game again.
    orb.loadCookiesOrUseOSlangOrSetDefault();
    EXPECT_EQ(orb.currentLanguage()->short_, "DE");
    EXPECT_EQ(orb.getTxt(LocORBICAST::IDS_TR_INSTALL), "Installieren");
}

TEST(StringSetTest, SharedInstanceIsSeparateFromDirectlyMadeOnes) {
    // The shared environment has to be set before INS() is first called in this test, since the
    // shared managers take their store and device language from it. The store is empty, so the
    // German device decides the language checked at the end.
    Localization::setSharedEnvironment(environment(std::make_shared<MemoryLanguageStore>(), "de"));
    LocalizationGAMETITLE own;
    EXPECT_EQ(&LocalizationGAMETITLE::INS(), &LocalizationGAMETITLE::instance());
    EXPECT_NE(&LocalizationGAMETITLE::INS(), &own);
    EXPECT_EQ(&LocORBICAST::INS(), &LocORBICAST::instance());
    EXPECT_EQ(LocalizationGAMETITLE::INS().languages().size(), 27u);
    EXPECT_EQ(LocalizationGAMETITLE::INS().currentLanguage()->short_, "DE");
}

// ---------------------------------------------------------------- look-ups and locText

// A manager over small inline tables: English (fallback) and a few languages with their rules.
class ManagerTest : public ::testing::Test {
protected:
    // The languages are added before the choice is loaded, since the choice picks among the rows
    // present. The order of the calls fixes the row numbers the tests use: 0 English, 1 Swedish, 2
    // French, 3 Polish, 4 Turkish, 5 German. Turkish has an empty entry for IDS_TR_ONLY_EN on
    // purpose, and the English table is also handed over as the reserve for look-ups that find
    // nothing.
    void SetUp() override {
        store = std::make_shared<MemoryLanguageStore>();
        loc = std::make_unique<Localization>(environment(store, "en"));
        const std::string en = "IDS_TR_PLAY=play\r\nIDS_TR_ONLY_EN=english only\r\nIDS_TR_LONG=do not ask again\r\n";
        loc->addLanguage(en, "en_us", "EN", "English");
        loc->addLanguage("IDS_TR_PLAY=spela\r\n", "sv", "SV", "svenska");
        loc->addLanguage("IDS_TR_PLAY=jouer\r\n", "fr", "FR", "français");
        loc->addLanguage("IDS_TR_PLAY=graj\r\n", "pl", "PL", "polski");
        loc->addLanguage("IDS_TR_PLAY=izin ver\r\nIDS_TR_ONLY_EN=\r\n", "tr", "TR", "Türkçe");
        loc->addLanguage("IDS_TR_PLAY=spielen\r\n", "de", "DE", "Deutsch");
        loc->setDiagnosticSink({});
        loc->loadCookiesOrUseOSlangOrSetDefault();
        loc->reserveDictionary(en);
    }
    std::shared_ptr<MemoryLanguageStore> store;
    std::unique_ptr<Localization> loc;
};

TEST_F(ManagerTest, LookUpFallsBackToEnglishThenToMarkedKey) {
    // Turkish is the row with an entry that exists but is empty. It has to fall back to English
    // just like an absent one, while a key missing from both tables is shown between exclamation
    // marks so that it stands out on screen.
    loc->changeLang(4);  // Turkish
    struct C {
        std::string key, shown;
    };
    for (const C& c : {C{"IDS_TR_PLAY", "izin ver"}, C{"IDS_TR_ONLY_EN", "english only"},
                       C{"IDS_TR_MISSING", "!!!IDS_TR_MISSING!!!"}}) {
        auto f = makeField(600, 80, 20);
        loc->locText(f, c.key, 1, true, Localization::CASE_NO, false);
        EXPECT_EQ(f->text(), c.shown) << c.key;
    }
}

TEST_F(ManagerTest, CaseModeUsesTheCurrentLanguagesRules) {
    // Under the Turkish rules "izin ver" becomes "İZİN VER" with dotted capitals. General
    // upper-casing would give "IZIN VER" and fail here.
    loc->changeLang(4);  // Turkish: i gives İ
    auto f = makeField(600, 80, 20);
    loc->locText(f, "IDS_TR_PLAY", 1, true, Localization::CASE_UP);
    EXPECT_EQ(f->text(), "İZİN VER");
}

TEST_F(ManagerTest, SecondLocTextOnAFieldKeepsTheFirstKeyAndRecord) {
    auto f = makeField(600, 80, 20, 50);
    // The recorded size is one more than the field's own, 20 + 1 = 21, because the fitting steps
    // down by one before it tries a size. The centre is taken from the box as it stands at this
    // first call.
    loc->locText(f, "IDS_TR_PLAY", 2, true, Localization::CASE_UP);
    const auto first = loc->textParams(*f);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->centre, 90);  // 50 + 80 / 2
    EXPECT_EQ(first->size, 21);
    // The field is already registered, so the new key, line limit and case mode are ignored and
    // the text stays "PLAY". To show another key, a caller needs a new field.
    loc->locText(f, "IDS_TR_ONLY_EN", 1, true, Localization::CASE_NO);
    EXPECT_EQ(f->text(), "PLAY");
    EXPECT_EQ(loc->textFieldCount(), 1u);
    EXPECT_EQ(loc->textParams(*f)->key, "IDS_TR_PLAY");
}

TEST_F(ManagerTest, FieldsThatAreGoneLeaveTheLists) {
    // A scene shown again and again makes new fields each time: the lists keep only the live ones.
    auto kept = makeField(600, 80, 20);
    loc->locText(kept, "IDS_TR_PLAY");
    loc->writeInArea(kept, "kept", 1, 20);
    for (int round = 0; round < 3; ++round) {
        auto shown = makeField(600, 80, 20);
        loc->locText(shown, "IDS_TR_PLAY");
        loc->writeInArea(shown, "shown", 1, 20);
    }
    // Just one of the four fields is still alive here, so the second entry is that of the last
    // round. A dead field is dropped when a later one is registered, not at the moment it is
    // destroyed. Without that clean-up the count would be 4.
    EXPECT_EQ(loc->textFieldCount(), 2u);
    EXPECT_EQ(loc->areaFieldCount(), 2u);
    EXPECT_EQ(loc->textParams(*kept)->key, "IDS_TR_PLAY");
}

TEST_F(ManagerTest, LineLimitIsClampedWhenRecorded) {
    struct C {
        int given, recorded;
    };
    // The limit is held between 1 and 999, in the records of locText and of writeInArea alike, so
    // zero or a negative number still allows one line.
    for (const C& c : {C{0, 1}, C{-5, 1}, C{1000, 999}, C{20, 20}}) {
        auto f = makeField(600, 80, 20);
        loc->locText(f, "IDS_TR_PLAY", c.given);
        EXPECT_EQ(loc->textParams(*f)->maxLine, c.recorded) << c.given;
        auto g = makeField(600, 80, 20);
        loc->writeInArea(g, "abc", c.given, 20);
        EXPECT_EQ(loc->areaParams(*g)->maxLine, c.recorded) << c.given;
    }
}

TEST_F(ManagerTest, LanguageChangeRewritesEveryFieldAndDropsDeadOnes) {
    std::vector<FieldPtr> fields;
    for (int i = 0; i < 5; ++i) {
        fields.push_back(makeField(400, 60, 20));
        loc->locText(fields.back(), "IDS_TR_PLAY");
    }
    auto offScreenDropped = makeField(400, 60, 20);
    loc->locText(offScreenDropped, "IDS_TR_PLAY");
    // This releases the test's one reference. If the manager owned its fields, this one would
    // survive and the count below would be 6 instead of 5.
    offScreenDropped.reset();
    int events = 0;
    loc->changeLangEvent = [&] { ++events; };
    loc->changeLang(5);  // German
    for (auto& f : fields) EXPECT_EQ(f->text(), "spielen");
    EXPECT_EQ(loc->textFieldCount(), 5u);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(store->get("loc"), "DE");
}

TEST_F(ManagerTest, LocTextCentresOnTheFirstCentre) {
    auto f = makeField(400, 80, 20, 50);
    loc->locText(f, "IDS_TR_PLAY");
    // The text is placed so that its middle falls on the recorded centre, less 2 units: a text 24
    // high would put the field at 90 - 2 - 12 = 76.
    EXPECT_DOUBLE_EQ(f->y(), 90 - 2 - f->textHeight() / 2);
    loc->changeLang(5);
    // The check is repeated because the first fit has already moved the field. A centre recomputed
    // from the current y would drift with each language change, while the recorded 90 does not.
    EXPECT_DOUBLE_EQ(f->y(), 90 - 2 - f->textHeight() / 2);
}

// ---------------------------------------------------------------- fitting

TEST_F(ManagerTest, OneWordTooWideShrinksUntilItFits) {
    const std::string word = "Wonderful";
    auto f = makeField(100, 60, 30);
    loc->writeInArea(f, word, 1, 30);
    // Sizes go down in whole steps and a line fits when its width plus 5 is within the box. The
    // two checks below pin the result from both sides: this size fits and the next larger one does
    // not, so the text is not shrunk more than needed.
    const double size = *f->getTextFormat(0).size;
    EXPECT_EQ(f->text(), word);
    EXPECT_LT(size, 30);
    EXPECT_LE(widthAt(word, size) + 5, 100);
    EXPECT_GT(widthAt(word, size + 1) + 5, 100);  // the size just above did not fit
    EXPECT_TRUE(*f->getTextFormat(0).bold);
}

TEST_F(ManagerTest, TwoWordsBreakAtTheSpaceInsteadOfShrinking) {
    const std::string text = "Hello world";
    // The box leaves room for "Hello" and the margin of 5, but not for both words. The ASSERT
    // guards that premise, which depends on the font's measurements.
    const double w = widthAt("Hello", 20) + 12;
    ASSERT_LT(w, widthAt(text, 20));
    auto f = makeField(w, 80, 20);
    loc->writeInArea(f, text, 2, 20);
    EXPECT_EQ(f->text(), "Hello\nworld");
    EXPECT_EQ(*f->getTextFormat(0).size, 20);  // first size tried is the given one
}

TEST_F(ManagerTest, AWordTooLongForTheLineIsShrunkNeverCut) {
    const std::string text = "Superlongword here";
    // The box is as wide as a part of the first word, so no line break can make that word fit at
    // size 20, even with three lines allowed.
    auto f = makeField(widthAt("Superlong", 20), 200, 20);
    loc->writeInArea(f, text, 3, 20);
    std::string joined = f->text();
    // Line breaks are turned back into spaces before comparing. A break inside a word would leave
    // an extra space and a lost letter would show as well, so equality proves that breaks fell on
    // spaces alone.
    for (char& c : joined)
        if (c == '\n') c = ' ';
    EXPECT_EQ(joined, text);
    EXPECT_LT(*f->getTextFormat(0).size, 20);
}

TEST_F(ManagerTest, LanguageSizeAdjustmentComesAfterTheFit) {
    struct C {
        std::size_t row;
        int adjust;
    };
    // The box is wide enough for the text at 20, so whatever differs from 20 is the language's
    // adjustment: Swedish ends at 18, French and Polish at 19, English and German stay at 20.
    for (const C& c : {C{0, 0}, C{1, -2}, C{2, -1}, C{3, -1}, C{5, 0}}) {
        loc->changeLang(c.row);
        auto f = makeField(500, 80, 20);
        loc->writeInArea(f, "short", 1, 20);
        EXPECT_EQ(*f->getTextFormat(0).size, 20 + c.adjust) << loc->currentLanguage()->short_;
    }
}

TEST_F(ManagerTest, SqueezedFieldsMeasureTextTenPercentWider) {
    struct C {
        double scaleX;
        double factor;
    };
    // The factor applies around 0.75 and 0.8 and not to everything below 1: both 0.7 and 0.9
    // measure at the plain width.
    for (const C& c : {C{1.0, 1.0}, C{0.8, 1.1}, C{0.75, 1.1}, C{0.7, 1.0}, C{0.9, 1.0}}) {
        auto f = makeField(300, 60, 30);
        f->setScaleX(c.scaleX);
        loc->writeInArea(f, "Wonderful games", 1, 60);
        EXPECT_DOUBLE_EQ(loc->widthFactor(), c.factor) << c.scaleX;
        const double size = *f->getTextFormat(0).size;
        // The box is measured as it appears after scaling, cut to whole units. At scale 0.75 that
        // is 225, so with the margin of 5 and the factor 1.1 the text itself may be at most 220 /
        // 1.1 = 200 wide.
        const double boxW = std::trunc(300 * c.scaleX);
        EXPECT_LE(widthAt("Wonderful games", size) * c.factor + 5, boxW) << c.scaleX;
        EXPECT_GT(widthAt("Wonderful games", size + 1) * c.factor + 5, boxW) << c.scaleX;
    }
}

TEST_F(ManagerTest, TheWindowsStretchCountsInTheSqueeze) {
    struct C {
        double screenW, screenH, fieldScaleX;
        double factor;
    };
    // 4:3 and 5:4 screens of any size squeeze the 1280 x 768 stage to 80 % and 75 % across (against its
    // height); 16:9 ones do not, and a field scaled back up on a 4:3 screen is not squeezed.
    for (const C& c : {C{1280, 768, 1, 1.0}, C{1024, 768, 1, 1.1}, C{960, 768, 1, 1.1}, C{1366, 768, 1, 1.0},
                       C{800, 600, 1, 1.1}, C{1600, 900, 1, 1.0}, C{1024, 768, 1.25, 1.0}, C{1280, 768, 0.8, 1.1}}) {
        // The squeeze is the horizontal stretch divided by the vertical one, times the field's own
        // scale. An 800 x 600 screen gives 0.625 / 0.78125 = 0.8 and so the factor 1.1. At 1024 x
        // 768 a field scaled by 1.25 comes to 0.8 * 1.25 = 1 and is measured plainly.
        auto stage = std::make_shared<engine::Stage>();
        stage->setScreenSize(c.screenW, c.screenH);
        auto f = makeField(300, 60, 30);
        f->setScaleX(c.fieldScaleX);
        // The field joins the stage before it is written, because the screen's stretch can be
        // taken into account only for a field that is on a stage.
        stage->addChild(f);
        loc->writeInArea(f, "Wonderful games", 1, 60);
        EXPECT_DOUBLE_EQ(loc->widthFactor(), c.factor) << c.screenW << "x" << c.screenH << " scale " << c.fieldScaleX;
    }
}

TEST_F(ManagerTest, RefitStartsFromTheRecordedParameters) {
    auto f = makeField(200, 80, 12, 40);
    // The size passed here decides, not the field's default of 12, and it is recorded as 24 + 1 =
    // 25. The centre is 40 + 80 / 2 = 80.
    loc->writeInArea(f, "Hello world games", 2, 24);
    const auto rec = loc->areaParams(*f);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->size, 25);
    EXPECT_EQ(rec->maxLine, 2);
    EXPECT_DOUBLE_EQ(rec->centre, 80);
    const std::string fitted = f->text();
    const double size = *f->getTextFormat(0).size;
    const double y = f->y();
    // Another call with other limits and size, after the field moved, refits exactly as the first.
    f->setY(300);
    // The limits of this call, one line at size 8, are ignored in favour of the record. The field
    // also returns from y 300 to its earlier place, since the recorded centre is used again.
    loc->writeInArea(f, "Hello world games", 1, 8);
    EXPECT_EQ(f->text(), fitted);
    EXPECT_EQ(*f->getTextFormat(0).size, size);
    EXPECT_DOUBLE_EQ(f->y(), y);
    EXPECT_EQ(loc->areaFieldCount(), 1u);
}

TEST_F(ManagerTest, TextThatNeverFitsIsLeftUnbrokenAfterAHundredSizes) {
    auto f = makeField(40, 30, 200);
    // The fitter is called directly, so nothing is recorded and no language adjustment is
    // involved. It starts from 150 and gives up after a hundred steps at 150 - 100 = 50. The
    // counter then stands one past the limit, which is how a caller can tell that nothing fitted,
    // and the text keeps its space instead of a line break.
    const FitResult r = loc->fitter().fit(*f, "abc def", {0, 150, 1, {}, ""});
    EXPECT_EQ(r.tries, TextFitter::kMaxTries + 1);
    EXPECT_EQ(f->text(), "abc def");
    EXPECT_EQ(r.size, 50);
}

TEST(LocalizationOrbTest, RemovesAFieldFromTheAreaListOnly) {
    LocalizationOrb orb(environment(std::make_shared<MemoryLanguageStore>(), "en"));
    orb.addLanguage("IDS_TR_NEW=new\r\n", "en_us", "EN", "english");
    orb.loadCookiesOrUseOSlangOrSetDefault();
    auto a = makeField(300, 60, 20), t = makeField(300, 60, 20);
    orb.writeInArea(a, "Title");
    orb.locText(t, "IDS_TR_NEW");
    // The first field was written by writeInArea and is taken off its list. The second is
    // registered through locText, so the same call leaves it registered and it goes on following
    // language changes.
    orb.removeTextFieldFromRedrawList(*a);
    orb.removeTextFieldFromRedrawList(*t);
    EXPECT_EQ(orb.areaFieldCount(), 0u);
    EXPECT_EQ(orb.textFieldCount(), 1u);
}

}  // namespace
}  // namespace lullen::game
