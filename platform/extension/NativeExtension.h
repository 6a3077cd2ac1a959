// The device's native-extension bridge: extensions are opened by their identifier, answer named calls and send
// status messages (a code and a text). This machine has no vendor extensions; NativeExtensions opens the
// stand-ins registered with it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/Outcome.h"

namespace lullen::platform {

/// One opened extension. Calls answer at once; status messages are queued and delivered from poll(), on the
/// caller's thread.
class NativeExtensionContext {
public:
    /// Receives a status message: its code and its accompanying text.
    using StatusListener = std::function<void(const std::string& code, const std::string& text)>;

    virtual ~NativeExtensionContext() = default;
    /// Runs the named call with one argument (null when the call takes none).
    virtual Outcome<nlohmann::json> call(const std::string& name, const nlohmann::json& argument) = 0;
    /// Sets the listener of status messages (an empty function stops listening).
    void setStatusListener(StatusListener listener) { listener_ = std::move(listener); }
    /// Delivers the queued status messages to the listener.
    void poll();
    /// Whether status messages wait for the next poll().
    bool hasQueued() const { return !disposed_ && !queue_.empty(); }
    /// Drops the listener and the queued messages; calls after it fail.
    void dispose();
    /// Whether dispose() was called.
    bool disposed() const { return disposed_; }

protected:
    /// Queues a status message for the next poll().
    void sendStatus(std::string code, std::string text);

private:
    StatusListener listener_;
    std::deque<std::pair<std::string, std::string>> queue_;
    bool disposed_ = false;
};

/// Opens extensions by identifier. Each identifier has one shared context while it is open.
class NativeExtensions {
public:
    /// Makes a fresh context for an identifier.
    using Factory = std::function<std::shared_ptr<NativeExtensionContext>()>;

    /// Registers the extension that opens under `id`.
    void provide(const std::string& id, Factory factory) { factories_[id] = std::move(factory); }
    /// Opens the extension `id`, or gives null when none is installed (or opening is switched off).
    std::shared_ptr<NativeExtensionContext> open(const std::string& id);
    /// The opened context of `id`, or null.
    std::shared_ptr<NativeExtensionContext> opened(const std::string& id) const;
    /// Delivers every open context's status messages. Call once per tick.
    void poll();
    /// Whether some open context has status messages waiting for the next poll().
    bool hasQueued() const;
    /// No extension can be opened (the device lacks them).
    void setUnavailable(bool on) { unavailable_ = on; }

private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::weak_ptr<NativeExtensionContext>> open_;
    bool unavailable_ = false;
};

}  // namespace lullen::platform
