// The print command of the real main window when the printer fails: no
// CUPS server at all, a stopped queue, a queue that rejects jobs. Each time
// the printer message, no crash, and the program goes on: the sheet as it
// was, and the next print, once the queue is back, reaches the paper.
//
// noServer runs with CUPS pointed at a socket that does not exist; the
// queue cases run against a private CUPS server of their own
// (TORVAN_CUPS_DIR), whose queue they stop and reject.
#include "main_window_fixture.h"
#include "temp_config.h"
#include "ui/application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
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

int main(int argc, char* argv[]) {
    TempConfig config;
    QApplication app(argc, argv);
    InitUiResources();
    TestPrintFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_print_faults.moc"
