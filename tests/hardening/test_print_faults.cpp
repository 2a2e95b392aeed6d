// The print command of the real main window when the printer fails: no
// CUPS server at all, a stopped queue, a queue that rejects jobs. Each time
// the printer message, no crash, and the program goes on: the sheet as it
// was, and the next print, once the queue is back, reaches the paper.
//
// noServer runs with CUPS pointed at a socket that does not exist; the
// queue cases run against a private CUPS server of their own
// (TORVAN_CUPS_DIR), whose queue they stop and reject; silentServer with
// CUPS pointed at a server of the test's own that accepts every connection
// and never answers.
#include "main_window_fixture.h"
#include "temp_config.h"
#include "ui/main/application.h"
#include "window_test_main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTimer>
#include <QtTest>

using namespace torvan;
using namespace torvan::test;

namespace {

const QString kQueue = QStringLiteral("TORVAN_PDF");

QString CupsDir() {
    return qEnvironmentVariable("TORVAN_CUPS_DIR");
}

// Runs one of CUPS's queue commands against the private server.
bool QueueCommand(const QString& program) {
    QProcess p;
    p.start(program, {QStringLiteral("-h"), CupsDir() + QStringLiteral("/cups.sock"), kQueue});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

int PdfCount() {
    return int(QDir(CupsDir() + QStringLiteral("/pdf"))
                   .entryList({QStringLiteral("*.pdf")}, QDir::Files)
                   .size());
}

// Print through the menu with OK in the confirmation; what was asked.
QList<PromptRequest> Print(MainWindowFixture& f) {
    f.prompt.asked.clear();
    f.prompt.answers = {PromptAnswer::Ok};
    f.action(QStringLiteral("mnuPrintPrint"))->trigger();
    return f.prompt.asked;
}

void CheckPrinterProblem(const QList<PromptRequest>& asked) {
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[1].text, QStringLiteral("プリンタに問題があります."));
    QCOMPARE(asked[1].title, QStringLiteral("TORVAN-K"));
    QCOMPARE(asked[1].buttons, PromptButtons::Ok);
    QCOMPARE(asked[1].icon, PromptIcon::Exclamation);
}

// After the message the window goes on as before: nothing changed, the
// focus on the sheet, and the other commands still work.
void CheckStillUsable(MainWindowFixture& f, const QString& caption) {
    QVERIFY(!f.w().sheet().isModified());
    QCOMPARE(static_cast<const MainWindow&>(f.w()).caption(), caption);
    QCOMPARE(QApplication::focusWidget(), f.paper());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    f.prompt.asked.clear();
    f.action(QStringLiteral("mnuOtherZoomItem_3"))->trigger();
    QCOMPARE(f.w().checkedZoomType(), ZoomType::Percent200);
    f.action(QStringLiteral("mnuFileNewFile"))->trigger();
    QVERIFY(f.prompt.asked.isEmpty());
}

bool WaitForPdf(int count) {
    for (int i = 0; i < 300 && PdfCount() < count; ++i)
        QTest::qWait(100);
    return PdfCount() >= count;
}

// A print server that accepts connections, reads what it is sent and never
// answers, on the socket that CUPS_SERVER names.
class SilentServer {
public:
    bool listen(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QLocalServer::removeServer(path);
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            while (QLocalSocket* client = server_.nextPendingConnection()) {
                QObject::connect(client, &QLocalSocket::readyRead,
                                 [this, client] { received_ += client->readAll(); });
            }
        });
        return server_.listen(path);
    }
    const QByteArray& received() const { return received_; }

    // The IPP operations of the requests received: each request's body
    // starts after its header with the version (2 bytes) and the operation.
    QList<int> operations() const {
        QList<int> found;
        for (qsizetype at = received_.indexOf("\r\n\r\n"); at >= 0;
             at = received_.indexOf("\r\n\r\n", at + 4)) {
            const qsizetype body = at + 4;
            if (body + 4 <= received_.size() && received_[body] == 2)
                found << ((uchar(received_[body + 2]) << 8) | uchar(received_[body + 3]));
        }
        return found;
    }

private:
    QLocalServer server_;
    QByteArray received_;
};

} // namespace

class TestPrintFaults : public QObject {
    Q_OBJECT

private slots:
    void init() { EraseStore(); }

    void noServer() {
        if (QFileInfo::exists(qEnvironmentVariable("CUPS_SERVER")) || !CupsDir().isEmpty())
            QSKIP("runs only with CUPS pointed at no server");
        MainWindowFixture f;
        const QString caption = static_cast<const MainWindow&>(f.w()).caption();
        CheckPrinterProblem(Print(f));
        CheckStillUsable(f, caption);
        CheckPrinterProblem(Print(f)); // and again, the same
    }

    // A server that never answers: the window keeps running its events while
    // the program asks, then the printer message comes, no job is sent, and
    // nothing goes out later; the printer setup the same, without a dialog.
    void silentServer() {
        const QString path = qEnvironmentVariable("TORVAN_SILENT_CUPS");
        if (path.isEmpty() || qEnvironmentVariable("CUPS_SERVER") != path)
            QSKIP("runs only with CUPS pointed at the silent server");
        SilentServer server;
        QVERIFY(server.listen(path));
        MainWindowFixture f;
        const QString caption = static_cast<const MainWindow&>(f.w()).caption();
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(100);

        CheckPrinterProblem(Print(f));
        // The wait lasted seconds, and the window's thread ran all along.
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QVERIFY(!server.received().isEmpty()); // it was asked
        CheckStillUsable(f, caption);

        f.prompt.asked.clear();
        f.action(QStringLiteral("mnuPrintSetting"))->trigger();
        QCOMPARE(f.prompt.asked.size(), 1);
        QCOMPARE(f.prompt.asked[0].text, QStringLiteral("プリンタに問題があります."));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        // Nothing was sent as a job, and nothing more comes.
        const QByteArray before = server.received();
        QTest::qWait(1500);
        QCOMPARE(server.received(), before);
        for (int operation : server.operations()) {
            QVERIFY2(operation != 0x0002 && operation != 0x0005 && operation != 0x0006,
                     qPrintable(QString::number(operation, 16))); // print, create, send
        }
    }

    void failingQueue_data() {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("restart");
        QTest::newRow("stopped queue") << "cupsdisable"
                                       << "cupsenable";
        QTest::newRow("queue rejecting jobs") << "cupsreject"
                                              << "cupsaccept";
    }
    void failingQueue() {
        QFETCH(QString, stop);
        QFETCH(QString, restart);
        if (CupsDir().isEmpty())
            QSKIP("needs the private CUPS server of this folder's tests");
        MainWindowFixture f;
        const QString caption = static_cast<const MainWindow&>(f.w()).caption();
        const int before = PdfCount();

        QVERIFY(QueueCommand(stop));
        const QList<PromptRequest> asked = Print(f);
        QVERIFY(QueueCommand(restart));
        CheckPrinterProblem(asked);
        CheckStillUsable(f, caption);

        // The queue is back: the same command prints, without a message.
        QCOMPARE(Print(f).size(), 1);
        QVERIFY(WaitForPdf(before + 1));
        // Nothing of the refused print came out later.
        QTest::qWait(1500);
        QCOMPARE(PdfCount(), before + 1);
    }
};

TORVAN_UI_TEST_MAIN(TestPrintFaults)

#include "test_print_faults.moc"
