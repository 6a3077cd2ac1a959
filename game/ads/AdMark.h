#pragma once
// The small "Ad" mark in a corner of every house advert, so that a child's parent sees at a glance that
// what covers the game is an advert: the current language's word for it on a yellow tag.
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace lullen::engine {
class Stage;
}

namespace lullen::game {

/// A tag "adMark" of the given height whose width follows its text: a rounded yellow plate with the text
/// "label" in dark bold letters. It takes no presses, so it never stands in for the advert's buttons.
std::shared_ptr<engine::Sprite> makeAdMark(const std::string& text, double height);

/// The word for "advert" in the language the game shows now (the game's own table), "Ad" without one.
std::string adMarkText(const engine::Stage& stage);

}  // namespace lullen::game
