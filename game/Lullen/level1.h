#pragma once
// Level 1: the first scene. An arrow opens it; three accepted press-and-hold strokes each start a
// five-second countdown ("bg2"); the mother eats an apple ("bg1"); a drink is prepared by heating
// water poured by tilting and filling a cup ("bg3"); the mother drinks ("bg1") and the scene hands over.
#include <array>
#include <memory>

#include "game/Lullen/Item.h"
#include "game/Lullen/Scene.h"
#include "game/Lullen/Strokes.h"
#include "game/Lullen/TiltPour.h"
#include "game/Lullen/Zoom.h"

namespace lullen::game {

/// The class "level1". Frame "bg1"'s parts are created anew on each visit.
class level1 : public Scene {
public:
    level1();
    /// The mother's eating animation ends.
    void nextstartfun();
    /// The mother's drinking animation ends.
    void tweenfun() override;
    /// The pot or the cup has taken its item.
    void tweenfun2() override;
    /// Offers the heating switch (1000 ms into "bg3", and when the pot's heating ends).
    void nextstartfun1();

    int nxtVar() const { return nxtVar_; }
    int nxtVar1() const { return nxtVar1_; }
    int mycount() const { return mycount_; }
    int tcount() const { return tcount_; }
    bool myvar1() const { return myvar1_; }
    std::optional<double> stateValue(const std::string& name) const override;

protected:
    void onConstruct() override;

private:
    void frameBg1();
    void frameBg2();
    void frameBg3();
    void offerArrow(const std::string& to);
    void armStrokes();
    /// The hold cue: hidden, waiting for a press (the hand shows it), or a press of `ticks` under way.
    void holdCue(int ticks);
    void afterStroke();
    void countdownTick();
    void appleEaten();
    void drinkGiven();
    void offerStageItem();
    void intoVessel();
    std::shared_ptr<engine::MovieClip> vesselFor() const;
    Item& pictureItem(int n) { return *pictureItems_[n - 1]; }
    Item& stageItem(int n) { return *stageItems_[n - 1]; }

    int nxtVar_ = 1, nxtVar1_ = 1, str_ = 0;
    bool myvar1_ = false;
    int mycount_ = 0;
    int tcount_ = 0;
    engine::Handle sid_;
    std::array<std::unique_ptr<Item>, 2> pictureItems_;  // on "bg1": the plate (its apple) and the drink
    std::array<std::unique_ptr<Item>, 2> stageItems_;    // on "bg3": the jug and the honey
    Strokes strokes_;
    TiltPour tilt_{*this};
    Zoom zoom_{*this, 1.5};
};

}  // namespace lullen::game
