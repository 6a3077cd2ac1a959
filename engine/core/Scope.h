#pragma once
// The engine's names for the lifetime primitives (owner scopes, handles, cancellables), which live in
// platform/lifetime so that the network client below the engine is owned the same way.
#include "platform/lifetime/Scope.h"

namespace lullen::engine {

using platform::CallbackRegistration;
using platform::CancelAction;
using platform::Cancellable;
using platform::Handle;
using platform::Scope;

}  // namespace lullen::engine
