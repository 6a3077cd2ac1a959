#include "game/shell/LeaveUi.h"

#include "engine/app/Runtime.h"

namespace lullen::game {

bool LeaveUi::backgroundMode() const { return !rt_.active(); }

}  // namespace lullen::game
