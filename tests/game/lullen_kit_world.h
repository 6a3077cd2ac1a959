#pragma once
// A small world for the scene pieces: a runtime on the manual clock, a document that records the host
// operations, a scene inside it, and clips drawn as boxes placed by name. Pointer input goes through
// the stage, as a finger's would.
#include <map>
#include <memory>
#include <string>

#include "engine/display/PathLookup.h"
#include "engine/library/SymbolDef.h"
#include "engine/runtime/Runtime.h"
#include "game/Lullen/Scene.h"
#include "game/host/LevelHost.h"

namespace lullen::game::test {

/// A document that counts sounds and calls, with real hint panels holding a demonstration `pl`.
class KitHost : public engine::MovieClip, public LevelHost {
public:
    std::map<std::string, int> sounds;
    std::map<std::string, int> calls;
    std::string common;  ///< the loop on the common channel, "" when none
    bool wt = false;
    int lev_ = 1;
    std::shared_ptr<engine::MovieClip> hint = std::make_shared<engine::MovieClip>();
    std::shared_ptr<engine::MovieClip> hint1 = std::make_shared<engine::MovieClip>();

    int lev() const override { return lev_; }
    void setLev(int n) override { lev_ = n; }
    void removefun() override { ++calls["removefun"]; }
    void screenFun() override { ++calls["screenFun"]; }
    void blastFun() override { ++calls["blastFun"]; }
    void stopblastFun() override {}
    void overFun(engine::Event&) override { ++calls["overFun"]; }
    void outFun(engine::Event&) override { ++calls["outFun"]; }
    engine::MovieClip* bgClip() override { return nullptr; }
    engine::MovieClip* dis_screen() override { return hint.get(); }
    engine::MovieClip* dis_screen1() override { return hint1.get(); }
    engine::MovieClip* cont_mc() override { return nullptr; }
    void setDocumentButtonMode(bool) override {}
    void playSound(const std::string& id) override { ++sounds[id]; }
    void stopSound() override {}
    void playSound1(const std::string& id) override { ++sounds[id]; }
    void stopSound1() override {}
    void playSound3(const std::string& id) override { ++sounds[id]; }
    void stopSound3() override {}
    void playSound4(const std::string& id) override { ++sounds[id]; }
    void stopSound4() override {}
    void playSound5(const std::string& id) override { ++sounds[id]; }
    void stopSound5() override {}
    void commonSnd(const std::string& id) override {
        ++sounds[id];
        common = id;
    }
    void stopCommon() override {
        common.clear();
        wt = false;
    }
    bool wtVar() const override { return wt; }
    void setWtVar(bool v) override { wt = v; }
    void locText(const std::shared_ptr<engine::TextField>&, const std::string&, int, bool,
                 const std::string&) override {}
};

/// The world: host → scene; `clip` places boxes of any number of frames.
class KitWorld {
public:
    KitWorld() : rt(std::make_unique<engine::ManualClock>()) {
        host = std::make_shared<KitHost>();
        host->setRuntime(&rt);
        rt.stage().addChild(host);
        scene = std::make_shared<Scene>();
        host->addChild(scene);
        auto pl = std::make_shared<engine::MovieClip>();
        pl->setName("pl");
        for (auto& h : {host->hint, host->hint1}) {
            h->setVisible(false);
            host->addChild(h);
        }
        host->hint1->addChild(pl);
    }

    /// A clip of `frames` frames drawn as a `size` box centred on its registration point, placed at
    /// (x, y) in `parent` (the scene when null). Children named in `hits` are boxes of their own.
    std::shared_ptr<engine::MovieClip> clip(const std::string& name, double x, double y, int frames = 3,
                                            double size = 90, engine::DisplayObjectContainer* parent = nullptr) {
        std::string cls = "Box" + std::to_string(frames) + "x" + std::to_string(int(size));
        if (!rt.library().find(cls)) {
            engine::SymbolDef d;
            d.className = cls;
            d.totalFrames = frames;
            d.stopsOnEveryFrame = true;
            engine::ChildDef c;
            c.name = "box";
            c.kind = engine::ChildKind::Rect;
            c.rect = {-size / 2, -size / 2, size, size};
            c.to = frames;
            c.keys.push_back({});
            d.children.push_back(c);
            rt.library().add(d);
        }
        auto m = rt.library().createAs<engine::MovieClip>(cls);
        m->setName(name);
        m->setPosition(x, y);
        (parent ? parent : scene.get())->addChild(m);
        return m;
    }

    template <class T = engine::DisplayObject>
    std::shared_ptr<T> at(const std::string& path) {
        return engine::findByPath<T>(*scene, path);
    }
    void wait(double ms) { rt.advance(ms); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) rt.advance(rt.frameInterval());
    }
    void press(double x, double y) { rt.stage().pointerDown(x, y); }
    void move(double x, double y) { rt.stage().pointerMove(x, y); }
    void release(double x, double y) { rt.stage().pointerUp(x, y); }
    /// Press on a part where it is drawn.
    void pressOn(const std::string& path) {
        auto p = at(path);
        auto b = p->getBounds(nullptr);
        press(b.x + b.width / 2, b.y + b.height / 2);
    }

    engine::Runtime rt;
    std::shared_ptr<KitHost> host;
    std::shared_ptr<Scene> scene;
};

}  // namespace lullen::game::test
