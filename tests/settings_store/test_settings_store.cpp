// The per-user store: exact round trips, hand-written lists, deleting, a
// lock that cannot be had, a text the INI reader does not read whole, stores
// and locks that must not be opened.
#include "settings_store/settings_store.h"

#include "file_bytes.h"
#include "named_pipe.h"
#include "raw_store.h"
#include "temp_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace torvan;

// QTest::addColumn and QFETCH carry a StoreRefusal through the meta-type system, so it is declared
// here. The macro specialises a global template and therefore stands outside every namespace,
// ahead of its first use.
Q_DECLARE_METATYPE(torvan::StoreRefusal)

namespace {

// An INI text of a current store, padded with a comment to the size.
QByteArray StoreOfSize(qint64 size) {
    // The fixed text is 37 bytes and the closing newline one more, so the size must be at least
    // 38. For a size of 100 the comment gets 62 times 'x', and 37 + 62 + 1 gives exactly 100. The
    // version key in front lets a test see whether the store was really read.
    QByteArray text = "[Settings]\nAboutAppVersion=Ver 3.02\n;";
    text.append(QByteArray(size - text.size() - 1, 'x'));
    text.append('\n');
    return text;
}

// lstat looks at the path itself without opening it, so the check cannot block on a pipe, and a
// link that leads to a pipe does not count as one.
bool IsNamedPipe(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace

// Runs the store against real files in a temporary configuration. Most tests put a file, folder,
// pipe or link at the store's path by hand, then go through the store's public calls and compare
// the result or the raw bytes left on disk. One store object serves all of them, so tests that
// prepare their own file use an application name of their own, and what one leaves behind does not
// reach the next.
class TestSettingsStore : public QObject {
    Q_OBJECT
    test::TempConfig config_;
    // Declared after config_, so it is constructed once the temporary configuration is in place
    // and destroyed before that goes away.
    SettingsStore store_;
    const QString app_ = QStringLiteral("Torvane for Win");
    const QString section_ = QStringLiteral("Settings");

private Q_SLOTS:
    // Each row holds something an INI file could change on the way: commas that read as a list,
    // brackets in the key, text outside Latin-1, a leading minus, runs of blanks.
    void roundTrip_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("list") << QStringLiteral("SetItem(0)") << QStringLiteral("1,1,1");
        QTest::newRow("pair") << QStringLiteral("PosCorrect") << QStringLiteral("0,0");
        QTest::newRow("japanese") << QStringLiteral("SetFontName(29)")
                                  << QStringLiteral("ＭＳ Ｐゴシック");
        QTest::newRow("negative") << QStringLiteral("MainGridLineColor")
                                  << QStringLiteral("-2147483633");
        QTest::newRow("blanks") << QStringLiteral("SetLabelStyle") << QStringLiteral("a  b   (c)");
        // A null QString compares equal to an empty one, so this row asks that the write succeeds
        // and that nothing comes back, not which of the two it is.
        QTest::newRow("empty") << QStringLiteral("Empty") << QString();
    }
    void roundTrip() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QVERIFY(store_.write(app_, section_, key, value));
        QCOMPARE(store_.read(app_, section_, key), value);
    }

    void layout() {
        // The test looks at the file itself, so it has no meaning where the settings live in the
        // registry.
        SKIP_FOR_THE_REGISTRY();
        QVERIFY(store_.write(app_, section_, QStringLiteral("AboutAppVersion"),
                             QStringLiteral("Ver 3.02")));
        const QString path = SettingsStore::location(app_);
        QCOMPARE(path, config_.path() +
                           QStringLiteral("/VB and VBA Program Settings/Torvane for Win.ini"));
        // The file is read past the store: a round trip alone would also pass with another path or
        // another spelling of the entries.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.contains("[Settings]"));
        QVERIFY(content.contains("AboutAppVersion=Ver 3.02"));
    }

    // Two kinds of absence give the same empty answer: a key missing from a known application, and
    // an application that has no store at all.
    void neverWrittenReadsEmpty() {
        QCOMPARE(store_.read(app_, section_, QStringLiteral("NoSuchKey")), QString());
        QCOMPARE(store_.read(QStringLiteral("No Such App"), section_, QStringLiteral("Key")),
                 QString());
    }

