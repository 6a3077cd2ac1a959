#include "platform/extension/NativeExtension.h"

namespace lullen::platform {

void NativeExtensionContext::poll() {
    // A listener may dispose the context; take one message at a time so nothing is delivered after that.
    while (!queue_.empty() && !disposed_) {
        auto [code, text] = std::move(queue_.front());
        queue_.pop_front();
        // Calls a copy, because the listener may dispose the context or set another listener while
        // it runs. With no listener, the message is dropped.
        if (auto listener = listener_) listener(code, text);
    }
}

void NativeExtensionContext::dispose() {
    disposed_ = true;
    listener_ = nullptr;
    queue_.clear();
}

void NativeExtensionContext::sendStatus(std::string code, std::string text) {
    if (!disposed_) queue_.emplace_back(std::move(code), std::move(text));
}

std::shared_ptr<NativeExtensionContext> NativeExtensions::open(const std::string& id) {
    if (unavailable_) return nullptr;
    if (auto existing = opened(id)) return existing;
    auto it = factories_.find(id);
    if (it == factories_.end()) return nullptr;
    auto context = it->second();
    open_[id] = context;
    return context;
}

std::shared_ptr<NativeExtensionContext> NativeExtensions::opened(const std::string& id) const {
    auto it = open_.find(id);
    if (it == open_.end()) return nullptr;
    auto context = it->second.lock();
    return context && !context->disposed() ? context : nullptr;
}

void NativeExtensions::poll() {
    for (auto it = open_.begin(); it != open_.end();) {
        auto context = it->second.lock();
        if (!context || context->disposed()) {
            it = open_.erase(it);
            continue;
        }
        // Steps on before listeners run; one that opens another extension only inserts into the
        // map, which leaves iterators valid.
        ++it;
        context->poll();
    }
}

bool NativeExtensions::hasQueued() const {
    for (const auto& [id, weak] : open_)
        if (auto context = weak.lock(); context && context->hasQueued()) return true;
    return false;
}

}  // namespace lullen::platform
