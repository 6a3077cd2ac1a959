/*
 * Renders the stage once into an off-screen target and saves that as PNG. Exceptions derived from
 * std::exception become a false result with their text in `error`, so callers need only check the
 * return value.
 */
#include "game/run/Picture.h"

#include <stdexcept>

#include "engine/render/HeadlessTarget.h"
#include "engine/runtime/Runtime.h"

namespace lullen::game {

bool saveStagePicture(engine::Runtime& rt, const std::string& path, std::string& error) {
    try {
        engine::HeadlessTarget target(rt.stage(), int(rt.stage().stageWidth()), int(rt.stage().stageHeight()),
                                      engine::Renderer::Output::Once);
        if (!target.savePng(path)) {
            error = "cannot write " + path;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace lullen::game