    void handWrittenListIsJoined() {
        SKIP_FOR_THE_REGISTRY();
        const QString app = QStringLiteral("Hand Written");
        QFile file(SettingsStore::location(app));
        // QFile creates the file but not its folder, so the store's folder has to exist by now.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // %28 and %29 are the brackets as QSettings escapes them in INI keys. The unquoted "5, -3"
        // reads as a list of two entries; joined again with a bare comma it becomes "5,-3",
        // without the blank.
        file.write("[Settings]\nSetItem%280%29=1,1,1\nPosCorrect=5, -3\n");
        // Closing flushes the buffer; before that the store could find an empty file.
        file.close();
        QCOMPARE(store_.read(app, section_, QStringLiteral("SetItem(0)")), QStringLiteral("1,1,1"));
        QCOMPARE(store_.read(app, section_, QStringLiteral("PosCorrect")), QStringLiteral("5,-3"));
    }

    void deleteSectionKeepsOthers() {
        const QString app = QStringLiteral("Quillfen for Win");
        QVERIFY(store_.write(app, QStringLiteral("Control"), QStringLiteral("AboutAppVersion"),
                             QStringLiteral("1")));
        QVERIFY(
            store_.write(app, QStringLiteral("Pos"), QStringLiteral("Left"), QStringLiteral("10")));
        QVERIFY(store_.write(app, QStringLiteral("Other"), QStringLiteral("Kept"),
                             QStringLiteral("yes")));
        QVERIFY(store_.deleteSection(app, QStringLiteral("Control")));
        QVERIFY(store_.deleteSection(app, QStringLiteral("Pos")));
        // Deleting a section that does not exist counts as success, so callers need not look for
        // it first.
        QVERIFY(store_.deleteSection(app, QStringLiteral("Missing")));
        QCOMPARE(store_.read(app, QStringLiteral("Control"), QStringLiteral("AboutAppVersion")),
                 QString());
        QCOMPARE(store_.read(app, QStringLiteral("Pos"), QStringLiteral("Left")), QString());
        QCOMPARE(store_.read(app, QStringLiteral("Other"), QStringLiteral("Kept")),
                 QStringLiteral("yes"));
    }

    void writeAllKeepsEveryKeyAndTheLastOfTwins() {
        const QString app = QStringLiteral("Batch");
        // "A" stands in the list twice, with another key between. The values apply in list order,
        // so "2" must win over "1".
        const KeyValues values{{QStringLiteral("A"), QStringLiteral("1")},
                               {QStringLiteral("SetItem(3)"), QStringLiteral("1,0,1")},
                               {QStringLiteral("A"), QStringLiteral("2")},
                               {QStringLiteral("Name"), QStringLiteral("ＭＳ Ｐゴシック")}};
        QVERIFY(store_.writeAll(app, section_, values));
        QCOMPARE(store_.read(app, section_, QStringLiteral("A")), QStringLiteral("2"));
        QCOMPARE(store_.read(app, section_, QStringLiteral("SetItem(3)")), QStringLiteral("1,0,1"));
        QCOMPARE(store_.read(app, section_, QStringLiteral("Name")),
                 QStringLiteral("ＭＳ Ｐゴシック"));
        // An empty batch succeeds and changes nothing; it does not mean that the section is to be
        // emptied.
        QVERIFY(store_.writeAll(app, section_, {}));
        QCOMPARE(store_.read(app, section_, QStringLiteral("A")), QStringLiteral("2"));
    }

    // A file with a line the INI reader does not understand still gives its
    // keys; reading it as empty would make the label printer take the store
    // for a first run and overwrite every setting.
    void brokenLineKeepsTheOtherKeys() {
        SKIP_FOR_THE_REGISTRY();
        const QString app = QStringLiteral("Broken Line");
        QFile file(SettingsStore::location(app));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first header lacks its closing bracket. The keys under the intact second header must
        // still be found; where MainPos ends up is left open.
        file.write("[Settings\nMainPos=1,2,3,4\n[Settings]\nAboutAppVersion=Ver 3.02\n"
                   "PosCorrect=5,-3\n");
        file.close();
        QCOMPARE(store_.read(app, section_, QStringLiteral("AboutAppVersion")),
                 QStringLiteral("Ver 3.02"));
        QCOMPARE(store_.read(app, section_, QStringLiteral("PosCorrect")), QStringLiteral("5,-3"));
        // A write to such a file must carry over the keys it does not touch, so PosCorrect is read
        // again afterwards.
        QVERIFY(store_.write(app, section_, QStringLiteral("MainGridLine"), QStringLiteral("1")));
        QCOMPARE(store_.read(app, section_, QStringLiteral("PosCorrect")), QStringLiteral("5,-3"));
    }

