#include "platform/lifetime/Scope.h"

#include <algorithm>

namespace lullen::platform {

Handle Scope::own(std::shared_ptr<Cancellable> c) {
    // Drop finished registrations now and then so long-lived scopes stay small.
    if (owned_.size() > 64) {
        std::erase_if(owned_, [](const auto& p) { return p->done(); });
    }
    Handle h{c};
    owned_.push_back(std::move(c));
    return h;
}

void Scope::cancelAll() {
    // Cancelling may register or cancel other things; work on a detached list.
    auto list = std::move(owned_);
    owned_.clear();
    for (auto& c : list) c->cancel();
}

std::size_t Scope::activeCount() const {
    return std::count_if(owned_.begin(), owned_.end(), [](const auto& p) { return !p->done(); });
}

}  // namespace lullen::platform
