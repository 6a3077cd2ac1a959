// The privacy manager and the boot gate against the local services: script request and wait, defaults,
// stored decisions, a full popup flow, reports and the limit-ad-tracking rule.
#include <gtest/gtest.h>

#include "game/privacy/AdId.h"
#include "game/privacy/ConsentDisplay.h"
#include "game/privacy/ConsentScenario.h"
#include "game/privacy/PrivacyPage.h"
#include "game/privacy/elements/OrbButton.h"
#include "game/privacy/elements/OrbText.h"
#include "privacy_world.h"

namespace lullen::game {
namespace {

using testing::ConsentWorld;

// Runs the boot gate and the privacy manager against local services, from the script request to
// the closed gate, the stored table and the report. Each test sets options, faults, served scripts
// and stored values first, then calls startWorld() and bootGate() and steps frames until the gate
// closes or a popup opens. The gate may close through stored values, a script that ends the flow,
// a popup button or the defaults after a failed request. The counter acquired goes up with each
// end of a flow, so it shows both a missing and a doubled one.
class ConsentManager : public ConsentWorld {
protected:
    // Values of a first start without a usable answer: nothing that needs consent is allowed.
    void expectDefaults() {
        EXPECT_EQ(value("int_callback"), "0");
        EXPECT_EQ(value("int_iba"), "0");
        EXPECT_EQ(value("int_coppa"), "1");
        EXPECT_EQ(value("int_coppa_eu"), "0");
        EXPECT_EQ(value("int_parental_check"), "0");
        EXPECT_EQ(value("int_age"), "null");
        EXPECT_EQ(value("str_country"), "null");
        // An unset value reads as null, which keeps "nobody answered" apart from a refusal, stored
        // as 0.
        EXPECT_EQ(value("int_agree"), "null");
        EXPECT_TRUE(pp().defaultsApplied());
        EXPECT_FALSE(pp().controller()->popupsOpen());
    }
    // Returns a reference, so it cannot use ASSERT; the exception makes the test fail with the
    // lookup's own message.
    engine::DisplayObject& element(const std::string& name) {
        std::string error;
        engine::DisplayObject* o = popupElementObject(name, error);
        if (!o) throw std::runtime_error(error);
        return *o;
    }
};

TEST_F(ConsentManager, FirstStartOfflineAppliesTheDefaultsOnce) {
    serviceOptions.offline = true;
    startWorld();
    bootGate();
    framesUntil([&] { return gate->isInit(); });
    ASSERT_TRUE(gate->isInit());
    expectDefaults();
    EXPECT_EQ(acquired, 1);
    EXPECT_FALSE(gate->isIBA());
    EXPECT_TRUE(gate->isCoppa());
    EXPECT_TRUE(logged("ERROR [PrivacyPolice] loadPopupData: GET " + options.consentBase));
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(bar->currentFrame(), 1);
    // 200 frames are longer than the whole wait for a script, so a timeout that still ran would
    // show up here.
    frames(200);  // the wait has ended: nothing is applied twice
    EXPECT_EQ(acquired, 1);
    EXPECT_EQ(storedTable().count("int_iba"), 1u);
}

TEST_F(ConsentManager, NetworkErrorsGiveTheDefaultsAndAReport) {
    // An error status or an answer that never arrives in full is no script.
    for (const char* fault :
         {"consent.php=status:500", "consent.php=status:404", "consent.php=drop", "consent.php=oversize"}) {
        SCOPED_TRACE(fault);
        // Each fault needs a fresh world. Taking the old one down before setting up the next keeps
        // the pair in step with the SetUp and TearDown that the framework calls around the test.
        TearDown();
        SetUp();
        services::RouteFault rf;
        std::string error;
        ASSERT_TRUE(services::parseRouteFault(fault, rf, error)) << error;
        serviceOptions.faults = {rf};
        startWorld();
        bootGate();
        framesUntil([&] { return gate->isInit(); });
        ASSERT_TRUE(gate->isInit());
        expectDefaults();
        // Gives the report a few frames to go out before the requests are searched.
        frames(3);
        // The report goes out at once with the default values, without application id or platform.
        const auto reports = services->requestsContaining("int_iba=0");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].address.find("int_coppa=1"), std::string::npos);
        EXPECT_EQ(reports[0].address.find("application_id"), std::string::npos);
        EXPECT_NE(reports[0].address.find("int_agree=null"), std::string::npos);
    }
}

