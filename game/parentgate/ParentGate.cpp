#include "game/parentgate/ParentGate.h"

#include "engine/core/Event.h"
#include "engine/display/Stage.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"
#include "game/run/GameContext.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
// Ahead of every other key handler (the promotion client's is 100): back over the check closes the check only.
constexpr int kKeyPriority = 1000;
}  // namespace

/// One request, registered with the asker's scope: cancelling that scope closes the check. Settled once the
/// check closes for any other reason, so the scope's later teardown does nothing.
class ParentGate::Request final : public platform::Cancellable {
public:
    Request(ParentGate& gate, std::function<void()> passed) : gate_(&gate), passed_(std::move(passed)) {}
    void cancel() override {
        if (!gate_) return;
        auto* gate = gate_;
        settle();
        gate->close();
    }
    bool done() const override { return gate_ == nullptr; }
    /// Forgets the gate and the action without closing anything.
    void settle() {
        gate_ = nullptr;
        passed_ = nullptr;
    }
    std::function<void()> take() {
        auto f = std::move(passed_);
        settle();
        return f;
    }

private:
    ParentGate* gate_;
    std::function<void()> passed_;
};

ParentGate::ParentGate(GameContext& ctx) : rt_(ctx.runtime), run_(ctx.registry), holder_(std::make_shared<Sprite>()) {
    holder_->setName("parentgate");
    rt_.stage().addEventListener(
        events::KeyDown,
        [this](Event& e) {
            if (!isOpen()) return;
            auto& k = static_cast<KeyboardEvent&>(e);
            if (k.key != DeviceKey::Back && k.key != DeviceKey::Menu) return;
            e.stopImmediatePropagation();  // the back key's default stays the leave dialog's
            close();
        },
        scope_, ListenOptions{false, kKeyPriority});
}

ParentGate::~ParentGate() {
    scope_.cancelAll();
    close();
}

void ParentGate::ask(Scope* owner, std::function<void()> passed) {
    close();
    // Made on first use: the gate exists before the run's library is loaded.
    if (!holder_->getChildByName("shade"))
        if (auto shade = rt_.library().create("McParentGateShade")) {
            shade->setName("shade");
            holder_->addChildAt(shade, 0);
        }
    request_ = std::make_shared<Request>(*this, std::move(passed));
    if (owner) owner->own(request_);
    GrownUpCheck::Hooks hooks;
    hooks.passed = [this] {
        auto go = request_ ? request_->take() : nullptr;
        close();
        if (go) go();
    };
    hooks.closePressed = [this] { close(); };
    check_ = std::make_unique<GrownUpCheck>(rt_, run_, std::move(hooks));
    auto clip = check_->clip();
    clip->setName("check");
    clip->setX(rt_.stage().stageWidth() / 2);
    clip->setY(rt_.stage().stageHeight() / 2);
    holder_->addChild(clip);
    rt_.stage().addChild(holder_);  // on top of everything, full-screen adverts and windows included
}

void ParentGate::close() {
    if (request_) request_->settle();
    request_.reset();
    if (holder_->parent()) holder_->parent()->removeChild(holder_.get());
    if (check_) {
        if (auto clip = check_->clip(); clip->parent()) clip->parent()->removeChild(clip.get());
        // The check may be closing from inside one of its own key handlers: let it go after this event.
        auto gone = std::shared_ptr<GrownUpCheck>(std::move(check_));
        rt_.timers().after(
            0, [gone] {}, scope_);
    }
}

}  // namespace lullen::game
