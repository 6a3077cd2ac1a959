// The "vec" element: one built-in vector shape, a fresh instance per element.
#pragma once

#include <memory>

#include "game/privacy/elements/OrbEf.h"

namespace lullen::game {

/// A built-in vector shape.
class OrbVector : public OrbEf {
public:
    using OrbEf::OrbEf;
    ScriptObjectKind kind() const override { return ScriptObjectKind::Vector; }
    /// Reading width or height needs a shape: none without one.
    std::optional<ConsentValue> get(std::string_view p) override;
    bool set(std::string_view p, const ConsentValue& v) override;
    /// Removes the shape, then stops listening.
    void dispose() override;

    /// Replaces the shown shape by a new instance of the named one (nothing for other names), then sizes it.
    void setDefPic(std::string_view name);
    /// Keeps and applies the shown width or height.
    void setPicWidth(double w);
    void setPicHeight(double h);
    /// The shown shape, or null.
    engine::MovieClip* shape() const { return shape_.get(); }

private:
    void applySize();
    std::shared_ptr<engine::MovieClip> shape_;
    double keptW_ = 0, keptH_ = 0;
};

}  // namespace lullen::game
