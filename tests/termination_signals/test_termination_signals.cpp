// SIGTERM, SIGHUP and SIGINT raised in the test's own process arrive as received()
// in the event loop instead of ending the process.

#include "termination_signals/termination_signals.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>

using namespace torvan;

class TestTerminationSignals : public QObject {
    Q_OBJECT
private slots:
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
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "test_termination_signals.moc"
