/*
 * Assembles one run: the runtime on the given clock, the HTTP client polled by it, the symbol
 * library, and finally one scene as the document. With no scene named in the options, "DemoScene"
 * is used.
 */
#include "game/app/GameApp.h"

#include <stdexcept>

#include "engine/display/MovieClip.h"
#include "game/app/GameClasses.h"
#include "game/app/Paths.h"

namespace lullen::game {

GameApp::GameApp(const Options& opt, std::unique_ptr<engine::Clock> clock) : opt_(opt) {
    std::string assets = opt_.assetsDir.empty() ? defaultAssetsDir() : opt_.assetsDir;
    runtime_ = std::make_unique<engine::Runtime>(std::move(clock), assets + "/art", opt_.frameRate);
    auto* rt = runtime_.get();
    // The client takes its time from the runtime's clock, so it follows a manual clock as well.
    http_ = std::make_unique<platform::HttpClient>([rt] { return rt->clock().nowMs(); });
    runtime_->addPoller([this] { http_->poll(); }, scope_);
    auto& lib = runtime_->library();
    registerGameClasses(lib);
    lib.loadFolder(assets + "/library");
    lib.validate();
    runtime_->accelerometer().setSupported(false);
    std::string scene = opt_.scene.empty() ? "DemoScene" : opt_.scene;
    auto doc = lib.create(scene);
    if (!doc) throw std::runtime_error("there is no clip \"" + scene + "\" in the library");
    doc->setName("root");
    document_ = doc;
    runtime_->stage().addChild(document_);
}

GameApp::~GameApp() {
    // The runtime still exists here, since members are destroyed only after this body has run.
    if (document_) document_->disposeTree();
    scope_.cancelAll();
}

}  // namespace lullen::game
