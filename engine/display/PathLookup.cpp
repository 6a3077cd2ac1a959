#include "engine/display/PathLookup.h"

namespace lullen::engine {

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

}  // namespace lullen::engine
