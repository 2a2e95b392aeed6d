#pragma once
// SIGTERM (a session end, a system shutdown, kill), SIGHUP (the terminal
// that started the program went away) and SIGINT (Ctrl+C in that terminal)
// would end the program at once, in the middle of whatever it does. While
// a TerminationSignals lives, they are caught and reported as the Qt signal
// received() from the event loop of the thread that made it, where the
// program can take its own way out.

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

    bool isInstalled() const { return notifier_ != nullptr; }

signals:
    // Once for each signal that arrived, with its number; signals that arrive
    // faster than the event loop runs may be reported once.
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace torvan
