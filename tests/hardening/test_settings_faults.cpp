// The main window's start over a settings file that is no INI file, that
// cannot be read, or that holds values out of range: the program starts with
// the first-run values in memory, shows no message, and leaves the user's
// file as it was. A store or lock that is no regular file, or a store far
// too large, is not even opened. A stock outside the catalogue in the
// settings leaves the program usable. Meant to run through run_confined.sh, so that a file
// without read permission is one.
#include "file_bytes.h"
#include "main_window_fixture.h"
#include "named_pipe.h"
#include "scripted_file_dialogs.h"
#include "temp_config.h"
#include "ui/main/application.h"
#include "window_test_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace torvan;
using namespace torvan::test;

namespace {

QString StoreFile() {
    return SettingsStore::location(LabelSettings::application());
}

// What a first start holds in memory, taken from a real first start.
struct FirstRun {
    ViewValues view;
    LabelSheet sheet;
};

void CompareWithFirstRun(MainWindow& w, const FirstRun& first) {
    QCOMPARE(w.settings().view(), first.view);
    // Everything of the sheet but its texts and file, which no store holds.
    LabelSheet expected = first.sheet;
    expected.Texts = w.sheet().Texts;
    expected.FilePath = w.sheet().FilePath;
    expected.FileTitle = w.sheet().FileTitle;
    expected.Modified = w.sheet().Modified;
    QCOMPARE(w.sheet(), expected);
    QCOMPARE(w.checkedZoomType(), first.view.mainViewZoomType);
}

// A current store whose every value is out of range or no number.
QByteArray OutOfRange() {
    QByteArray ini = "[Settings]\n"
                     "AboutAppVersion=Ver 3.02\n"
                     "MainPos=\"abc,1e40,-,nan\"\n"
                     "TextEditPos=\"x,y\"\n"
                     "ItemSettingPos=\"inf,-inf\"\n"
                     "MainWindowState=7\n"
                     "MainViewZoomType=-1\n"
                     "MainIniSetup=99999999999999999999\n"
                     "MainGridLine=abc\n"
                     "MainGridLineSpase=1e9\n"
                     "MainGridLineColor=red\n"
                     "PosCorrect=\"40000,-40000\"\n"
                     "SetLabelStyle=\n"
                     "SetCuttingLine=x\n"
                     "SetCuttingLineType=\n"
                     "SetRuledLine=99999\n"
                     "SetRuledLineLen=-\n";
    for (int n = 0; n < 30; ++n) {
        const QByteArray k = "%28" + QByteArray::number(n) + "%29";
        ini += "SetItem" + k + "=\"a,b,c\"\n";
        ini += "SetFontSize" + k + "=\"nan,inf,1e39,-1e39,x,,,,,\"\n";
        ini += "SetFontStyle" + k + "=\"99999,-99999,x,,,,,,,\"\n";
        ini += "SetFontColor" + k + "=\"4294967296,-4294967297,,,,,,,,\"\n";
        ini += "SetUpperLineStartPoi" + k + "=\"1e39,nan,,,,,,,,\"\n";
        ini += "SetLeftLineStartPoi" + k + "=\"-1e39,inf,,,,,,,,\"\n";
    }
    return ini;
}

} // namespace

class TestSettingsFaults : public QObject {
    Q_OBJECT

    QString base_;
    int round_ = 0;
    FirstRun first_;

