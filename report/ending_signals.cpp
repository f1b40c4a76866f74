/*
 * Blocks the ending signals around a critical step and, once armed, unlinks one named file from a
 * handler before the signal ends the process. The folder, name, armed flag and previous actions
 * are shared statics, so one file is covered at a time, and arming again replaces the earlier one.
 */
#include "ending_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace rotekar::report {

namespace {

constexpr std::array<int, 5> EndingSignals{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXFSZ};

// What the handler removes. The name is short (the writer chooses it).
int g_folder = -1;
char g_name[64] = {};
volatile std::sig_atomic_t g_armed = 0;
std::array<struct sigaction, EndingSignals.size()> g_previous{};

void RemoveAndEnd(int signal) {
    if (g_armed)
        ::unlinkat(g_folder, g_name, 0);
    // The handler's own signal is blocked while it runs, so the raised one waits and ends the
    // process with the default action on return.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : EndingSignals)
        sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void RemoveOnEndingSignal(int folder, const std::string& name) {
    KeepOnEndingSignal();
    g_folder = folder;
    std::memset(g_name, 0, sizeof g_name);
    // One byte short of the buffer, so the zeros above end the name.
    name.copy(g_name, sizeof g_name - 1);
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
        ::sigaction(EndingSignals[i], nullptr, &g_previous[i]);
        if (g_previous[i].sa_handler != SIG_IGN)
            ::sigaction(EndingSignals[i], &action, nullptr);
    }
    g_armed = 1;
}

void KeepOnEndingSignal() {
    if (!g_armed)
        return;
    g_armed = 0;
    for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        ::sigaction(EndingSignals[i], &g_previous[i], nullptr);
}

} // namespace rotekar::report
