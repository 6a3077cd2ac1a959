// HttpClient on its own: text forms, delivery only from poll(), refused and silent peers on loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpClientHooks.h"

namespace lullen::platform {
namespace {

// A loopback socket that is bound and, when asked, listening without ever accepting or answering.
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listening) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        // The address still has port 0, which lets the system choose a free one; getsockname then
        // reads back which port it was.
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (listening) {
            // The system completes incoming connections for a listening socket by itself, so a
            // client can connect and send but gets no answer.
            listen(fd_, 8);
        } else {
            // Closing the socket leaves a port on which nothing listens, so connecting is refused.
            // The -1 keeps the destructor from closing the descriptor again.
            close(fd_);
            fd_ = -1;
        }
    }
    ~LoopbackSocket() {
        if (fd_ >= 0) close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(NetRequestText, ShowsMethodAddressAndEncodedForm) {
    // A GET shows its address as it is, while a POST adds the encoded form after a space. Encoding
    // works on bytes: the space becomes %20, the slash %2F, the two bytes of the accented letter
    // %C3%A9, and the ampersand %26, so it cannot be taken for a separator.
    EXPECT_EQ(requestText({HttpMethod::Get, "http://h/a.php?x=1&y=2", {}}), "GET http://h/a.php?x=1&y=2");
    EXPECT_EQ(requestText({HttpMethod::Post, "http://h/p", {{"id", "7"}, {"text", "a b/é&"}}}),
              "POST http://h/p id=7&text=a%20b%2F%C3%A9%26");
    EXPECT_EQ(encodeForm({}), "");
}

TEST(NetHttpClient, BadAddressesFailOnlyInsidePoll) {
    std::int64_t now = 0;
    HttpClient client([&] { return now; });
    std::vector<HttpResult> results;
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "not an address"}) {
        client.get(url, [&](const HttpResult& r) { results.push_back(r); });
    }
    // Even an address that can be rejected at once must not call back from inside get, so callers
    // need not expect their handler to run before get returns.
    EXPECT_TRUE(results.empty());
    client.poll();
    ASSERT_EQ(results.size(), 3u);
    for (const auto& r : results) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, HttpErrorKind::BadAddress) << r.describe();
    }
}

TEST(NetHttpClient, RefusedConnectionIsAConnectionError) {
    LoopbackSocket closedPort(false);
    std::int64_t now = 0;
    HttpClient client([&] { return now; });
    std::optional<HttpResult> result;
    auto request = client.get(closedPort.url(), [&](const HttpResult& r) { result = r; });
    EXPECT_TRUE(request.pending());
    // The clock stands still here, so settle is what gives the real connection attempt time to
    // finish. The poll after it delivers the outcome.
    EXPECT_TRUE(HttpClientHooks::settle(client));
    client.poll();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, HttpErrorKind::Connection) << result->describe();
    // No HTTP answer arrived, so there is no status code to report.
    EXPECT_EQ(result->status, 0);
    EXPECT_FALSE(request.pending());
}

TEST(NetHttpClient, SilentServerTimesOutOnGameTimeOnly) {
    LoopbackSocket silent(true);
    std::int64_t now = 0;
    HttpClientOptions options;
    options.connectTimeoutMs = 1000;
    options.totalTimeoutMs = 4000;
    HttpClient client([&] { return now; }, options);
    std::optional<HttpResult> result;
    client.get(silent.url(), [&](const HttpResult& r) { result = r; });
    // The peer never answers, so settle gives up on it after its bound; by then the connection stands.
    EXPECT_FALSE(HttpClientHooks::settle(client, std::chrono::milliseconds(200)));
    // The loop polls at 0, 100 and so on up to 3900 and leaves with now at 4000, not yet polled.
    // No result may exist by then, although the connect limit of 1000 has long passed. The next
    // poll, at 4000, reaches the total limit and reports the timeout.
    for (; now < 4000 && !result; now += 100) client.poll();
    EXPECT_FALSE(result) << result->describe();
    client.poll();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, HttpErrorKind::Timeout);
    EXPECT_NE(result->errorText.find("no answer"), std::string::npos) << result->errorText;
    // Its settle budget is spent: later settles do not wait on such a request again.
    client.get(silent.url(), [](const HttpResult&) {});
    EXPECT_FALSE(HttpClientHooks::settle(client, std::chrono::milliseconds(100)));
    // Only the new request is counted; the one that timed out has been removed.
    EXPECT_EQ(client.inFlight(), 1u);
}

TEST(NetHttpClient, DestroyingTheClientDeliversNothing) {
    // The socket and the counter are declared outside the inner scope, so they outlive the client
    // and its callbacks.
    LoopbackSocket silent(true);
    std::int64_t now = 0;
    int calls = 0;
    {
        HttpClient client([&] { return now; });
        client.get(silent.url(), [&](const HttpResult&) { ++calls; });
        client.post(silent.url(), {{"a", "1"}}, [&](const HttpResult&) { ++calls; });
        client.poll();
        // Both requests are still open when the scope ends, so destroying the client has to drop
        // them without calling either handler.
        EXPECT_EQ(client.inFlight(), 2u);
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace lullen::platform
