#include "engine/render/ParsedSvgCache.h"

#include <librsvg/rsvg.h>

#include <algorithm>

namespace lullen::engine {

namespace {
// Enough for every drawing a busy scene repaints while it plays (see docs/performance.md).
constexpr std::size_t kDefaultLimit = 64;
}  // namespace

ParsedSvgCache& ParsedSvgCache::shared() {
    // Never destroyed: drawings held by other statics may go after it at exit.
    static ParsedSvgCache* cache = new ParsedSvgCache(kDefaultLimit);
    return *cache;
}

ParsedSvgCache::~ParsedSvgCache() {
    for (auto& item : order_) g_object_unref(item.handle);
}

RsvgHandle* ParsedSvgCache::acquire(const void* owner, const std::string& svg) {
    std::lock_guard lock(mutex_);
    if (auto it = where_.find(owner); it != where_.end()) {
        order_.splice(order_.begin(), order_, it->second);
        return RSVG_HANDLE(g_object_ref(it->second->handle));
    }
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
    if (!h) return nullptr;
    ++parses_;
    order_.push_front({owner, h});
    where_[owner] = order_.begin();
    trim();
    return RSVG_HANDLE(g_object_ref(h));
}

void ParsedSvgCache::forget(const void* owner) {
    std::lock_guard lock(mutex_);
    auto it = where_.find(owner);
    if (it == where_.end()) return;
    g_object_unref(it->second->handle);
    order_.erase(it->second);
    where_.erase(it);
}

void ParsedSvgCache::setLimit(std::size_t limit) {
    std::lock_guard lock(mutex_);
    limit_ = std::max<std::size_t>(1, limit);
    trim();
}

std::size_t ParsedSvgCache::limit() const {
    std::lock_guard lock(mutex_);
    return limit_;
}

std::size_t ParsedSvgCache::size() const {
    std::lock_guard lock(mutex_);
    return order_.size();
}

std::size_t ParsedSvgCache::parses() const {
    std::lock_guard lock(mutex_);
    return parses_;
}

void ParsedSvgCache::trim() {
    while (order_.size() > limit_) {
        Item& last = order_.back();
        where_.erase(last.owner);
        g_object_unref(last.handle);  // a painter still holding a reference keeps it until done
        order_.pop_back();
    }
}

}  // namespace lullen::engine
