// The browser's main loop: a callback on every animation frame of the page.
#pragma once

#include <functional>

namespace lullen::platform::web {

/// Calls `frame` on each of the page's animation frames (requestAnimationFrame: the display's rate, none
/// while the page is hidden) until it returns false; `ended` then runs once. Returns at once: the page's
/// event loop drives the frames, and whatever `frame` uses must outlive them.
void runEachAnimationFrame(std::function<bool()> frame, std::function<void()> ended);

}  // namespace lullen::platform::web
