#pragma once
// Loads a picture from an address into a holder, sized for an icon or a banner background.
#include <functional>
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "platform/lifetime/Scope.h"
#include "platform/net/HttpRequest.h"

namespace lullen::platform {
class HttpClient;
}

namespace lullen::game {

/// One picture load; closing or destroying it drops a load in progress.
class LoadThumb {
public:
    explicit LoadThumb(platform::HttpClient& http) : http_(http) {}
    ~LoadThumb() { scope_.cancelAll(); }
    LoadThumb(const LoadThumb&) = delete;
    LoadThumb& operator=(const LoadThumb&) = delete;

    /// Loads `address`; the picture goes into `holder` at size × size (backgrounds: 780 × 300 horizontal,
    /// 300 × 780 vertical). `arrived` runs when it is in place. A failed load writes "Error: " and the reason.
    void load(const std::string& address, std::weak_ptr<engine::DisplayObjectContainer> holder, bool background = false,
              bool horizontal = false, double size = 192, std::function<void()> arrived = nullptr);

private:
    platform::HttpClient& http_;
    platform::HttpRequest request_;
    platform::Scope scope_;  ///< owns the load in progress
};

}  // namespace lullen::game