TEST_F(ConsentManager, AnAnswerAfterFrame150IsIgnored) {
    // 160 frames at 30 fps: the wait gives up on frame 151.
    serviceOptions.faults = {{"consent.php", services::Fault{services::FaultKind::Delay, 5330}}};
    startWorld();
    bootGate();
    // The delay of 5330 ms is just under 160 frames at 30 fps, so the gate must close by its own
    // limit, before the answer is let go.
    const int waited = framesUntil([&] { return gate->isInit(); });
    ASSERT_TRUE(gate->isInit());
    EXPECT_GE(waited, 151);
    expectDefaults();
    frames(60);  // the held answer is released meanwhile and never seen
    EXPECT_FALSE(pp().controller()->popupsOpen());
    EXPECT_TRUE(bar->visible());
    EXPECT_FALSE(logged("SEVER_STRING_LOADED"));
    EXPECT_EQ(acquired, 1);
}

TEST_F(ConsentManager, AnAnswerWithinTheWaitOpensThePopup) {
    // 4000 ms are 120 frames at 30 fps, inside the wait of 150.
    serviceOptions.faults = {{"consent.php", services::Fault{services::FaultKind::Delay, 4000}}};
    startWorld();
    bootGate();
    framesUntil([&] { return popupsOpen(); });
    ASSERT_TRUE(pp().controller()->popupsOpen());
    EXPECT_FALSE(pp().defaultsApplied());
    EXPECT_FALSE(gate->isInit());
    EXPECT_FALSE(bar->visible());  // the popups stand on the plain screen
    EXPECT_TRUE(logged(" -------[SEVER_STRING_LOADED]:!!!!"));
}

TEST_F(ConsentManager, StoredAgreementSkipsTheServer) {
    // Written before the world starts, as an earlier run would have left it.
    storeTable({{"int_agree", std::int32_t{1}},
                {"int_btn_consent", std::int32_t{1}},
                {"int_iba", std::int32_t{0}},
                {"int_callback", std::int32_t{0}}});
    storeScript("popup.txt");  // the earlier run's script: parsed again, but it asks nothing
    startWorld();
    bootGate();
    // The limit of 10 frames shows that the gate closes from the stored values without waiting for
    // an answer.
    framesUntil([&] { return gate->isInit(); }, 10);
    ASSERT_TRUE(gate->isInit());
    frames(5);
    EXPECT_EQ(scriptRequests(), 0u);
    EXPECT_EQ(pp().btnMainConsent()->scaleX(), 1);  // the consent button shows from int_btn_consent
    EXPECT_FALSE(gate->isIBA());
    EXPECT_TRUE(logged("[ccccccccccccccccccccc LOADPOPUPSETTINGS]:"));
    EXPECT_TRUE(logged("\t\t\t[int_agree]:1"));
    EXPECT_EQ(acquired, 1);
    EXPECT_FALSE(pp().controller()->popupsOpen());
}

TEST_F(ConsentManager, StoredRefusalAsksTheServerButOpensNoPopup) {
    // A stored 0 is a decision as well, so the gate need not wait. Unlike an agreement, it still
    // lets the manager ask for a script.
    storeTable({{"int_agree", std::int32_t{0}}, {"int_iba", std::int32_t{0}}});
    startWorld();
    bootGate();
    // The gate closes on the step that starts the manager, before any answer.
    framesUntil([&] { return gate->isInit(); }, 10);
    ASSERT_TRUE(gate->isInit());
    // No script has been parsed yet, which shows that the gate did not close because of one.
    EXPECT_FALSE(pp().controller()->parsed());
    framesUntil([&] { return pp().controller()->parsed(); });
    EXPECT_TRUE(pp().controller()->parsed());
    EXPECT_EQ(scriptRequests(), 1u);
    EXPECT_FALSE(pp().controller()->popupsOpen());
    EXPECT_FALSE(pp().defaultsApplied());  // the gate has closed already: nothing is reset
    EXPECT_EQ(value("int_agree"), "0");
    EXPECT_FALSE(bar->visible());  // hidden when the script arrived, and it stays hidden
    frames(5);
    EXPECT_FALSE(bar->visible());
}

