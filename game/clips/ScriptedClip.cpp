/*
 * Gives frame scripts their helpers; sounds and level lookups find the host on each call and do
 * nothing without one.
 */
#include "game/clips/ScriptedClip.h"

#include "engine/runtime/Runtime.h"

namespace lullen::game {

Scene* ScriptedClip::level() {
    auto* h = host();
    return h ? dynamic_cast<Scene*>(h->bgClip()) : nullptr;
}

void ScriptedClip::sound(const std::string& id) {
    if (auto* h = host()) h->playSound(id);
}

void ScriptedClip::onFrames(std::initializer_list<int> frames, const std::function<void()>& script) {
    for (int f : frames) addFrameScript(f, script);
}

// Stopping first leaves `then` the last word: if it sets the clip playing again, that holds.
void ScriptedClip::stopThen(int frame, std::function<void()> then) {
    addFrameScript(frame, [this, then] {
        stop();
        if (then) then();
    });
}

void ScriptedClip::after(double ms, std::function<void()> fn) {
    // Without a runtime `fn` is dropped, not kept for later.
    if (auto* rt = runtime()) rt->timers().after(ms, std::move(fn), scope());
}

}  // namespace lullen::game
