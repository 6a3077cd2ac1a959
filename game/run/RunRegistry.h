#pragma once
// The per-run registry. Class-wide state of the game (the consent gate, the privacy manager, the popup
// controller, the advertising identifier, the string managers, the promotion client, debug settings…)
// lives here and not in function-level statics: one entry per type, made with `emplace<T>(args…)` or on
// first use with `get<T>()`, looked up with `find<T>()` (null when absent) and removed with `erase<T>()`.
// GameApp owns one registry per run and makes it current for its lifetime; class-wide accessors (INS(),
// instance(), …) answer through `RunRegistry::current()`. When the registry goes, its entries are destroyed
// in reverse order of creation, so a second run in the same process starts from nothing with no reset
// code. New class-wide state registers here too: put it in a small struct and reach it through the
// context's `registry` (`ctx.registry.get<MyState>()`); only a class-level accessor, which has no context,
// calls `RunRegistry::current()`. Outside any run (unit tests building pieces by hand) a
// process-wide registry answers; a test that wants a fresh one makes its own and a `RunRegistry::Current`.
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace lullen::game {

/// Owns one run's class-wide objects, one per type, and destroys them in reverse order of creation.
class RunRegistry {
public:
    RunRegistry() = default;
    /// Destroys every entry, newest first.
    ~RunRegistry() { clear(); }
    RunRegistry(const RunRegistry&) = delete;
    RunRegistry& operator=(const RunRegistry&) = delete;

    /// The registry of the run in progress: the most recent live `Current`'s, or else the process-wide one.
    static RunRegistry& current();

    /// Makes a registry current while it lives; the one made before it is current again afterwards.
    class Current {
    public:
        explicit Current(RunRegistry& registry);
        ~Current();
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;

    private:
        RunRegistry* registry_;
    };

    /// The entry of type T, or null.
    template <class T>
    T* find() const {
        for (const auto& e : entries_)
            if (e.type == typeid(T)) return static_cast<T*>(e.object.get());
        return nullptr;
    }

    /// The entry of type T, made with T() on first use.
    template <class T>
    T& get() {
        if (T* found = find<T>()) return *found;
        return emplace<T>();
    }

    /// Makes the entry of type T from `args`, replacing (and first destroying) an existing one; the new
    /// entry counts as the newest.
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        erase<T>();
        return adopt(std::make_shared<T>(std::forward<Args>(args)...));
    }

    /// Takes an object made elsewhere (a private constructor, a shared display object) as the entry of
    /// type T, replacing an existing one.
    template <class T>
    T& adopt(std::shared_ptr<T> object) {
        erase<T>();
        T& ref = *object;
        entries_.push_back(Entry{typeid(T), std::move(object)});
        return ref;
    }

    /// Destroys the entry of type T; false when there was none.
    template <class T>
    bool erase() {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->type != typeid(T)) continue;
            auto gone = std::move(it->object);
            entries_.erase(it);
            gone.reset();  // after it left the list: its destructor may look entries up
            return true;
        }
        return false;
    }

    /// Destroys every entry, newest first, with this registry current meanwhile; entries made meanwhile (by a
    /// destructor) go too.
    void clear();

    /// Number of entries.
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::vector<Entry> entries_;
};

}  // namespace lullen::game
