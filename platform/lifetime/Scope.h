#pragma once
// Owner scopes: every timer, tween, listener and request that a component creates is registered with
// the component's scope, so that one teardown cancels all of it and nothing ever acts on a component
// that no longer exists. They live at the bottom layer so that the network client and the engine share
// one lifetime mechanism.
#include <functional>
#include <memory>
#include <vector>

namespace lullen::platform {

/// Something that can be cancelled once (a timer, a tween, a listener registration, a request).
class Cancellable {
public:
    virtual ~Cancellable() = default;
    /// Stops it for good; calling it again does nothing.
    virtual void cancel() = 0;
    /// True once cancelled or finished.
    virtual bool done() const = 0;
};

/// A handle to something cancellable; empty handles are fine to cancel.
class Handle {
public:
    Handle() = default;
    explicit Handle(std::weak_ptr<Cancellable> c) : c_(std::move(c)) {}
    /// Cancels what the handle points at, if it still exists.
    void cancel() const {
        if (auto c = c_.lock()) c->cancel();
    }
    /// True while the thing is alive and neither cancelled nor finished.
    bool active() const {
        auto c = c_.lock();
        return c && !c->done();
    }

private:
    std::weak_ptr<Cancellable> c_;
};

/// Owns registrations; cancelling the scope (or destroying it) cancels everything it owns.
class Scope {
public:
    Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { cancelAll(); }

    /// Takes shared ownership of a registration so it lives at least as long as the scope.
    Handle own(std::shared_ptr<Cancellable> c);
    /// Cancels everything owned so far; the scope can be used again afterwards.
    void cancelAll();
    /// Number of registrations still active (finished ones are dropped lazily).
    std::size_t activeCount() const;

private:
    std::vector<std::shared_ptr<Cancellable>> owned_;
};

/// A registered callback; cancelling it releases the callback (and what it captured) at once.
/// Timers, frame hooks and pollers are built on it.
struct CallbackRegistration : Cancellable {
    std::function<void()> fn;
    bool dead = false;
    void cancel() override {
        dead = true;
        fn = nullptr;
    }
    bool done() const override { return dead; }
};

/// A cancellable that runs a function when cancelled (for ad-hoc registrations).
class CancelAction final : public Cancellable {
public:
    explicit CancelAction(std::function<void()> onCancel) : onCancel_(std::move(onCancel)) {}
    void cancel() override {
        if (done_) return;
        done_ = true;
        auto f = std::move(onCancel_);
        if (f) f();
    }
    bool done() const override { return done_; }

private:
    std::function<void()> onCancel_;
    bool done_ = false;
};

}  // namespace lullen::platform
