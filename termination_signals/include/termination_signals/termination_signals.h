#pragma once
// SIGTERM (a session end, a system shutdown, kill), SIGHUP (the terminal
// that started the program went away) and SIGINT (Ctrl+C in that terminal)
// would end the program at once, in the middle of whatever it does. While
// a TerminationSignals lives, they are caught and reported as the Qt signal
// received() from the event loop of the thread that made it, where the
// program can take its own way out.
//
// On Windows the same holds for the console's events: Ctrl+C and Ctrl+Break
// (reported as SIGINT), the console closed, the user logging off and the
// system shutting down (SIGTERM). A window's session end is Qt's
// commitDataRequest there, as on Linux.

#include <QObject>

class QSocketNotifier;

namespace torvan {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers. Only one may live at a time; a second one
    // installs nothing (isInstalled() is false). Needs a QCoreApplication.
    explicit TerminationSignals(QObject* parent = nullptr);
    // Gives the three signals their default action back.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    bool isInstalled() const { return installed_; }

signals:
    // Once for each signal that arrived, with its number; signals that arrive
    // faster than the event loop runs may be reported once.
    void received(int signalNumber);

private:
    Q_INVOKABLE void readPending();

    QSocketNotifier* notifier_ = nullptr;
    bool installed_ = false;
};

} // namespace torvan
