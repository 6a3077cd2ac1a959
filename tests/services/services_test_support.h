#pragma once
// A manual game clock, a client and the local services wired together, ticked like the game's loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpClientHooks.h"
#include "services/LocalServices.h"

namespace lullen::services::testing {

/// Local services and a client on one manual clock; tick() advances game time like a frame.
class ServicesFixture : public ::testing::Test {
protected:
    std::int64_t now = 0;
    ServicesOptions options = ServicesOptions::withData(LULLEN_SOURCE_DIR "/services/data");
    platform::HttpClientOptions clientOptions;
    std::unique_ptr<LocalServices> services;
    std::unique_ptr<platform::HttpClient> client;

    /// Starts the services with `options` and a client attached to them.
    void startAll() {
        services = std::make_unique<LocalServices>(options, [this] { return now; });
        std::string error;
        ASSERT_TRUE(services->start(&error)) << error;
        client = std::make_unique<platform::HttpClient>([this] { return now; }, clientOptions);
        services->attach(*client);
    }

    /// One frame: settle the network, deliver, then let `frameMs` of game time pass.
    void tick(std::int64_t frameMs = 33) {
        platform::HttpClientHooks::settle(*client);
        client->poll();
        now += frameMs;
    }

    /// Sends a GET and ticks until it delivers or `maxTicks` pass; records the game time of delivery.
    std::optional<platform::HttpResult> fetch(const std::string& url, int maxTicks = 400, std::int64_t frameMs = 33) {
        std::optional<platform::HttpResult> result;
        client->get(url, [&](const platform::HttpResult& r) {
            result = r;
            deliveredAt = now;
        });
        for (int i = 0; i < maxTicks && !result; ++i) tick(frameMs);
        return result;
    }

    std::int64_t deliveredAt = -1;

    void TearDown() override {
        client.reset();
        if (services) services->stop();
    }
};

}  // namespace lullen::services::testing
