#pragma once
// The more-games window's drawing and scrolling: the skin with its header and arrows, eleven recycled row clips
// in a list container, drag and fling scrolling, and taps on rows.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scope.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace lullen::engine {
class Drawing;
class Runtime;
class Stage;
}  // namespace lullen::engine
namespace lullen::platform {
struct Image;
}  // namespace lullen::platform

namespace lullen::game {

struct GameInfo;

/// The window's view over the list that MoreGamesApp keeps.
class View {
public:
    static constexpr double ROW_PITCH = 128;
    static constexpr int ROW_CLIPS = 11;
    static constexpr int VISIBLE_ROWS = 8;
    static constexpr double ARROW_SPEED = 36;
    static constexpr double LIST_START = 384;  ///< the list container's place within its holder at the top
    static constexpr double HOLDER_Y = -268;
    static constexpr double LAST_TOP_LIMIT = 831;  ///< the last entry's top can't rise above this (skin units)

    /// What the view reads from the list.
    struct Source {
        std::function<int()> count;                   ///< entries in the view list
        std::function<const GameInfo*(int)> entryAt;  ///< the entry at a position, or null
        std::function<void(const GameInfo&)> tapped;  ///< a row was tapped
        std::function<void()> closePressed;           ///< the close button was released
    };

    View(engine::Runtime& rt, Source source);
    ~View();

    /// Puts the window on top of the stage, scaled to it, and listens to the stage's presses.
    void open(engine::Stage& stage);
    /// Parks the window at x = 5000 off the stage.
    void close();
    /// What belongs to the window while it is open (cancelled when it closes).
    engine::Scope& openScope() { return stageScope_; }
    bool isOpen() const { return open_; }
    /// Redraws every row clip from the list.
    void redraw();
    /// Drops the icon drawings it keeps for quick redraws (the window's pictures are released when it closes).
    void forgetIcons() { icons_.clear(); }

    /// The skin (its parts by their instance names).
    engine::MovieClip& skin() { return *skin_; }
    /// The row clip that shows a view-list position, or null when no clip shows it.
    engine::MovieClip* rowShowing(int position) const;
    /// The list container's vertical place within its holder.
    double listY() const { return list_->y(); }

private:
    struct Row {
        std::shared_ptr<engine::MovieClip> clip;
        int position = 0;
    };
    void tick();
    void moveBy(double amount);
    void applyLimits();
    void recycle();
    void drawRow(Row& row);
    std::shared_ptr<const engine::Drawing> iconDrawing(const GameInfo& entry, double width, double height);
    void placeRow(Row& row);
    Row* rowAt(double stageX, double stageY);
    void onPress(double x, double y, engine::DisplayObject* target);
    void onRelease(double x, double y, engine::Event& e);
    void endPress();

    engine::Runtime& rt_;
    Source src_;
    engine::Scope scope_;
    engine::Scope stageScope_;
    std::shared_ptr<engine::MovieClip> skin_;
    std::shared_ptr<engine::Sprite> holder_;
    std::shared_ptr<engine::Sprite> list_;
    std::deque<Row> rows_;  ///< top to bottom
    int first_ = 0;         ///< the position the top row clip shows
    bool open_ = false;
    double speed_ = 0, maxSpeed_ = 0, lastY_ = 0;
    bool dragging_ = false, released_ = false, scrolled_ = false;
    int arrow_ = 0;  ///< +1 down arrow held, -1 up arrow held
    const engine::MovieClip* pressedClip_ = nullptr;
    int pressedPosition_ = -1;
    int circleFrame_ = 1;
    // The icon drawings made last, by entry key: a row showing an entry again shows the same
    // drawing, whose raster the renderer may still hold, instead of painting the picture anew.
    struct Icon {
        std::string key;
        std::weak_ptr<const platform::Image> image;
        double width = 0, height = 0;
        std::shared_ptr<const engine::Drawing> drawing;
    };
    std::deque<Icon> icons_;  ///< oldest first
};

}  // namespace lullen::game
