#pragma once
// The construction guard of the gate's class-wide objects (BootUp, AdId): their constructor runs only from
// their init(), once per call; any other construction fails with "Instantiate with init() first".
#include <stdexcept>
#include <utility>

namespace lullen::game {

/// Lets exactly one constructor call through while init() makes its object.
class InitOnlyConstruction {
public:
    /// Returns `make()`, with one construction allowed while it runs; the permission ends with it, whether
    /// it returns or throws.
    template <class Make>
    auto during(Make&& make) {
        struct End {
            bool& allowed;
            ~End() { allowed = false; }
        };
        allowed_ = true;
        End end{allowed_};
        return std::forward<Make>(make)();
    }

    /// The constructor's first step: uses up the permission, or throws when there is none or the object
    /// `exists` already.
    void enter(bool exists) {
        if (!allowed_ || exists) throw std::logic_error("Instantiate with init() first");
        allowed_ = false;
    }

private:
    bool allowed_ = false;
};

}  // namespace lullen::game