    // A batch reads what single reads read, hand-written lists and broken
    // lines included; it sees this program's writes made while it is open,
    // and once it is closed a change made by hand is seen again.
    void batchReadsWhatSingleReadsRead() {
        SKIP_FOR_THE_REGISTRY();
        const QString app = QStringLiteral("Batch Read");
        const QString other = QStringLiteral("Other App");
        // A second store with the same section and key but another value shows up a batch that
        // answers for the wrong application.
        QVERIFY(store_.write(other, section_, QStringLiteral("A"), QStringLiteral("other")));
        QFile file(SettingsStore::location(app));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // "A" occurs three times: under the broken header, in [Settings] and in [Control]. The
        // quoted "a,b" is one string, unlike the list in PosCorrect, and the escaped bytes are the
        // UTF-8 form of two full-width letters.
        file.write("[Settings\nA=broken\n[Settings]\nA=1\nSetItem%280%29=1,1,1\n"
                   "PosCorrect=5, -3\nName=\"a,b\"\nFace=\xef\xbc\xad\xef\xbc\xb3\n"
                   "[Control]\nA=control\n");
        file.close();
        const QList<std::pair<QString, QString>> keys{
            {section_, QStringLiteral("A")},
            {section_, QStringLiteral("SetItem(0)")},
            {section_, QStringLiteral("PosCorrect")},
            {section_, QStringLiteral("Name")},
            {section_, QStringLiteral("Face")},
            {section_, QStringLiteral("Missing")},
            {QStringLiteral("Control"), QStringLiteral("A")}};
        QStringList single;
        for (const auto& [section, key] : keys)
            single << store_.read(app, section, key);
        // The single reads are first held against literal values; otherwise the batch could agree
        // with them and both be wrong.
        QCOMPARE(single, (QStringList{"1", "1,1,1", "5,-3", "a,b", "ＭＳ", "", "control"}));
        {
            // The batch is open for as long as this object lives. Reads still go through store_,
            // which has to notice the batch by itself.
            const SettingsStore::ReadBatch batch(store_, app);
            QStringList batched;
            for (const auto& [section, key] : keys)
                batched << store_.read(app, section, key);
            QCOMPARE(batched, single);
            QCOMPARE(store_.read(other, section_, QStringLiteral("A")), QStringLiteral("other"));
            // Whatever the open batch holds of the file must follow this write, or the next read
            // would still give "1".
            QVERIFY(store_.write(app, section_, QStringLiteral("A"), QStringLiteral("2")));
            QCOMPARE(store_.read(app, section_, QStringLiteral("A")), QStringLiteral("2"));
            {
                // A nested batch for another application must not displace the outer one: both
                // stores are read while the two are open.
                const SettingsStore::ReadBatch inner(store_, other);
                QCOMPARE(store_.read(other, section_, QStringLiteral("A")),
                         QStringLiteral("other"));
                QCOMPARE(store_.read(app, section_, QStringLiteral("A")), QStringLiteral("2"));
            }
            // Deleting has to show inside the batch just as writing does.
            QVERIFY(store_.deleteSection(app, section_));
            QCOMPARE(store_.read(app, section_, QStringLiteral("A")), QString());
        }
        // Of another size than what is left ([Control]), so that the change
        // shows even within the file time's resolution.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Settings]\nA=by hand\n");
        file.close();
        QCOMPARE(store_.read(app, section_, QStringLiteral("A")), QStringLiteral("by hand"));
    }

    // A folder where the file should be: nothing can be read or written, and
    // the writes say so.
    void unusableStoreReportsFailure() {
        SKIP_FOR_THE_REGISTRY();
        const QString app = QStringLiteral("Unusable");
        QVERIFY(QDir().mkpath(SettingsStore::location(app)));
        QCOMPARE(store_.read(app, section_, QStringLiteral("AboutAppVersion")), QString());
        QVERIFY(!store_.write(app, section_, QStringLiteral("A"), QStringLiteral("1")));
        QVERIFY(!store_.writeAll(app, section_, {{QStringLiteral("A"), QStringLiteral("1")}}));
        // The failed writes must not have replaced the folder with a file.
        QVERIFY(QFileInfo(SettingsStore::location(app)).isDir());
        // Opening a batch on an unreadable store must do no harm either; reads inside it stay
        // empty.
        const SettingsStore::ReadBatch batch(store_, app);
        QCOMPARE(store_.read(app, section_, QStringLiteral("AboutAppVersion")), QString());
    }

