/*
 * Answers each request for a picture with failure and a reason, writing nothing.
 */
#include "game/app/Picture.h"

namespace lullen::game {

bool saveStagePicture(engine::Runtime&, const std::string&, std::string& error) {
    error = "this build has no renderer yet";
    return false;
}

}  // namespace lullen::game
