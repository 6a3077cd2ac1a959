#include "game/shell/LeaveUi.h"

#include "engine/runtime/Runtime.h"

namespace lullen::game {

bool LeaveUi::backgroundMode() const { return !rt_.active(); }

}  // namespace lullen::game
