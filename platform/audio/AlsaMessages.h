// ALSA's own diagnostics: the library writes them straight to standard error (ten lines on a machine without
// a sound card), past the program's log.
#pragma once

namespace lullen::platform {

/// Keeps ALSA's library messages off standard error from now on. The sound code says in one line of the
/// log what came of opening the output, so the library's lines add nothing a player or a test needs.
void keepAlsaMessagesOffStderr();

}  // namespace lullen::platform