TEST_F(ConsentManager, AFullPopupFlowEndsInTheGame) {
    serve("two_tap.txt");
    startWorld();
    bootGate();
    framesUntil([&] { return popupsOpen(); });
    ASSERT_TRUE(pp().controller()->popupsOpen());
    // The greeting's link shows the privacy page above the popup; its close button takes it away.
    pressOn(element("txt_body.btn"));
    EXPECT_EQ(pp().display()->privacyPageRequests(), 1);
    ASSERT_TRUE(pp().page().shown());
    pressOn(*pp().page().clip()->getChildByName("btnClose"));
    EXPECT_FALSE(pp().page().shown());
    pressOn(element("btn_next"));
    std::string error;
    // The press moved on to another popup, so the old button can no longer be found; the lookup
    // covers only the open one.
    EXPECT_EQ(popupElementObject("btn_next", error), nullptr);
    EXPECT_EQ(error, "no element \"btn_next\" in the open popup");
    pressOn(element("btn_basic"));
    // Checked without a frame in between: the button's commands close the gate during the press.
    EXPECT_TRUE(gate->isInit());
    EXPECT_EQ(acquired, 1);
    frames(3);  // the report is answered
    const auto reports = services->requestsContaining("int_agree=1");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].address.find("str_content_rating=G"), std::string::npos);
    const auto table = storedTable();
    // A key that was not saved reads as "missing", which differs from a saved value without
    // content.
    auto stored = [&](const char* n) { return table.count(n) ? toText(table.at(n)) : std::string("missing"); };
    EXPECT_EQ(stored("int_agree"), "1");
    EXPECT_EQ(stored("int_iba"), "0");
    EXPECT_EQ(stored("int_coppa"), "1");
    EXPECT_EQ(stored("int_coppa_eu"), "1");
    EXPECT_EQ(stored("int_parental_check"), "1");
    EXPECT_EQ(stored("int_btn_consent"), "1");
    EXPECT_EQ(stored("int_callback"), "0");  // due at the game target, answered afterwards
    EXPECT_FALSE(gate->isIBA());
    EXPECT_TRUE(gate->isCoppa());
    EXPECT_TRUE(gate->isCoppaEU());
    EXPECT_EQ(gate->getContentRating(), "G");
    EXPECT_EQ(pp().btnMainConsent()->scaleX(), 1);
    EXPECT_FALSE(pp().controller()->popupsOpen());
    // A number comes back as a double whatever type it was stored with, and an unset value comes
    // back empty.
    EXPECT_EQ(readConsentValue("int_agree"), engine::ScenarioValue{1.0});
    EXPECT_EQ(readConsentValue("int_age"), engine::ScenarioValue{});
    // The consent button opens the settings popup; its close ends the flow again.
    engine::MouseEvent down(engine::events::MouseDown, 0, 0);
    // The event is sent straight to the button, so this step does not depend on where the button
    // is drawn.
    pp().btnMainConsent()->dispatchEvent(down);
    ASSERT_TRUE(pp().controller()->popupsOpen());
    // Tells the script that the popup was opened from the button and not by the first start.
    EXPECT_EQ(value("int_from_menu"), "1");
    pressOn(element("btn_close"));
    EXPECT_EQ(acquired, 2);
}

TEST_F(ConsentManager, LimitedAdTrackingForcesNoInterestBasedAds) {
    options.limitAdTracking = true;
    serve("two_tap.txt");
    startWorld();
    bootGate();
    framesUntil([&] { return popupsOpen(); });
    ASSERT_TRUE(pp().controller()->popupsOpen());
    pressOn(element("btn_next"));
    pressOn(element("btn_personal"));  // the popups record int_iba 1
    ASSERT_TRUE(gate->isInit());
    // The device's limit wins over the choice just made in the popup: 1 is recorded and then
    // forced back to 0.
    EXPECT_EQ(value("int_iba"), "0");
    EXPECT_FALSE(gate->isIBA());
    EXPECT_TRUE(logged("force int_iba to 0 values because trackingEnable is false in BootUp"));
    // The identifier must exist here, because the loop below dereferences it for every log line.
    ASSERT_TRUE(gate->advertiserId().has_value());
    for (const auto& l : log) EXPECT_EQ(l.find(*gate->advertiserId()), std::string::npos) << l;
}

TEST_F(ConsentManager, UnsupportedIdentifierServiceGoesOnWithoutAnId) {
    options.adIdUnsupported = true;
    serve("game_now.txt");
    startWorld();
    bootGate();
    EXPECT_FALSE(PrivacyPolicy::existing());  // the manager starts on the frame after the gate was added
    frame();
    ASSERT_TRUE(PrivacyPolicy::existing());
    // The gate has to close although no identifier will come, so a missing one must not hold up
    // the flow.
    framesUntil([&] { return gate->isInit(); });
    EXPECT_FALSE(gate->advertiserId().has_value());
    EXPECT_TRUE(logged("IDFA not supported"));
    EXPECT_EQ(value("int_agree"), "1");  // the straight-to-game script
}

