// The simulated ad SDK's request form and the answers it reads: what a load sends (tags, extras, the
// device identifier only where allowed) and which server answers become adverts.
#include <gtest/gtest.h>

#include "platform/ads/AdCreative.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/HttpClient.h"
#include "platform/text/BoundedJson.h"

namespace lullen::platform {
namespace {

// Stands in for the screen. The tests build addresses and start loads without showing an advert,
// so the hooks passed in are dropped and no banner is ever reported as shown.
class NoPresenter : public AdPresenter {
public:
    void showFullScreen(const AdCreative&, FullScreenHooks) override {}
    void closeFullScreen() override {}
    void showBanner(const AdCreative&, bool, std::function<void()>) override {}
    bool setBannerShown(bool) override { return false; }
    void removeBanner() override {}
};

// A request with the exact query text it should give. The device identifier is kept apart because
// the network adds it, not the request.
struct QueryCase {
    const char* name;
    AdRequest request;
    const char* query;  // the request's own parameters
    bool sendsId;       // whether "device_id" follows
};

// Three of the requests each carry one reason to withhold the identifier: under age,
// child-directed, or the "npa" extra. The fourth carries none. The network can supply an
// identifier in all four cases, so its absence comes from the request alone.
TEST(AdRequest, QueryCarriesTheTagsAndTheIdentifierOnlyWhereAllowed) {
    AdRequest underAge;
    underAge.highestContentRating = "T";
    underAge.underAgeOfConsent = true;
    AdRequest child;
    child.highestContentRating = "G";
    child.childDirected = true;
    AdRequest npa = AdRequestBuilder().setHighestContentRating("PG").addNetworkExtra("npa", "1").build();
    // The two devices are joined by a comma and then escaped as one value: "AB,C D" becomes
    // AB%2CC%20D.
    AdRequest personal =
        AdRequestBuilder().setHighestContentRating("MA").addTestDevice("AB").addTestDevice("C D").build();
    const QueryCase cases[] = {
        {"under age", underAge, "content_rating=T&under_age_of_consent=1", false},
        {"child-directed", child, "content_rating=G&child_directed=1", false},
        {"non-personalised", npa, "content_rating=PG&npa=1", false},
        {"personalised", personal, "content_rating=MA&test_devices=AB%2CC%20D", true},
    };
    HttpClient http([] { return std::int64_t{0}; });
    NoPresenter presenter;
    UrlOpener opener([](const std::string&) { return true; });
    LocalAdNetworkOptions o;
    o.baseUrl = "http://127.0.0.1:9/ads/";
    o.deviceIdentifier = [] { return std::string("1a2b3c4d"); };
    LocalAdNetwork net(http, presenter, opener, o);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.request.toQuery(), c.query);
        EXPECT_EQ(c.request.forbidsDeviceIdentifier(), !c.sendsId);
        std::string url = net.creativeUrl("interstitial", "ca-app-pub-1/2", c.request);
        // The order is fixed: the unit, the request's own parameters, then the identifier. The
        // unit is escaped too, so its slash becomes %2F.
        EXPECT_EQ(url, std::string("http://127.0.0.1:9/ads/interstitial?unit=ca-app-pub-1%2F2&") + c.query +
                           (c.sendsId ? "&device_id=1a2b3c4d" : ""));
    }
}

// Each refusal changes one condition: first the network is not initialised, then the unit is
// empty, and last the SDK is not supported, where initialize itself fails.
TEST(AdRequest, LoadsFailAtOnceWithoutAUnitOrBeforeInitialisation) {
    HttpClient http([] { return std::int64_t{0}; });
    NoPresenter presenter;
    UrlOpener opener([](const std::string&) { return true; });
    LocalAdNetworkOptions o;
    o.baseUrl = "http://127.0.0.1:9/ads/";
    LocalAdNetwork net(http, presenter, opener, o);
    auto ad = net.createInterstitial();
    ad->setAdUnitId("unit");
    EXPECT_FALSE(ad->load(AdRequest{}));  // not initialised
    ASSERT_TRUE(net.initialize(""));
    // True means that the load was accepted. The test does not wait for an answer.
    EXPECT_TRUE(ad->load(AdRequest{}));
    ad->setAdUnitId("");
    EXPECT_FALSE(ad->load(AdRequest{}));
    o.supported = false;
    LocalAdNetwork absent(http, presenter, opener, o);
    EXPECT_FALSE(absent.isSupported());
    EXPECT_FALSE(absent.initialize(""));
}

// The expected fill counts only where ok is true; a refused answer has no value to compare.
struct AnswerCase {
    const char* json;
    bool ok;
    bool fill;
};

// An answer without an advert is valid and needs no title, whereas "fill":true without one is
// refused. Wrong types, a colour that is not in #RRGGBB form and numbers out of range refuse the
// whole answer rather than being replaced by defaults.
TEST(AdAnswer, ReadsCreativesAndRefusesMalformedAnswers) {
    const AnswerCase cases[] = {
        {R"({"fill":true,"title":"Puppy","market_url":"https://x.example/a","color":"#3FA7E8","height_px":50})", true,
         true},
        {R"({"fill":false})", true, false},
        {R"({"fill":true})", false, false},                               // no title
        {R"({"fill":true,"title":7})", false, false},                     // wrong type
        {R"({"fill":true,"title":"a","color":"blue"})", false, false},    // bad colour
        {R"({"fill":true,"title":"a","height_px":-4})", false, false},    // out of range
        {R"({"fill":true,"title":"a","seconds":100000})", false, false},  // out of range
        {R"([1,2])", false, false},
        {"\x7f\x01garbage", false, false},
        {"", false, false},
    };
    // A creative wrapped in nesting deeper than any real answer, or padded past the answer size, is refused
    // before it is parsed.
    const std::string deep = R"({"fill":false,"x":)" + std::string(40, '[') + std::string(40, ']') + "}";
    // The padding alone is as long as the limit, so the text around it takes the whole answer 23
    // bytes over.
    const std::string padded = R"({"fill":false,"pad":")" + std::string(kMaxJsonAnswerBytes, 'x') + R"("})";
    for (const std::string& hostile : {deep, padded}) EXPECT_FALSE(parseAdAnswer(hostile).ok());
    // The same shape with a short pad is accepted, which shows that the size was refused above and
    // not the unknown key.
    EXPECT_TRUE(parseAdAnswer(R"({"fill":false,"pad":"x"})").ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto a = parseAdAnswer(c.json);
        // Stops the test on a mismatch, before the value of a refused answer could be read.
        ASSERT_EQ(a.ok(), c.ok) << a.error;
        if (c.ok) {
            EXPECT_EQ(a.value->fill, c.fill);
        }
    }
    // Reads the first case again for its fields: "#3FA7E8" must arrive as the number 0x3FA7E8,
    // without an alpha part.
    auto a = parseAdAnswer(cases[0].json);
    EXPECT_EQ(a.value->creative.title, "Puppy");
    EXPECT_EQ(a.value->creative.color, 0x3FA7E8u);
    EXPECT_EQ(a.value->creative.heightPx, 50);
}

}  // namespace
}  // namespace lullen::platform
