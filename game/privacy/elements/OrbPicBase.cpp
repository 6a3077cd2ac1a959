#include "game/privacy/elements/OrbPicBase.h"

#include <cstdio>

#include "engine/library/SymbolLibrary.h"
#include "platform/log/Log.h"

namespace lullen::game {

namespace {
std::unique_ptr<OrbPicBase>& instanceSlot() {
    static std::unique_ptr<OrbPicBase> slot;  // the run's picture set; BootUp::resetForNewRun clears it
    return slot;
}
engine::SymbolLibrary* gLibrary = nullptr;
}  // namespace

OrbPicBase& OrbPicBase::INS(engine::SymbolLibrary& library) {
    auto& slot = instanceSlot();
    if (!slot || gLibrary != &library) {
        slot.reset(new OrbPicBase(library));
        gLibrary = &library;
    }
    return *slot;
}

void OrbPicBase::reset() {
    instanceSlot().reset();
    gLibrary = nullptr;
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
    for (const char* v : kVectors)
        if (name == v && library_.find(v)) return library_.create(v);
    return nullptr;
}

}  // namespace lullen::game
