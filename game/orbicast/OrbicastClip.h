#pragma once
// The placeable banner area "Orbicast": a screen places the clip, scaled in the editor to the banner's size,
// and the clip builds the promotion banner inside itself while it is on screen.
#include <map>
#include <string>

#include "engine/display/MovieClip.h"

namespace lullen::game {

/// Design sizes of the two banner shapes.
struct OrbicastLayout {
    double b_w, b_h, c_x, c_y, c_w, c_h, t_s;
};

/// The banner clip that a screen places.
class Orbicast : public engine::MovieClip {
public:
    static constexpr OrbicastLayout VERTICAL{300, 780, 18, 28, 264, 742, 242};
    static constexpr OrbicastLayout HORIZONTAL{780, 300, 20, 20, 742, 264, 242};

    /// Builds the banner again for the clip's present size.
    void show();
    /// Removes the banner (errors ignored).
    static void hide();
    /// The banner clip registered under that clip's name, or null.
    static Orbicast* getInstance(const engine::DisplayObject& clip);
    /// Shows or hides the clip, writing "[orbicast] set visible true|false".
    void setBannerVisible(bool on);

protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

private:
    bool placed_ = false;
    double areaW_ = 0, areaH_ = 0;
};

}  // namespace lullen::game
