#include "termination_signals/termination_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace torvan {

namespace {

// The two ends of the self-pipe: the handler writes one byte per signal into
// the second, the event loop reads them from the first. A handler may do
// little more than write(2), so everything else happens in the loop.
int g_pipe[2] = {-1, -1};

constexpr int kCaught[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void OnTerminationSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: with the pipe full the signal is already pending there.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

bool SetHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls of the program and of Qt go on by themselves.
    action.sa_flags = SA_RESTART;
    return ::sigaction(signalNumber, &action, nullptr) == 0;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (g_pipe[0] != -1)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    installed_ = true;
    for (int signalNumber : kCaught)
        SetHandler(signalNumber, OnTerminationSignal);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_)
        return;
    for (int signalNumber : kCaught)
        SetHandler(signalNumber, SIG_DFL);
    delete notifier_;
    notifier_ = nullptr;
    installed_ = false;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::readPending() {
    unsigned char bytes[64];
    const ssize_t count = ::read(g_pipe[0], bytes, sizeof bytes);
    // Each report may start the program's exit, which runs event loops of
    // its own; the bytes are taken out first, so none is reported twice.
    for (ssize_t i = 0; i < count; ++i)
        emit received(bytes[i]);
}

} // namespace torvan
