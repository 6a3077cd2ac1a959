#include "engine/display/PathLookup.h"

#include <map>
#include <mutex>
#include <set>

#include "platform/log/Log.h"

namespace lullen::engine {

namespace {

// The paths already named per owner. An entry whose owner is gone is dropped, so a new object at a reused
// address starts afresh and the table stays as small as the set of living owners.
class NamedPaths {
public:
    bool firstTime(const DisplayObjectContainer& owner, const std::string& path) {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end();)
            it = it->second.owner.expired() && it->first != &owner ? entries_.erase(it) : std::next(it);
        auto& e = entries_[&owner];
        auto self = owner.weak_from_this();
        if (e.owner.owner_before(self) || self.owner_before(e.owner)) e = Entry{self, {}};
        return e.paths.insert(path).second;
    }

private:
    struct Entry {
        std::weak_ptr<const DisplayObject> owner;
        std::set<std::string> paths;
    };
    std::mutex mutex_;
    std::map<const DisplayObjectContainer*, Entry> entries_;
};

NamedPaths& namedPaths() {
    static NamedPaths* n = new NamedPaths;  // lookups may still run while other statics go
    return *n;
}

}  // namespace

std::shared_ptr<DisplayObject> findByPath(const DisplayObjectContainer& from, const std::string& path) {
    std::shared_ptr<DisplayObject> cur;
    const DisplayObjectContainer* c = &from;
    std::size_t start = 0;
    for (;;) {
        auto dot = path.find('.', start);
        if (!c) return nullptr;
        cur = c->getChildByName(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (!cur) return nullptr;
        if (dot == std::string::npos) return cur;
        c = cur->asContainer();
        start = dot + 1;
    }
}

void reportMissingPart(const DisplayObjectContainer& from, const std::string& path, const char* kind) {
    if (!namedPaths().firstTime(from, path)) return;
    // Walk again to name the first part that is not there.
    const DisplayObjectContainer* c = &from;
    std::string walked;
    std::size_t start = 0;
    for (;;) {
        auto dot = path.find('.', start);
        std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        auto child = c ? c->getChildByName(name) : nullptr;
        if (!child) {
            platform::LogStream() << "[engine] " << from.path() << ": no instance \"" << path << "\" ("
                                  << (walked.empty() ? "nothing named \"" + name + "\" here"
                                                     : "nothing named \"" + name + "\" in " + walked)
                                  << ")";
            return;
        }
        walked += (walked.empty() ? "" : ".") + name;
        if (dot == std::string::npos) {
            platform::LogStream() << "[engine] " << from.path() << ": \"" << path << "\" is not " << kind;
            return;
        }
        c = child->asContainer();
        start = dot + 1;
    }
}

}  // namespace lullen::engine
