/*
 * The handler does nothing but set a flag, since little else is allowed inside a signal handler,
 * and ordinary code learns of the signal by polling Received().
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t g_received = 0;

void OnSignal(int) {
    g_received = 1;
}
}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESETHAND;  // a second signal ends the process at once
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::Received() {
    return g_received != 0;
}