    // A store or its lock that is no regular file, and a store far larger
    // than the program ever writes, are refused before anything opens them:
    // a pipe would keep open() waiting for ever, a device may be read without
    // end, a save would put a regular file in its place, a huge file would be
    // read whole. A refused store reads empty; a refused lock leaves the
    // store to be read. Nothing is written, and each stays as it was found.
    void refusedWithoutBeingOpened_data() {
        QTest::addColumn<QString>("kind"); // pipe, device, size:N
        QTest::addColumn<bool>("lock");    // the lock's path, not the store's
        QTest::addColumn<StoreRefusal>("refusal");
        // The limit comes from the store, so the two size rows sit right at its edge: the limit
        // itself is accepted, one byte more is refused.
        const qint64 mib = SettingsStore::largestStoreBytes();
        QTest::newRow("a store that is a named pipe")
            << QStringLiteral("pipe") << false << StoreRefusal::StoreNotARegularFile;
        QTest::newRow("a store that is a link to a device")
            << QStringLiteral("device") << false << StoreRefusal::StoreNotARegularFile;
        QTest::newRow("a store of 1 MiB and a byte")
            << QStringLiteral("size:%1").arg(mib + 1) << false << StoreRefusal::StoreTooLarge;
        QTest::newRow("a store of 1 MiB")
            << QStringLiteral("size:%1").arg(mib) << false << StoreRefusal::None;
        QTest::newRow("a lock that is a named pipe")
            << QStringLiteral("pipe") << true << StoreRefusal::LockNotARegularFile;
        QTest::newRow("a lock that is a link to a device")
            << QStringLiteral("device") << true << StoreRefusal::LockNotARegularFile;
    }
    void refusedWithoutBeingOpened() {
        SKIP_FOR_THE_REGISTRY();
        QFETCH(QString, kind);
        QFETCH(bool, lock);
        QFETCH(StoreRefusal, refusal);
        // The row's name goes into the application's name, so each row gets fresh paths and never
        // meets the pipe or link of an earlier one.
        const QString app = QStringLiteral("Refused ") + QString::fromUtf8(QTest::currentDataTag());
        const QString store = SettingsStore::location(app);
        const QString version = QStringLiteral("Ver 3.02");
        // The store has to be written before its lock is blocked, since no write succeeds
        // afterwards. It also gives the later reads a value to find.
        if (lock)
            QVERIFY(store_.write(app, section_, QStringLiteral("AboutAppVersion"), version));
        // Taken before the pipe is made, because reading a pipe could wait for ever. In the rows
        // about the store itself there is no file yet.
        const QByteArray storeBefore = test::ReadBytes(store);
        const QString path = lock ? store + QStringLiteral(".lock") : store;
        // Declared out here so that the pipe object outlives the branch and lasts until the final
        // checks.
        std::unique_ptr<test::NamedPipe> pipe;
        QByteArray content;
        if (kind == QLatin1String("pipe")) {
            pipe = std::make_unique<test::NamedPipe>(path);
            QVERIFY(pipe->made());
        } else if (kind == QLatin1String("device")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        } else {
            // mid(5) drops "size:", so "size:100" gives 100.
            content = StoreOfSize(kind.mid(5).toLongLong());
            QVERIFY(test::WriteBytes(path, content));
        }

        QCOMPARE(store_.refusal(app), refusal);
        // Only a refused store hides its content. With a refused lock, or no refusal, the version
        // is read; in the 1 MiB row it comes from the text of StoreOfSize, which must therefore
        // carry the same version.
        const bool storeRefused =
            refusal == StoreRefusal::StoreNotARegularFile || refusal == StoreRefusal::StoreTooLarge;
        const QString expected = storeRefused ? QString() : version;
        QCOMPARE(store_.read(app, section_, QStringLiteral("AboutAppVersion")), expected);
        {
            const SettingsStore::ReadBatch batch(store_, app);
            QCOMPARE(store_.read(app, section_, QStringLiteral("AboutAppVersion")), expected);
        }
        QCOMPARE(store_.keys(app).isEmpty(), storeRefused);
        // True for a refused store too, which tells it from one that is not there, although both
        // read empty.
        QVERIFY(store_.holdsContent(app));
        if (refusal == StoreRefusal::None)
            return; // a store that fits is an ordinary one
        QVERIFY(!store_.write(app, section_, QStringLiteral("A"), QStringLiteral("1")));
        QVERIFY(!store_.writeAll(app, section_, {{QStringLiteral("B"), QStringLiteral("2")}}));
        QVERIFY(!store_.deleteSection(app, section_));

        // Each kind is checked in its own way: the pipe by its type, since reading it could block,
        // the link by its target, the large file by its bytes.
        if (pipe)
            QVERIFY(IsNamedPipe(path));
        else if (kind == QLatin1String("device"))
            QCOMPARE(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/null"));
        else
            QCOMPARE(test::ReadBytes(path), content);
        // With a refused lock the store must keep its bytes. With a refused store no lock file may
        // appear, so the refusal has to come before any locking.
        if (lock)
            QCOMPARE(test::ReadBytes(store), storeBefore);
        else
            QVERIFY(!QFileInfo::exists(store + QStringLiteral(".lock")));
    }

    // QSettings would wait for ever on a lock path that is a folder, and
    // 30 s on a lock of another host; the store tries for a moment and then
    // writes nothing. The lock stays as it was found.
    void lockThatCannotBeHadStopsTheWrites_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder") << true;
        QTest::newRow("another host's lock") << false;
    }
    void lockThatCannotBeHadStopsTheWrites() {
        SKIP_FOR_THE_REGISTRY();
        QFETCH(bool, folder);
        const QString app = QStringLiteral("Locked");
        // Written while the lock is still free, so that there is content to protect and to read
        // back.
        QVERIFY(store_.write(app, section_, QStringLiteral("A"), QStringLiteral("1")));
        const QString path = SettingsStore::location(app);
        const QByteArray before = test::ReadBytes(path);
        const QString lock = path + QStringLiteral(".lock");
        // The layout of a QLockFile: process id, application, host. As the host is a different
        // one, the process cannot be looked up here, and the lock does not pass as left over from
        // a dead program.
        const QByteArray foreign = "4242\nTORVAN-K\nanother-host\n";
        QVERIFY(folder ? QDir().mkpath(lock) : test::WriteBytes(lock, foreign));

        QVERIFY(!store_.write(app, section_, QStringLiteral("A"), QStringLiteral("2")));
        QVERIFY(!store_.writeAll(app, section_, {{QStringLiteral("B"), QStringLiteral("3")}}));
        QVERIFY(!store_.deleteSection(app, section_));
        QCOMPARE(test::ReadBytes(path), before);
        // Reading works without the lock, so the old value is still there.
        QCOMPARE(store_.read(app, section_, QStringLiteral("A")), QStringLiteral("1"));
        if (folder)
            QVERIFY(QFileInfo(lock).isDir());
        else
            QCOMPARE(test::ReadBytes(lock), foreign);

        // Once the lock is gone the same store object must write again, so a failure is not
        // remembered. The next row uses the same application and would fail at its first write if
        // the lock stayed.
        QVERIFY(folder ? QDir(lock).removeRecursively() : QFile::remove(lock));
        QVERIFY(store_.write(app, section_, QStringLiteral("A"), QStringLiteral("2")));
        QVERIFY(store_.deleteSection(app, section_));
    }

