/*
 * Turns SIGINT and SIGTERM into a flag that SignalReceived polls; the handler only stores to it,
 * and nothing here clears it again.
 */
#include <atomic>
#include <csignal>

#include "context.h"
#include "engine_state.h"

namespace eng {

namespace {
volatile std::sig_atomic_t quitSignal = 0;
extern "C" void OnQuitSignal(int) { quitSignal = 1; }
}  // namespace

bool SignalReceived() { return quitSignal != 0; }

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace eng
