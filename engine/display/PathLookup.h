#pragma once
// Finding a descendant by a dotted path of instance names ("baseImage.mom.hit"), in two forms: a part
// that must be there (a missing one is named in the log, once per owner and path) and a part that may
// be absent (nothing is said).
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"

namespace lullen::engine {

/// The descendant of `from` that the path names, or null when a part is missing. For parts that may be
/// absent: nothing is logged.
std::shared_ptr<DisplayObject> findByPath(const DisplayObjectContainer& from, const std::string& path);

/// Typed form: null when missing or of another kind.
template <class T>
std::shared_ptr<T> findByPath(const DisplayObjectContainer& from, const std::string& path) {
    return std::dynamic_pointer_cast<T>(findByPath(from, path));
}

/// Names in the log, the first time for this owner and path, the part of `path` under `from` that is
/// missing, or that the object there is not of the kind `kind` asked for.
void reportMissingPart(const DisplayObjectContainer& from, const std::string& path, const char* kind);

/// The descendant the path names, which belongs there: when it is missing or of another kind, null, and
/// the log says so once ("[engine] root.level2: no instance \"hand_mc\" (...)"); the caller goes on without it.
template <class T = DisplayObject>
std::shared_ptr<T> requireByPath(const DisplayObjectContainer& from, const std::string& path,
                                 const char* kind = "the expected kind") {
    auto found = std::dynamic_pointer_cast<T>(findByPath(from, path));
    if (!found) reportMissingPart(from, path, kind);
    return found;
}

}  // namespace lullen::engine