    void readsWhole_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("whole");
        // Comments, blank lines, CRLF, quotes, escaped keys, a second section and an empty value
        // are all ordinary and must not count as loss.
        QTest::newRow("keys, a comment, blank lines")
            << QByteArray("; by hand\n\n[Settings]\nAboutAppVersion=Ver 3.02\r\n"
                          "MainPos=\"1,2,3,4\"\nSetItem%280%29=1,1,1\n[Other]\nA=\n")
            << true;
        // The open quote carries the value of MainPos past the end of its line, so the lines below
        // are swallowed and are no longer keys of their own.
        QTest::newRow("a quote left open")
            << QByteArray("[Settings]\nAboutAppVersion=Ver 3.02\nMainPos=\"8610,6345\n"
                          "MainViewZoomType=3\nPosCorrect=\"1,2\"\n")
            << false;
        // The file holds a backslash and an n, which the INI reader turns into a real line break
        // inside the value.
        QTest::newRow("a line break in a value")
            << QByteArray("[Settings]\nAboutAppVersion=Ver 3.02\nSetLabelStyle=a\\nb\n") << false;
        // Only one of the two values can be read back, so the other would be lost.
        QTest::newRow("a key twice")
            << QByteArray("[Settings]\nAboutAppVersion=Ver 3.02\nA=1\nA=2\n") << false;
    }
    void readsWhole() {
        SKIP_FOR_THE_REGISTRY();
        QFETCH(QByteArray, text);
        QFETCH(bool, whole);
        const QString app = QStringLiteral("Whole ") + QString::fromUtf8(QTest::currentDataTag());
        QVERIFY(store_.readsWhole(app)); // there is no file yet
        QVERIFY(test::WriteBytes(SettingsStore::location(app), text));
        QCOMPARE(store_.readsWhole(app), whole);
        // A text that is not read whole still gives keys, so a false answer does not mean an
        // unreadable store.
        QVERIFY(!store_.keys(app).isEmpty());
    }
};

// The guiless main sets up a QCoreApplication, so the tests need no display. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
