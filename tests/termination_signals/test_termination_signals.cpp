// SIGTERM, SIGHUP and SIGINT raised in the test's own process arrive as received()
// in the event loop instead of ending the process.

#include "termination_signals/termination_signals.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace torvan;

class TestTerminationSignals : public QObject {
    Q_OBJECT
private slots:
#ifdef Q_OS_WIN
    // Ctrl+Break and Ctrl+C of the console arrive as SIGINT, from the loop.
    void consoleEventsArriveInTheEventLoop() {
        TerminationSignals signals_;
        QVERIFY(signals_.isInstalled());
        TerminationSignals second;
        QVERIFY(!second.isInstalled());
        QSignalSpy spy(&signals_, &TerminationSignals::received);
        // A console of its own, whose events this process then gets (a test
        // started by ctest has none).
        if (!GetConsoleWindow())
            AllocConsole();
        SetConsoleCtrlHandler(nullptr, FALSE); // Ctrl+C on for this process
        if (!GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0))
            QSKIP("the console sends no control events here (Wine, with no console of its own)");
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), SIGINT);
        QVERIFY(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
        QTRY_COMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), SIGINT);
    }
#else
    void signalsArriveInTheEventLoop() {
        TerminationSignals signals_;
        QVERIFY(signals_.isInstalled());
        QSignalSpy spy(&signals_, &TerminationSignals::received);
        QCOMPARE(::raise(SIGTERM), 0);
        QCOMPARE(::raise(SIGHUP), 0);
        QCOMPARE(::raise(SIGINT), 0);
        // Reported from the loop, never from inside the handler.
        QCOMPARE(spy.size(), 0);
        QTRY_COMPARE(spy.size(), 3);
        QCOMPARE(spy.at(0).at(0).toInt(), SIGTERM);
        QCOMPARE(spy.at(1).at(0).toInt(), SIGHUP);
        QCOMPARE(spy.at(2).at(0).toInt(), SIGINT);

        // A second watcher installs nothing; the first keeps reporting.
        TerminationSignals second;
        QVERIFY(!second.isInstalled());
        QCOMPARE(::raise(SIGTERM), 0);
        QTRY_COMPARE(spy.size(), 4);
    }

    // Once one is gone, the next one installs again.
    void aNewWatcherAfterTheFirstIsGone() {
        TerminationSignals signals_;
        QVERIFY(signals_.isInstalled());
        QSignalSpy spy(&signals_, &TerminationSignals::received);
        QCOMPARE(::raise(SIGHUP), 0);
        QTRY_COMPARE(spy.size(), 1);
    }
#endif
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "test_termination_signals.moc"