    // A settings folder of its own for each case: QSettings keeps what it
    // read of a file for the life of the process.
    void freshStoreFolder() {
        const QString folder = base_ + QStringLiteral("/case") + QString::number(++round_);
        QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + SettingsStore::organisation()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    }

private slots:
    void initTestCase() {
        base_ = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!base_.isEmpty());
        freshStoreFolder();
        MainWindowFixture f;
        first_.view = f.w().settings().view();
        first_.sheet = f.w().sheet();
        QVERIFY(f.prompt.asked.isEmpty());
    }
    void init() { freshStoreFolder(); }

    void badStores_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<bool>("readable"); // the exit then stores its values
        QTest::newRow("binary, no INI at all")
            << QByteArray("\x00\xff\xfe[Set\x01tings\n=\x80\x81\n\xe3\x81", 14) << false << false;
        QTest::newRow("lines without keys or groups")
            << QByteArray("AboutAppVersion\n[Settings\n==\n[]\nMainPos=\"1,2\n") << false << false;
        QTest::newRow("a current store without read permission")
            << QByteArray("[Settings]\nAboutAppVersion=Ver 3.02\nMainViewZoomType=3\n") << true
            << false;
        QTest::newRow("values out of range") << OutOfRange() << false << true;
    }
    void badStores() {
        QFETCH(QByteArray, content);
        QFETCH(bool, unreadable);
        QFETCH(bool, readable);
        if (unreadable && ::geteuid() == 0)
            QSKIP("root reads anything: run this test through run_confined.sh");
        const QString path = StoreFile();
        QVERIFY(WriteBytes(path, content));
        if (unreadable)
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));

        {
            MainWindowFixture f;
            QVERIFY(f.prompt.asked.isEmpty());
            CompareWithFirstRun(f.w(), first_);
            QVERIFY(f.w().isVisible());
            QVERIFY(f.w().redrawCount() > 0);
            // The start wrote nothing over the user's file.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            QCOMPARE(ReadBytes(path), content);
            if (unreadable)
                QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
            // Nor does the end of the run.
            f.w().close();
            QCOMPARE(f.ended, 1);
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        if (!readable) {
            QCOMPARE(ReadBytes(path), content);
            return;
        }
        // A store the program can read gets the window values of the run;
        // the user's other keys stay as they were.
        QCOMPARE(StoreKey(QStringLiteral("MainViewZoomType")), QStringLiteral("1"));
        QCOMPARE(StoreKey(QStringLiteral("SetFontSize(0)")),
                 QStringLiteral("nan,inf,1e39,-1e39,x,,,,,"));
    }

    // Damaged by hand: the user's keys are there, the version is gone. The
    // keys that read are used, the rest are first-run values, and the file
    // is not overwritten by a first run, nor at the end of the run.
    void keysWithoutAVersion() {
        const QByteArray content = "[Settings]\nMainViewZoomType=3\nMainGridLineSpase=25\n";
        const QString path = StoreFile();
        QVERIFY(WriteBytes(path, content));
        {
            MainWindowFixture f;
            QVERIFY(f.prompt.asked.isEmpty());
            QVERIFY(f.w().settings().keepsStore());
            QCOMPARE(f.w().checkedZoomType(), ZoomType::Percent200);
            QCOMPARE(f.w().settings().view().grid.spacingMm, 25);
            QCOMPARE(f.w().sheet().Attributes, first_.sheet.Attributes);
            QCOMPARE(f.w().sheet().LabelStyle, first_.sheet.LabelStyle);
            f.w().close();
            QCOMPARE(f.ended, 1);
        }
        QCOMPARE(ReadBytes(path), content);
    }

    // The settings remover deletes the settings while the program runs: the
    // exit leaves no store without its version behind, and the next start
    // is a first run that writes every key.
    void settingsDeletedWhileRunning() {
        {
            MainWindowFixture f;
            QCOMPARE(StoredKeyCount(), 226);
            EraseStore(); // what the settings remover does
            f.w().close();
            QCOMPARE(f.ended, 1);
        }
        QCOMPARE(StoredKeyCount(), 0);
        QCOMPARE(StoreKey(QStringLiteral("AboutAppVersion")), QString());
        MainWindowFixture next;
        QVERIFY(!next.w().settings().keepsStore());
        QCOMPARE(StoredKeyCount(), 226);
    }

    // What an older exit left after such a deletion: the six keys of the
    // exit and nothing else. That is no damage but a first run.
    void onlyTheExitKeysAreAFirstRun() {
        QVERIFY(WriteBytes(StoreFile(), "[Settings]\nItemSettingPos=\"3000,2000\"\n"
                                        "MainIniSetup=-1\nMainPos=\"1000,1000,6000,7000\"\n"
                                        "MainViewZoomType=3\nMainWindowState=0\n"
                                        "TextEditPos=\"3000,2000\"\n"));
        MainWindowFixture f;
        QVERIFY(f.prompt.asked.isEmpty());
        QVERIFY(!f.w().settings().keepsStore());
        QCOMPARE(StoredKeyCount(), 226);
        QCOMPARE(StoreKey(QStringLiteral("AboutAppVersion")), QStringLiteral("Ver 3.02"));
        CompareWithFirstRun(f.w(), first_);
    }

    // A current store damaged by hand in a way the INI reader does not show:
    // a quote left open takes the rest of the file into one value, an
    // escaped line break puts one into a value. The program runs on what it
    // could read and leaves the file byte for byte as it was, at the end of
    // the run too.
    void textTheReaderDoesNotReadWhole_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("a quote left open")
            << QByteArray("MainPos") << QByteArray("MainPos=\"8610,6345");
        QTest::newRow("a line break in a value")
            << QByteArray("MainWindowState") << QByteArray("MainWindowState=0\\nx");
    }
    void textTheReaderDoesNotReadWhole() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, line);
        { MainWindowFixture first; }
        WriteStoreKey(QStringLiteral("MainGridLineSpase"), QStringLiteral("25"));
        WriteStoreKey(QStringLiteral("SetRuledLineLen"), QStringLiteral("1"));
        const QString path = StoreFile();
        QByteArray content = ReadBytes(path);
        const qsizetype start = content.indexOf("\n" + key + "=") + 1;
        QVERIFY(start > 0);
        content.replace(start, content.indexOf('\n', start) - start, line);
        QVERIFY(WriteBytes(path, content));
        {
            MainWindowFixture f;
            QVERIFY(f.prompt.asked.isEmpty());
            QVERIFY(f.w().settings().keepsStore());
            QVERIFY(f.w().isVisible());
            // A key before the damage was read.
            QCOMPARE(f.w().settings().view().grid.spacingMm, 25);
            f.w().close();
            QCOMPARE(f.ended, 1);
        }
        QCOMPARE(ReadBytes(path), content);
        QVERIFY(content.contains("SetRuledLineLen=1\n"));
    }

    // The settings lock cannot be had: its path is a folder (QSettings waited
    // on it for ever) or another host holds it (30 s). The program starts
    // and ends at once, runs on what it could read, and writes nothing: no
    // first run, no values at exit.
    void lockThatCannotBeHad_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("firstRun");
        QTest::newRow("a folder, first run") << true << true;
        QTest::newRow("a folder, current store") << true << false;
        QTest::newRow("another host, first run") << false << true;
        QTest::newRow("another host, current store") << false << false;
    }
    void lockThatCannotBeHad() {
        QFETCH(bool, folder);
        QFETCH(bool, firstRun);
        const QString path = StoreFile();
        if (!firstRun) {
            { MainWindowFixture first; }
            WriteStoreKey(QStringLiteral("MainViewZoomType"), QStringLiteral("3"));
        }
        const QByteArray content = ReadBytes(path);
        const QString lock = path + QStringLiteral(".lock");
        const QByteArray foreign = "4242\nTORVAN-K\nanother-host\n";
        QVERIFY(folder ? QDir().mkpath(lock) : WriteBytes(lock, foreign));
        // A folder is seen at the start and named in the log there; a lock of
        // another host only when the first write waits for it.
        if (folder)
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("lock .* is not a regular file")));
        {
            MainWindowFixture f;
            QVERIFY(f.prompt.asked.isEmpty());
            QVERIFY(f.w().isVisible());
            QVERIFY(f.w().settings().keepsStore() == (firstRun || folder));
            QCOMPARE(ZoomNumber(f.w().checkedZoomType()), firstRun ? 1 : 3);
            // Nobody is told at exit, but the log says so.
            if (!folder)
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression(QStringLiteral("values were not stored")));
            f.w().close();
            QCOMPARE(f.ended, 1);
        }
        QCOMPARE(QFileInfo::exists(path), !firstRun);
        QCOMPARE(ReadBytes(path), content);
        if (!folder)
            QCOMPARE(ReadBytes(lock), foreign);
        QCOMPARE(QFileInfo(lock).isDir(), folder);
    }

    // A store that is a named pipe kept both programs waiting in open() for
    // ever, before any window; one of 100 MB took seconds and hundreds of
    // megabytes to start. Such a store, and one that is a device, is not
    // opened at all: the program starts on the first-run values, says so
    // once in the log, and leaves it as it was, at the exit too. A lock that
    // is a named pipe leaves the store to be read and nothing written.
    void refusedStores_data() {
        QTest::addColumn<QString>("kind"); // pipe, device, large
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QString>("report");
        QTest::newRow("a store that is a named pipe")
            << QStringLiteral("pipe") << false
            << QStringLiteral(
                   "settings file .* is not a regular file; this run uses the first-run");
        QTest::newRow("a store that is a link to a device")
            << QStringLiteral("device") << false
            << QStringLiteral(
                   "settings file .* is not a regular file; this run uses the first-run");
        QTest::newRow("a current store larger than 1 MiB")
            << QStringLiteral("large") << false
            << QStringLiteral("settings file .* is larger than 1048576 bytes; this run uses the "
                              "first-run settings and leaves the file as it is");
        QTest::newRow("a lock that is a named pipe")
            << QStringLiteral("pipe") << true
            << QStringLiteral("settings lock .*\\.lock is not a regular file; this run writes "
                              "nothing to the settings");
    }
    void refusedStores() {
        QFETCH(QString, kind);
        QFETCH(bool, lock);
        QFETCH(QString, report);
        const QString store = StoreFile();
        const bool current = lock || kind == QLatin1String("large");
        if (current) {
            { MainWindowFixture first; }
            WriteStoreKey(QStringLiteral("MainViewZoomType"), QStringLiteral("3"));
        }
        QByteArray content = ReadBytes(store);
        if (kind == QLatin1String("large")) {
            content += ';' + QByteArray(SettingsStore::largestStoreBytes(), ' ') + '\n';
            QVERIFY(WriteBytes(store, content));
        }
        const QString path = lock ? store + QStringLiteral(".lock") : store;
        std::unique_ptr<NamedPipe> pipe;
        if (kind == QLatin1String("pipe")) {
            pipe = std::make_unique<NamedPipe>(path);
            QVERIFY(pipe->made());
        } else if (kind == QLatin1String("device")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        }

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^TORVAN-K: the ") + report));
        // Said once: not again at the exit.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("values were not stored")));
        {
            MainWindowFixture f;
            QVERIFY(f.prompt.asked.isEmpty());
            QVERIFY(f.w().isVisible());
            QVERIFY(f.w().settings().keepsStore());
            if (lock)
                QCOMPARE(f.w().checkedZoomType(), ZoomType::Percent200);
            else
                CompareWithFirstRun(f.w(), first_);
            f.w().close();
            QCOMPARE(f.ended, 1);
        }
        if (pipe) {
            struct stat info {};
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
            QVERIFY(S_ISFIFO(info.st_mode));
        } else if (kind == QLatin1String("device")) {
            QCOMPARE(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/null"));
        }
        if (current)
            QCOMPARE(ReadBytes(store), content);
    }

    // SetLabelStyle names a stock the catalogue does not know: the sheet is
    // blank, nothing is said, New keeps the name, and a file saved with it
    // reopens with it.
    void unknownStockInTheSettings() {
        const QString unknown = QStringLiteral("廃番のレーベル ＸＹ-1");
        { MainWindowFixture first; } // a current store
        WriteStoreKey(QStringLiteral("SetLabelStyle"), unknown);

        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        QVERIFY(f.prompt.asked.isEmpty());
        QCOMPARE(f.w().sheet().LabelStyle, unknown);
        const QImage shown = f.w().surface().image();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QCOMPARE(shown.pixel(x, y), shown.pixel(0, 0));

        f.action(QStringLiteral("mnuFileNewFile"))->trigger();
        QVERIFY(f.prompt.asked.isEmpty());
        QCOMPARE(f.w().sheet().LabelStyle, unknown);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.dat"));
        dialogs.answers = {path};
        f.action(QStringLiteral("mnuFileUpdate"))->trigger();
        QVERIFY(f.prompt.asked.isEmpty());
        QCOMPARE(static_cast<const MainWindow&>(f.w()).caption(),
                 QStringLiteral("OLD.DAT - Torvane for Win"));

        f.w().sheet().LabelStyle = QStringLiteral("別のもの");
        dialogs.answers = {path};
        f.action(QStringLiteral("mnuFileOpen"))->trigger();
        QVERIFY(f.prompt.asked.isEmpty());
        QCOMPARE(f.w().sheet().LabelStyle, unknown);
        QCOMPARE(StoreKey(QStringLiteral("SetLabelStyle")), unknown);
    }
};

TORVAN_UI_TEST_MAIN(TestSettingsFaults)

#include "test_settings_faults.moc"
