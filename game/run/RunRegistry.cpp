#include "game/run/RunRegistry.h"

#include <algorithm>

namespace lullen::game {

namespace {
// The registries made current, oldest first. Runs may end in any order, so each removes only itself.
std::vector<RunRegistry*>& currentStack() {
    static std::vector<RunRegistry*> stack;
    return stack;
}
}  // namespace

RunRegistry& RunRegistry::current() {
    auto& stack = currentStack();
    if (!stack.empty()) return *stack.back();
    static RunRegistry outsideAnyRun;
    return outsideAnyRun;
}

RunRegistry::Current::Current(RunRegistry& registry) : registry_(&registry) { currentStack().push_back(registry_); }

RunRegistry::Current::~Current() {
    auto& stack = currentStack();
    auto it = std::find(stack.rbegin(), stack.rend(), registry_);
    if (it != stack.rend()) stack.erase(std::next(it).base());
}

void RunRegistry::clear() {
    const Current self(*this);  // destructors that reach class-wide state reach this run's
    while (!entries_.empty()) {
        auto gone = std::move(entries_.back().object);
        entries_.pop_back();
        gone.reset();  // after it left the list: its destructor may look entries up
    }
}

}  // namespace lullen::game
