#include "engine/runtime/StopSignals.h"

namespace lullen::engine {

namespace {

// A signal handler can only set a flag of static storage; it belongs to the one process-wide
// disposition that StopSignals installs, not to a run.
volatile std::sig_atomic_t stopReceived = 0;

void noteStop(int) { stopReceived = 1; }

// Installs the handler for `sig` unless the signal is ignored; returns whether it did.
bool catchSignal(int sig, struct sigaction& old) {
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return false;
    struct sigaction act {};
    act.sa_handler = noteStop;
    sigemptyset(&act.sa_mask);
    act.sa_flags = 0;  // no SA_RESTART: a wait in progress returns early
    return sigaction(sig, &act, nullptr) == 0;
}

}  // namespace

StopSignals::StopSignals() {
    stopReceived = 0;
    term_ = catchSignal(SIGTERM, oldTerm_);
    int_ = catchSignal(SIGINT, oldInt_);
}

StopSignals::~StopSignals() {
    if (term_) sigaction(SIGTERM, &oldTerm_, nullptr);
    if (int_) sigaction(SIGINT, &oldInt_, nullptr);
}

bool StopSignals::received() const { return stopReceived != 0; }

}  // namespace lullen::engine
