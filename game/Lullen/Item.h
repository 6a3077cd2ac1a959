#pragma once
// An item a scene offers, the player picks up and drops on a target, and that comes home again: the
// whole life-cycle in one place, with the names and numbers of each scene as data.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scope.h"
#include "engine/display/Geometry.h"
#include "game/Lullen/StackPlace.h"

namespace lullen::engine {
class DisplayObject;
class MovieClip;
class Sprite;
}  // namespace lullen::engine

namespace lullen::game {

class Scene;

/// One item of a scene: offered, picked up, dropped on a target or missed, brought back, done.
class Item {
public:
    /// What a release away from every target does.
    enum class Miss {
        FlyHome,        ///< the item flies home in 1 s and is offered again
        StayOnPointer,  ///< nothing: the item stays on the pointer and a later release is judged again
    };
    struct Setup {
        std::string path;              ///< the item, from the scene ("item2", "baseImage.item1")
        std::string hand = "hand_mc";  ///< the guide hand, from the scene
        double handAbove = 40;         ///< the offer puts the hand this far above the item
        bool glow = false;             ///< the host's hover glow while offered
        std::string pickUpSound = "click";
        bool soundOnEveryPress = false;  ///< also when something else is dragged
        std::string shadow;              ///< the item's shadow child, hidden while the item is away
        std::string dragInstead;         ///< another object (from the scene) dragged in the item's place
        /// Where the hand points while the item is dragged, in the hand's parent's space; unset: it stays.
        std::function<engine::Point()> aim;
        Miss miss = Miss::FlyHome;
        bool dropped = true;               ///< false: no release handling (a rubbed item stays on the pointer)
        bool keepStacking = false;         ///< back home, the item returns to its place in the drawing order
        std::function<void()> pressed;     ///< every press on the offered item, before the drag check
        std::function<void()> pickedUp;    ///< once the drag has started
        std::function<void()> missedHome;  ///< after a miss's flight; unset: the item is offered again
    };

    Item(Scene& scene, Setup setup);
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    /// A drop target: a release while the dragged object overlaps `hitArea` (and `when` holds) hides
    /// the guide hand, ends the drag and runs `step`. Targets are judged in the order they were added;
    /// the hit area's place counts, whether or not it is shown.
    Item& onDrop(std::string hitArea, std::function<void()> step, std::function<bool()> when = nullptr);

    /// Shows the guide hand above the item; the item takes presses with the hand pointer.
    void offer();
    /// Takes the offer away (press, glow and hand pointer).
    void withdraw();
    /// Attaches the item (or the object dragged in its place) to the pointer now, as a press does when
    /// nothing is dragged: shadow hidden, offer withdrawn, dragged centred and raised, release judged.
    void pickUp();
    /// Judges a release of the dragged object now (for scenes that see the release elsewhere).
    void release();
    /// Returns the item from its target: shown on its used look (`usedFrame`), upright, on top, at
    /// `from` in its parent's space, without the hand pointer; a 1 s flight home, then `arrived`.
    void bringBack(engine::Point from, std::function<void()> arrived, int usedFrame = 2);
    /// Ends the drag and flies the item home from where it is; then `arrived`.
    void flyHome(std::function<void()> arrived);

    std::shared_ptr<engine::MovieClip> clip() const;
    /// The object dragged for this item (the item or the one dragged in its place).
    std::shared_ptr<engine::Sprite> draggedObject() const;
    const std::string& path() const { return setup_.path; }
    /// The number after "item" in the instance name.
    int number() const;
    engine::Point home() const { return home_; }
    void setAim(std::function<engine::Point()> aim) { setup_.aim = std::move(aim); }
    /// The item's data, for scenes that change it between steps (the miss rule, the sound, ...).
    Setup& setup() { return setup_; }
    void showShadow(bool on);

    /// An aim at a fixed place.
    static std::function<engine::Point()> at(engine::Point p) {
        return [p] { return p; };
    }

private:
    struct Target {
        std::string hit;
        std::function<void()> step;
        std::function<bool()> when;
    };
    void press();
    void arrivedHome();
    std::shared_ptr<engine::DisplayObject> hand() const;

    Scene& scene_;
    Setup setup_;
    std::vector<Target> targets_;
    engine::Point home_;
    StackPlace stacking_;
    engine::Handle releaseListener_;
};

}  // namespace lullen::game
