#include "platform/web/AnimationFrames.h"

#include <emscripten.h>

#include <memory>

namespace lullen::platform::web {

namespace {

struct FrameLoop {
    std::function<bool()> frame;
    std::function<void()> ended;
};

void onFrame(void* arg) {
    auto* loop = static_cast<FrameLoop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<FrameLoop> done(loop);
    if (done->ended) done->ended();
}

}  // namespace

void runEachAnimationFrame(std::function<bool()> frame, std::function<void()> ended) {
    auto* loop = new FrameLoop{std::move(frame), std::move(ended)};
    // A rate of 0 is the browser's own animation frames; no simulated infinite loop, so the caller returns.
    emscripten_set_main_loop_arg(&onFrame, loop, 0, 0);
}

}  // namespace lullen::platform::web
