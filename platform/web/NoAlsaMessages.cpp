// The browser has no ALSA, so there are no library messages to keep off standard error.
#include "platform/audio/AlsaMessages.h"

namespace lullen::platform {

void keepAlsaMessagesOffStderr() {}

}  // namespace lullen::platform
