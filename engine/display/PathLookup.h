#pragma once
// Finding a descendant by a dotted path of instance names ("baseImage.mom.hit").
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"

namespace lullen::engine {

/// The descendant of `from` that the path names, or null when a part is missing.
std::shared_ptr<DisplayObject> findByPath(const DisplayObjectContainer& from, const std::string& path);

/// Typed form: null when missing or of another kind.
template <class T>
std::shared_ptr<T> findByPath(const DisplayObjectContainer& from, const std::string& path) {
    return std::dynamic_pointer_cast<T>(findByPath(from, path));
}

}  // namespace lullen::engine
