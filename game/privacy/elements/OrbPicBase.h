// The built-in pictures of the popups: shared bitmaps and fresh vector shapes from the symbol library.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Drawing.h"
#include "engine/display/MovieClip.h"

namespace lullen::engine {
class SymbolLibrary;
}

namespace lullen::game {

/// The picture set; one per run, made on first use.
class OrbPicBase {
public:
    /// Names of the built-in bitmaps (library symbols of the same names).
    static constexpr const char* kBitmaps[] = {"BmpBgDark", "BmpBgHoney", "BmpBtnHoney", "BmpFlagUp", "BmpFlagDown"};
    /// Names of the built-in vector shapes (library clips of the same names).
    static constexpr const char* kVectors[] = {"VecBgHoney", "VecBgBlue"};

    /// The run's picture set over `library`, made (with all its bitmaps) on the first call.
    static OrbPicBase& INS(engine::SymbolLibrary& library);

    /// The shared bitmap of that name, or null when the set doesn't hold it.
    std::shared_ptr<const engine::Drawing> getPic(std::string_view name) const;
    /// A new instance of the named vector shape, or null for any other name.
    std::shared_ptr<engine::MovieClip> getVec(std::string_view name) const;

private:
    explicit OrbPicBase(engine::SymbolLibrary& library);
    engine::SymbolLibrary& library_;
    std::map<std::string, std::shared_ptr<const engine::Drawing>, std::less<>> bitmaps_;
};

}  // namespace lullen::game