TEST_F(ConsentManager, ScriptsThatNeitherAskNorEndKeepWhatTheySetAndEndTheFlow) {
    struct Case {
        const char* script;
        const char *iba, *coppa, *coppaEu, *agree;
    };
    // The columns are the script, then the expected int_iba, int_coppa, int_coppa_eu and
    // int_agree. In the second row int_coppa_eu comes from the defaults, the other three from the
    // script.
    const Case cases[] = {
        // Sets nothing: the defaults fill everything.
        {"x:'1' popup_group:{}", "0", "1", "0", "null"},
        // Decides without reaching "game": its values stay, the defaults fill the rest.
        {"onStart:' int_agree=1; int_iba=1; int_coppa=0;'", "1", "0", "0", "1"},
        {"btnMainConsent.scaleX:'0', onStart:' int_coppa_eu=1; goto=game'", "0", "1", "1", "null"},  // no final ;
        // Fails before it decides anything: the defaults as a whole.
        {"onStart:'int_a=this.tf.text;' popup_group:{ popup_a:{ txt_a:{ text:'hi'} } }", "0", "1", "0", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TearDown();
        SetUp();
        serveText(c.script);
        startWorld();
        bootGate();
        // 60 frames are fewer than the 150 of the script wait, so the gate must have closed
        // because of the script's content and not by the timeout.
        framesUntil([&] { return gate->isInit(); }, 60);
        ASSERT_TRUE(gate->isInit());
        EXPECT_EQ(value("int_iba"), c.iba);
        EXPECT_EQ(value("int_coppa"), c.coppa);
        EXPECT_EQ(value("int_coppa_eu"), c.coppaEu);
        EXPECT_EQ(value("int_agree"), c.agree);
        EXPECT_EQ(value("int_parental_check"), "0");
        EXPECT_EQ(gate->isIBA(), std::string(c.iba) == "1");
        EXPECT_FALSE(pp().controller()->popupsOpen());
        EXPECT_EQ(acquired, 1);
        EXPECT_EQ(toText(storedTable()["int_iba"]), c.iba) << "saved as the game target saves";
    }
}

TEST_F(ConsentManager, StoredAgreementWithoutAStoredScriptIsKept) {
    storeTable({{"int_agree", std::int32_t{1}},
                {"int_iba", std::int32_t{0}},
                {"int_coppa", std::int32_t{1}},
                {"int_btn_consent", std::int32_t{1}}});
    startWorld();
    bootGate();
    // Again below the script wait: the gate closes on the stored values alone, without a request
    // and without a stored script to parse.
    framesUntil([&] { return gate->isInit(); }, 60);
    ASSERT_TRUE(gate->isInit());
    EXPECT_EQ(value("int_agree"), "1");
    EXPECT_EQ(value("int_iba"), "0");
    // The stored values come through unchanged, since an agreement without its script does not
    // count as a first start.
    EXPECT_EQ(value("int_coppa"), "1");
    EXPECT_TRUE(gate->isCoppa());
    EXPECT_EQ(scriptRequests(), 0u);
    EXPECT_EQ(pp().btnMainConsent()->scaleX(), 1);
    frames(3);
    EXPECT_EQ(acquired, 1);
}

TEST_F(ConsentManager, StoredAgreementAndAScriptThatReachesGameCloseTheGateOnce) {
    // Two things can close the gate here, the stored agreement and the kept script's own
    // goto=game. The report is due as well, so a doubled end could also send it twice.
    storeTable({{"int_agree", std::int32_t{1}}, {"int_callback", std::int32_t{1}}, {"int_iba", std::int32_t{1}}});
    KeyValueConsentStore(*db).set(kStoreEntryScript, "onStart:' int_x=1; goto=game;'");
    startWorld();
    bootGate();
    framesUntil([&] { return gate->isInit(); }, 60);
    frames(5);
    EXPECT_EQ(acquired, 1);
    // The script did reach its game target, so the single close is not due to a skipped script.
    EXPECT_EQ(pp().controller()->gameReachedCount(), 1);
    EXPECT_EQ(services->countRequestsContaining("int_callback=1"), 1u) << "one report";
    // A later popup flow (the consent button's) closes it again.
    pp().controller()->parse("popup_group:{ popup_parents_flag:{ btn_ok:{ onPress:'goto=game;'} } }");
    pp().controller()->pressConsentButton();
    // This flow was opened by hand after the gate had closed, so its end counts anew.
    pressOn(element("btn_ok"));
    EXPECT_EQ(acquired, 2);
}

TEST_F(ConsentManager, AStoredDecisionIsNeverResetByAnEmptyScript) {
    storeTable({{"int_agree", std::int32_t{0}}, {"int_iba", std::int32_t{0}}, {"int_coppa", std::int32_t{1}}});
    serveText("x:'1' popup_group:{}");
    startWorld();
    bootGate();
    // The manager starts some frames after the gate is added, so its existence is tested first and
    // pp() is called only after that.
    framesUntil([&] { return PrivacyPolicy::existing() && pp().controller()->parsed(); });
    // Leaves a few frames in which a late reset could still happen.
    frames(3);
    EXPECT_FALSE(pp().defaultsApplied());
    EXPECT_EQ(value("int_iba"), "0");
    EXPECT_EQ(value("int_coppa"), "1");
}

TEST_F(ConsentManager, ReportsAreDueOnlyWithTheirFlag) {
    storeTable(
        {{"int_agree", std::int32_t{1}}, {"int_callback", std::int32_t{1}}, {"str_country", std::string("a b&c")}});
    storeScript("popup.txt");
    // The fault hits the report, which goes to the same address; the stored agreement means that
    // no script is requested.
    serviceOptions.faults = {{"consent.php", services::Fault{services::FaultKind::Status, 500}}};
    startWorld();
    bootGate();
    framesUntil([&] { return gate->isInit(); });
    frames(3);
    // Values are percent-encoded; an error status leaves the report due for the next start.
    ASSERT_EQ(services->countRequestsContaining("str_country=a%20b%26c"), 1u);
    // The flag is cleared only by a successful answer, so a failed report stays due.
    EXPECT_EQ(value("int_callback"), "1");
    services->clearFaults();
    // With the fault gone, the same report is sent again and its answer clears the flag.
    pp().makeCallbackToServer();
    frames(3);
    EXPECT_EQ(value("int_callback"), "0");
    pp().makeCallbackToServer();  // nothing is due any more
    frames(3);
    // The failed report and the repeated one make two; the last call sent nothing.
    EXPECT_EQ(services->countRequestsContaining("str_country="), 2u);
}

TEST_F(ConsentManager, TheBootLogNamesValuesButNeverShowsThem) {
    storeTable({{"int_agree", std::int32_t{1}}, {"int_age", std::int32_t{7}}, {"str_country", std::string("NL")}});
    storeScript("popup.txt");
    startWorld();
    bootGate();
    framesUntil([&] { return gate->isInit(); });
    EXPECT_TRUE(logged("int_age: set"));
    EXPECT_TRUE(logged("str_country: set"));
    // This value is not in the stored table, so the log must call it unset and not leave it out.
    EXPECT_TRUE(logged("int_coppa_eu: unset"));
    EXPECT_FALSE(logged("int_age: 7"));
    EXPECT_FALSE(logged("str_country: NL"));
}

TEST_F(ConsentManager, SaveAgreeWritesALengthCountedFile) {
    startWorld();
    bootGate();
    framesUntil([&] { return PrivacyPolicy::existing() != nullptr; });
    pp().saveAgree();
    // Read as raw binary, so that the length bytes in front of the text are compared too.
    std::ifstream f(dir / "privacyPolicyQuillora" / "agree.ptx", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The expected bytes are a two-byte length, high byte first, and one character. The size 3 is
    // passed because the leading zero would end a C string, and the literal is split because \1
    // followed directly by 1 would be read as the single escape \11.
    EXPECT_EQ(bytes, std::string("\0\1"
                                 "1",
                                 3));
    // The counted reader gives back the text without its length.
    EXPECT_EQ(readCountedTextFile(pp().files(), kAgreeFile), std::string("1"));
}

TEST_F(ConsentManager, ASecondRunStartsFresh) {
    serve("game_now.txt");
    startWorld();
    bootGate();
    framesUntil([&] { return gate->isInit(); });
    ASSERT_TRUE(gate->isInit());
    // Drops the singletons of the first run but keeps the database, so the second run finds what
    // the first one stored.
    newRun();
    EXPECT_EQ(PrivacyPolicy::existing(), nullptr);
    EXPECT_EQ(CtrlEU::INS(), nullptr);
    EXPECT_THROW(BootUp::instance(), std::logic_error);
    EXPECT_THROW(AdId::instance(), std::logic_error);
    // The old gate leaves the document before a new one is booted, so the frames below drive only
    // the new one.
    doc->removeChild(gate.get());
    // Emptied so that the last check can match only lines of the second run.
    log.clear();
    setConsentDebugSink([this](const std::string& l) { log.push_back(l); });
    bootGate();
    // The closed state of the first gate must not carry over; the new one has to close by itself.
    EXPECT_FALSE(gate->isInit());
    framesUntil([&] { return gate->isInit(); });
    EXPECT_TRUE(gate->isInit());
    EXPECT_TRUE(logged("[ccccccccccccccccccccc LOADPOPUPSETTINGS]:"));  // the first run stored int_agree 1
}

}  // namespace
}  // namespace lullen::game
