#include "platform/audio/AlsaMessages.h"

#include <alsa/asoundlib.h>

namespace lullen::platform {

namespace {

// ALSA's handler is one per process, like the library's own default; the program never wants another.
void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void keepAlsaMessagesOffStderr() { snd_lib_error_set_handler(&dropAlsaMessage); }

}  // namespace lullen::platform
