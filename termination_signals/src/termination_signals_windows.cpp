// The Windows form: the console's control events instead of POSIX signals.
// Windows runs the handler on a thread of its own; it hands the event to the
// event loop of the TerminationSignals and, for the events after which the
// system ends the process (the console closed, log-off, shutdown), waits a
// moment for the program's exit path before it lets the system go on.

#include "termination_signals/termination_signals.h"

#include <QMetaObject>

#include <windows.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <vector>

namespace torvan {

namespace {

std::atomic<TerminationSignals*> g_installed{nullptr};
std::mutex g_pendingMutex;
std::vector<int> g_pending;
// Set when the installed TerminationSignals is gone, which the program's
// end brings.
HANDLE g_gone = nullptr;

// How long a console that is closing, a log-off or a shutdown waits for the
// exit path: Windows ends the process 5 s after a close anyway.
constexpr DWORD kExitPathWaitMs = 4500;

int SignalOf(DWORD event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM;
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    {
        // Under the lock the TerminationSignals cannot go away meanwhile.
        std::lock_guard lock(g_pendingMutex);
        TerminationSignals* const target = g_installed.load();
        if (!target)
            return FALSE; // the default: the process ends
        g_pending.push_back(SignalOf(event));
        QMetaObject::invokeMethod(target, "readPending", Qt::QueuedConnection);
    }
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(g_gone, kExitPathWaitMs);
    return TRUE;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    TerminationSignals* expected = nullptr;
    if (!g_installed.compare_exchange_strong(expected, this))
        return;
    if (!g_gone)
        g_gone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ResetEvent(g_gone);
    if (!SetConsoleCtrlHandler(OnConsoleEvent, TRUE)) {
        g_installed.store(nullptr);
        return;
    }
    installed_ = true;
}

TerminationSignals::~TerminationSignals() {
    if (!installed_)
        return;
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    {
        std::lock_guard lock(g_pendingMutex);
        g_installed.store(nullptr);
        g_pending.clear();
    }
    installed_ = false;
    SetEvent(g_gone);
}

void TerminationSignals::readPending() {
    std::vector<int> pending;
    {
        std::lock_guard lock(g_pendingMutex);
        pending.swap(g_pending);
    }
    // Each report may start the program's exit, which runs event loops of
    // its own; the events are taken out first, so none is reported twice.
    for (int signalNumber : pending)
        emit received(signalNumber);
}

} // namespace torvan
