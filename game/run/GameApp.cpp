#include "game/run/GameApp.h"

#include "engine/text/TextField.h"

#include <stdexcept>

#include "engine/display/MovieClip.h"
#include "game/localization/Localization.h"
#include "game/localization/SqliteLanguageStore.h"
#include "game/orbicast/extension/OrbicastExtension.h"
#include "game/parentgate/RunLinks.h"
#include "game/run/GameClasses.h"
#include "game/run/Paths.h"
#include "platform/extension/PromoExtensionStandIn.h"
#include "platform/storage/BrowserStorage.h"

namespace lullen::game {

GameApp::GameApp(const Options& opt, std::unique_ptr<engine::Clock> clock) : opt_(opt) {
    engine::TextField::prepareFonts();  // fontconfig starts while the library loads
    std::string assets = opt_.assetsDir.empty() ? defaultAssetsDir() : opt_.assetsDir;
    runtime_ = std::make_unique<engine::Runtime>(std::move(clock), assets + "/art", opt_.frameRate);
    auto* rt = runtime_.get();
    http_ = std::make_unique<platform::HttpClient>([rt] { return rt->clock().nowMs(); });
    // A transfer in flight is moved on every tick until it is delivered; with none the client has nothing to do.
    runtime_->addPoller([this] { http_->poll(); }, scope_, [this] { return http_->inFlight() > 0; });
    platform::FolderOverrides dirs;
    if (!opt_.dataDir.empty()) dirs.storage = opt_.dataDir;
    if (!opt_.documentsDir.empty()) dirs.documents = opt_.documentsDir;
    if (!opt_.homeDir.empty()) dirs.home = opt_.homeDir;
    auto folders = platform::Folders::fromEnvironment(dirs);
    std::error_code ec;
    std::filesystem::create_directories(folders.storage(), ec);
    logFile_ = std::make_unique<platform::LogFile>(folders.storage());
    store_ = platform::KeyValueDatabase::openInFolder(folders.storage());
    // In a browser the folder lives in the page's memory and is copied to IndexedDB after commits.
    store_->setCommitListener(platform::saveBrowserStorageSoon);
    // The boot's writes (a first start stores its defaults) go to disk together, in one flush.
    platform::KeyValueDatabase::Batch boot(*store_);
    platform::DeviceOptions dev;
    if (!opt_.lang.empty()) dev.languageCode = opt_.lang;
    context_.reset(new GameContext{registry_, *runtime_, opt_, folders, *store_, *http_,
                                   platform::detectDeviceFacts(dev), assets,
                                   opt_.soundsDir.empty() ? defaultSoundsDir() : opt_.soundsDir});
    // Every address the game opens goes through this one opener; only a run with a window hands them to the
    // system's browser, headless runs and scenarios record them.
    makeRunLinks(*context_, !opt_.headless && opt_.scenario.empty());
    auto* db = store_.get();
    extensions_.provide(platform::PromoExtensionStandIn::kId,
                        [db] { return std::make_shared<platform::PromoExtensionStandIn>(*db); });
    extensions_.setUnavailable(opt_.noExtension);
    extension::Orbicast::usePlatform(&extensions_);
    network_.subscribe([rt] { rt->lifecycle().dispatch(engine::events::NetworkChange); });
    runtime_->addPoller(
        [this] {
            network_.poll();
            extensions_.poll();
        },
        scope_, [this] { return network_.changePending() || extensions_.hasQueued(); });
    LocalizationEnvironment shared;
    shared.store = std::make_shared<SqliteLanguageStore>(*store_);
    shared.deviceLanguage = context_->device.languageCode;
    shared.assetsRoot = assets;
    Localization::setSharedEnvironment(shared);
    auto& lib = runtime_->library();
    registerGameClasses(lib, *context_);
    lib.loadFolder(assets + "/library");
    lib.validate();
    runtime_->accelerometer().setSupported(false);
    std::string scene = opt_.scene.empty() ? "Mainclass" : opt_.scene;
    auto doc = lib.create(scene);
    if (!doc) throw std::runtime_error("there is no clip \"" + scene + "\" in the library");
    doc->setName("root");
    document_ = doc;
    runtime_->stage().addChild(document_);
}

GameApp::~GameApp() {
    // The clips go first, while the runtime, store and context still exist.
    if (document_) document_->disposeTree();
    // The pollers hold this object's address, so they are cancelled before its members go.
    scope_.cancelAll();
    // As the first member, registry_ would otherwise be destroyed last, after those services.
    registry_.clear();  // the run's class-wide objects go before the services they use
}

}  // namespace lullen::game
