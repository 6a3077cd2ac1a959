/*
 * Loads a fixed list of bitmaps once and shares their drawings, while vector shapes are created
 * anew for each request. The set lives in the run's registry and is bound to one library.
 */
#include "game/privacy/elements/OrbPicBase.h"

#include <cstdio>

#include "engine/library/SymbolLibrary.h"
#include "game/run/RunRegistry.h"
#include "platform/log/Log.h"

namespace lullen::game {

OrbPicBase& OrbPicBase::INS(engine::SymbolLibrary& library) {
    auto& run = RunRegistry::current();
    auto* set = run.find<OrbPicBase>();
    // A set over another library is not reused, since its drawings came from there.
    if (set && &set->library_ == &library) return *set;
    return run.adopt(std::shared_ptr<OrbPicBase>(new OrbPicBase(library)));
}

OrbPicBase::OrbPicBase(engine::SymbolLibrary& library) : library_(library) {
    // A bitmap symbol is a one-frame clip whose first art child is the picture; its drawing is shared.
    for (const char* name : kBitmaps) {
        const engine::SymbolDef* def = library_.find(name);
        if (!def) continue;
        for (const auto& c : def->children) {
            if (c.kind != engine::ChildKind::Art) continue;
            try {
                bitmaps_.emplace(name, library_.art(c.art));
            } catch (const std::exception& e) {
                // A failed load leaves that name out, so getPic returns null for it, and the
                // remaining names still load.
                platform::logPrintf("[OrbPicBase] %s: %s\n", name, e.what());
            }
            break;
        }
    }
}

std::shared_ptr<const engine::Drawing> OrbPicBase::getPic(std::string_view name) const {
    auto it = bitmaps_.find(name);
    return it == bitmaps_.end() ? nullptr : it->second;
}

std::shared_ptr<engine::MovieClip> OrbPicBase::getVec(std::string_view name) const {
    // Names outside the list give null even when the library has such a clip.
    for (const char* v : kVectors)
        if (name == v && library_.find(v)) return library_.create(v);
    return nullptr;
}

}  // namespace lullen::game
