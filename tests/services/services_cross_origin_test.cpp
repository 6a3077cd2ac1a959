// The services' answers carry the cross-origin headers a browser page needs, for allowed origins only.
#include <gtest/gtest.h>

#include <httplib.h>

#include "services/CrossOrigin.h"
#include "services_test_support.h"

namespace lullen::services {
namespace {

// Sends requests with chosen Origin headers to the running services and reads the cross-origin
// headers of the answers. The tests go through ask(), which needs startAll() to have run because
// it takes the port from the services. Options such as allowed origins and faults are set before
// that start. Ordinary requests from a refused origin are still answered, just without the
// allowing header, whereas a refused preflight gets an error status.
class CrossOriginTest : public testing::ServicesFixture {
protected:
    httplib::Result ask(const std::string& method, const std::string& path, const httplib::Headers& headers) {
        httplib::Client http("127.0.0.1", services->port());
        // Each call builds its own client, so no connection is carried over from one request to
        // the next.
        http.set_keep_alive(false);
        if (method == "OPTIONS") return http.Options(path.c_str(), headers);
        if (method == "POST") return http.Post(path.c_str(), headers, "a=1", "application/x-www-form-urlencoded");
        // Any method other than OPTIONS and POST is sent as GET. Redirects are not followed by
        // default, so a caller sees the redirect answer itself. The result is empty when the
        // connection fails, which is why callers assert it before reading.
        return http.Get(path.c_str(), headers);
    }
};

const char* const kRoutes[] = {
    "/consent/consent.php?&application_id=com.lullen.game&os=WEB",
    "/consent/cookie.privacy.php",
    "/site/privacy.mobile.html",
    "/promo/index.php?r=getAuth/index&key=00112233445566778899aabbccddeeff&installed_games=null",
    "/ads/banner?unit=u",
    "/ads2/start?app=a",
};

TEST_F(CrossOriginTest, LoopbackPagesMayReadEveryRouteOthersMayNot) {
    startAll();
    struct Case {
        const char* origin;
        bool allowed;
    };
    // Any port is accepted, but the host must match as a whole: localhost.example.org and
    // 127.0.0.1.example.org merely begin like loopback names. Browsers send the text "null" for
    // pages without a usable origin, and it is refused too.
    const Case cases[] = {
        {"http://127.0.0.1:8731", true},
        {"http://localhost:9000", true},
        {"http://[::1]:8731", true},
        {"http://localhost", true},
        {"https://games.example.org", false},
        {"http://localhost.example.org", false},
        {"http://127.0.0.1.example.org:8731", false},
        {"null", false},
    };
    for (const char* path : kRoutes) {
        for (const auto& c : cases) {
            auto r = ask("GET", path, {{"Origin", c.origin}});
            ASSERT_TRUE(r) << path;
            // A foreign origin still gets 200, because it is the browser that withholds the answer
            // from the page when the header is absent.
            EXPECT_EQ(r->status, 200) << path;
            // Expected for refused origins as well: the answer differs by origin, so a cache must
            // not reuse one origin's copy for another.
            EXPECT_EQ(r->get_header_value("Vary"), "Origin") << path;
            if (c.allowed) {
                EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), c.origin) << path << " " << c.origin;
            } else {
                EXPECT_FALSE(r->has_header("Access-Control-Allow-Origin")) << path << " " << c.origin;
            }
            EXPECT_FALSE(r->has_header("Access-Control-Allow-Credentials")) << path;
        }
    }
}

TEST_F(CrossOriginTest, ConfiguredOriginsReplaceTheLoopbackOnes) {
    // Written with capitals and a closing slash on purpose. Browsers send origins in lower case
    // without the slash, so the setting has to be normalised before it can match, and the answer
    // repeats the browser's form.
    options.allowedOrigins = {"https://Games.Example.org/"};
    startAll();
    auto allowed = ask("POST", "/promo/index.php?r=sendData/click", {{"Origin", "https://games.example.org"}});
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "https://games.example.org");
    // A configured list replaces the default, so a loopback page that would otherwise be allowed
    // gets no header here.
    auto loopback = ask("GET", kRoutes[0], {{"Origin", "http://127.0.0.1:8731"}});
    ASSERT_TRUE(loopback);
    EXPECT_FALSE(loopback->has_header("Access-Control-Allow-Origin"));
}

TEST_F(CrossOriginTest, FaultedAnswersCarryTheHeadersToo) {
    // A page must be able to read an error status to tell it from a refused request.
    options.faults = {{"cookie.privacy.php", Fault{FaultKind::Status, 503}},
                      {"consent.php", Fault{FaultKind::Redirect, 302}}};
    startAll();
    for (const char* path : {"/consent/cookie.privacy.php", "/consent/consent.php?&application_id=a&os=WEB"}) {
        auto r = ask("GET", path, {{"Origin", "http://127.0.0.1:8731"}});
        ASSERT_TRUE(r) << path;
        // Covers both faults with one bound: the status fault answers 503 and the redirect fault
        // 302.
        EXPECT_GE(r->status, 300) << path;
        EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8731") << path;
    }
}

TEST_F(CrossOriginTest, PreflightAnswersTheGamesMethodsForAllowedOrigins) {
    startAll();
    const std::string path = "/promo/index.php?r=sendData/click";
    auto ok = ask("OPTIONS", path,
                  {{"Origin", "http://127.0.0.1:8731"},
                   {"Access-Control-Request-Method", "POST"},
                   {"Access-Control-Request-Headers", "content-type"}});
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 204);
    EXPECT_EQ(ok->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8731");
    EXPECT_NE(ok->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    // The request asked for the header in lower case, yet the search is case-sensitive and expects
    // this spelling in the answer.
    EXPECT_NE(ok->get_header_value("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos);
    EXPECT_EQ(ok->get_header_value("Vary"), "Origin");

    struct Refused {
        const char* origin;
        const char* method;
    };
    // Each row breaks one condition only: the first has a foreign origin with a permitted method,
    // the second a loopback origin with a method that is not offered. Either is enough for a
    // refusal.
    for (const auto& c : {Refused{"https://games.example.org", "POST"}, Refused{"http://127.0.0.1:8731", "DELETE"}}) {
        auto r = ask("OPTIONS", path, {{"Origin", c.origin}, {"Access-Control-Request-Method", c.method}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 403) << c.origin << " " << c.method;
        // Even the loopback origin gets no allowing header when its method is refused.
        EXPECT_FALSE(r->has_header("Access-Control-Allow-Origin")) << c.origin;
        EXPECT_FALSE(r->has_header("Access-Control-Allow-Methods")) << c.origin;
    }
    // A preflight is the browser's question, not a request of the game's.
    EXPECT_EQ(services->countRequestsContaining("sendData/click"), 0u);
}

}  // namespace
}  // namespace lullen::services
