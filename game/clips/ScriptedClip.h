#pragma once
// The base of the animated clips with frame scripts: reaching the host, the current level and the
// parent scene, and playing the host's sounds by name.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/display/MovieClip.h"
#include "game/Lullen/Scene.h"
#include "game/host/LevelHost.h"

namespace lullen::game {

/// A timeline clip whose frames carry scripts.
class ScriptedClip : public engine::MovieClip {
protected:
    /// The document, or null while the clip is off a host's tree.
    LevelHost* host() { return hostOf(*this); }
    /// The current level (the host's bgClip), or null.
    Scene* level();
    /// The current level when it is of class `L` (a clip of one level reaching that level's own
    /// operations), or null.
    template <class L>
    L* levelAs() {
        return dynamic_cast<L*>(level());
    }
    /// The level this clip is placed in directly, or null.
    Scene* parentScene() { return dynamic_cast<Scene*>(parent()); }
    /// A script that calls an operation of the current level, if one of class `L` is shown.
    template <class L>
    std::function<void()> levelCall(void (L::*fn)()) {
        return [this, fn] {
            if (auto* l = levelAs<L>()) (l->*fn)();
        };
    }
    /// A script that calls an operation of the scene the clip sits in directly, if it is of class `L`.
    template <class L>
    std::function<void()> parentCall(void (L::*fn)()) {
        return [this, fn] {
            if (auto* s = dynamic_cast<L*>(parent())) (s->*fn)();
        };
    }
    /// Plays a sound on the host's channel 0.
    void sound(const std::string& id);
    /// The same script on several frames.
    void onFrames(std::initializer_list<int> frames, const std::function<void()>& script);
    /// Stops on the frame and then runs `then`.
    void stopThen(int frame, std::function<void()> then);
    /// Runs `fn` once after `ms` (the clip's own timers, which run even if the clip is stopped).
    void after(double ms, std::function<void()> fn);
};

}  // namespace lullen::game
