/*
 * Tests two device services through callbacks, without a browser or a real network. An address
 * given to UrlOpener is checked for its form first, then passed to the guard if one is set, and
 * only then to the backend, whose result is returned when no guard stands between. NetworkChanges
 * separates reporting from delivery: reports are only noted, and listeners run inside poll().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/NetworkChanges.h"
#include "platform/device/UrlOpener.h"

namespace lullen::platform {
namespace {

TEST(UrlOpener, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    UrlOpener opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The refused addresses cover other schemes, a missing host, spaces, control characters and
    // excessive length. Non-ASCII bytes are let through. The NUL case passes its length, 20 + 2 =
    // 22, because a plain literal would end at the NUL and become a valid address.
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://play.example.com/store/apps/details?id=air.com.x", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a", true},
        {"HtTp://example.com/?q=1#top", true},
        {"https://example.com/caf\xC3\xA9", true},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"http:/example.com", false},
        {"example.com", false},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://example.com/" + std::string(9000, 'a'), false},
    };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(opener.openUrl(c.url), c.opens) << c.url;
        // A refused address must not reach the backend at all; a false result alone would not show
        // that.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        if (c.opens) {
            EXPECT_EQ(opened.front(), c.url);
        }
    }
}

TEST(UrlOpener, ReportsABackendThatFails) {
    int calls = 0;
    UrlOpener opener([&](const std::string&) {
        ++calls;
        return false;
    });
    EXPECT_FALSE(opener.openUrl("https://example.com"));
    // One call means that a failure is passed on without a retry.
    EXPECT_EQ(calls, 1);
}

TEST(UrlOpener, AGuardDecidesBeforeAnythingIsOpened) {
    std::vector<std::string> opened;
    UrlOpener opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    std::vector<std::function<void()>> waiting;
    std::vector<Scope*> owners;
    // This guard only stores `proceed`, as a dialog waiting for an answer would.
    opener.setGuard([&](const std::string&, Scope* owner, std::function<void()> proceed) {
        owners.push_back(owner);
        waiting.push_back(std::move(proceed));
    });
    Scope owner;
    int after = 0;
    // True here means accepted: nothing has been opened yet, and `after` runs only once the guard
    // lets the address proceed.
    EXPECT_TRUE(opener.openUrl("https://example.com/a", &owner, [&] { ++after; }));
    EXPECT_FALSE(opener.openUrl("javascript:alert(1)", &owner)) << "refused before the guard is asked";
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(owners[0], &owner);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(opener.opened().empty());
    waiting[0]();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/a"});
    EXPECT_EQ(opener.opened(), opened);
    EXPECT_EQ(after, 1);
}

TEST(UrlOpener, TheRecordingOneOpensNothingAndKeepsTheAddresses) {
    auto opener = UrlOpener::recording();
    EXPECT_TRUE(opener->openUrl("https://example.com/b"));
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"https://example.com/b"});
}

TEST(NetworkChanges, DeliversReportedChangesAtPoll) {
    NetworkChanges changes;
    int a = 0, b = 0;
    auto ha = changes.subscribe([&] { ++a; });
    // The handle is dropped, yet the listener stays subscribed and is the one still counted at the
    // end.
    changes.subscribe([&] { ++b; });
    changes.poll();
    EXPECT_EQ(a + b, 0);
    changes.reportChange();
    // Two reports before a poll merge into one delivery, so each counter reaches 1 and not 2.
    changes.reportChange();
    EXPECT_EQ(a, 0);
    changes.poll();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    changes.poll();
    EXPECT_EQ(a, 1);
    changes.unsubscribe(ha);
    // Unsubscribing a handle that was never given out changes nothing.
    changes.unsubscribe(12345);
    changes.reportChange();
    changes.poll();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(changes.listenerCount(), 1u);
}

TEST(NetworkChanges, ListenersMayUnsubscribeDuringDelivery) {
    NetworkChanges changes;
    std::vector<int> calls;
    NetworkChanges::Handle second = 0;
    // Both handles are captured by reference and read only during poll(), after they have been
    // assigned.
    NetworkChanges::Handle first = changes.subscribe([&] {
        calls.push_back(1);
        changes.unsubscribe(first);
        changes.unsubscribe(second);
        changes.subscribe([&] { calls.push_back(3); });
    });
    second = changes.subscribe([&] { calls.push_back(2); });
    changes.reportChange();
    changes.poll();
    // A listener removed during delivery before its turn is not called, and one added then waits
    // for the next change.
    EXPECT_EQ(calls, std::vector<int>{1});
    changes.reportChange();
    changes.poll();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace lullen::platform
