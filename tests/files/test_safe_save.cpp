// The safe save of the program's files: what a replaced file keeps of the
// previous one (extended attributes, the access control list), and what a
// save written in place leaves when it is killed part way.
#include "files/file_messages.h"
#include "files/label_csv.h"
#include "files/label_file.h"
#include "files/safe_save.h"
#include "safe_save_steps.h" // from label_printer/files/src

#include "file_bytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <functional>

using namespace torvan;
using namespace torvan::test;

namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// The value of the attribute name of the file at path; none when it has none.
std::optional<QByteArray> Attribute(const QString& path, const char* name) {
    const ssize_t size = ::getxattr(Native(path).constData(), name, nullptr, 0);
    if (size < 0)
        return std::nullopt;
    QByteArray value(size, '\0');
    if (::getxattr(Native(path).constData(), name, value.data(), size_t(size)) != size)
        return std::nullopt;
    return value;
}

bool SetAttribute(const QString& path, const char* name, const QByteArray& value) {
    return ::setxattr(Native(path).constData(), name, value.constData(), size_t(value.size()), 0) ==
           0;
}

// An access control list as the kernel keeps it in system.posix_acl_access:
// a version, then entries of tag, permissions and id (little-endian).
QByteArray AccessControlList(uid_t otherUser) {
    struct Entry {
        quint16 tag;
        quint16 perm;
        quint32 id;
    };
    constexpr quint32 kUndefined = 0xFFFFFFFF;
    const Entry entries[] = {
        {0x01, 6, kUndefined}, // the owner: read and write
        {0x02, 4, otherUser},  // another user: read
        {0x04, 4, kUndefined}, // the group: read
        {0x10, 4, kUndefined}, // the mask: read
        {0x20, 0, kUndefined}, // others: nothing
    };
    QByteArray acl;
    const quint32 version = 2;
    acl.append(reinterpret_cast<const char*>(&version), sizeof version);
    for (const Entry& e : entries) {
        acl.append(reinterpret_cast<const char*>(&e.tag), sizeof e.tag);
        acl.append(reinterpret_cast<const char*>(&e.perm), sizeof e.perm);
        acl.append(reinterpret_cast<const char*>(&e.id), sizeof e.id);
    }
    return acl;
}

LabelSheet SheetWithText(const QString& text) {
    LabelSheet sheet;
    FactoryDefaults(sheet);
    sheet.Texts[0].set(0, text);
    return sheet;
}

// Runs save in a child process that is killed (ends at once, as on
// SIGKILL) at step; true when the child got there.
bool KilledAt(safe_save_steps::Step step, const std::function<void()>& save) {
    const pid_t child = ::fork();
    if (child == 0) {
        safe_save_steps::SetStepHook([step](safe_save_steps::Step reached) {
            if (reached == step)
                ::_exit(42);
        });
        save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 42;
}

} // namespace

class TestSafeSave : public QObject {
    Q_OBJECT

private slots:
    // A replaced file keeps the user's extended attributes (file managers
    // keep tags and ratings there) and its access control list.
    void keepsAttributesAndAccessList() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tapes.dat"));
        QVERIFY(WriteLabelFile(SheetWithText(QStringLiteral("前")), path).ok());
        if (!SetAttribute(path, "user.xdg.tags", "ビデオ,映画")) {
            if (errno == ENOTSUP)
                QSKIP("the file system of the temporary folder holds no user attributes");
            QFAIL(std::strerror(errno));
        }
        QVERIFY(SetAttribute(path, "user.rating", "5"));
        const QByteArray acl = AccessControlList(::getuid() + 4321);
        const bool aclHeld = SetAttribute(path, "system.posix_acl_access", acl);
        if (!aclHeld)
            qInfo("no access control lists here (%s): only the attributes are checked",
                  std::strerror(errno));
        struct stat before {};
        QCOMPARE(::stat(Native(path).constData(), &before), 0);

        QVERIFY(WriteLabelFile(SheetWithText(QStringLiteral("後")), path).ok());

        struct stat after {};
        QCOMPARE(::stat(Native(path).constData(), &after), 0);
        QVERIFY(after.st_ino != before.st_ino); // replaced, not written in place
        QCOMPARE(Attribute(path, "user.xdg.tags"), std::optional<QByteArray>("ビデオ,映画"));
        QCOMPARE(Attribute(path, "user.rating"), std::optional<QByteArray>("5"));
        if (aclHeld) {
            QCOMPARE(Attribute(path, "system.posix_acl_access"), std::optional<QByteArray>(acl));
            QCOMPARE(after.st_mode & 0777, before.st_mode & 0777);
        }
    }

    // A save in place (a file with a second name) killed after it wrote the
    // new bytes and before it cut the file to their length leaves the new
    // content and line ends after it, which every reader skips: the label
    // file reads as the new sheet and the list of texts as its new rows,
    // under both names. Killed before it wrote, it leaves the old file.
    void inPlaceSaveKilledPartWay_data() {
        QTest::addColumn<bool>("csv");
        QTest::newRow("label file") << false;
        QTest::newRow("list of texts") << true;
    }
    void inPlaceSaveKilledPartWay() {
        QFETCH(bool, csv);
        QTemporaryDir dir;
        const QString path = dir.filePath(csv ? QStringLiteral("t.csv") : QStringLiteral("t.dat"));
        const QString link = dir.filePath(QStringLiteral("second name"));
        // The old sheet is longer than the new one: its tail is what a kill
        // before the cut would leave behind.
        LabelSheet old = SheetWithText(QString(50, QChar(0x3042)));
        old.LabelCount = 12;
        for (int label = 1; label < kLabelCapacity; ++label)
            old.Texts[label].set(1, QStringLiteral("古い行 %1").arg(label));
        LabelSheet next = SheetWithText(QStringLiteral("新"));
        next.LabelCount = 1;
        auto save = [&](const LabelSheet& sheet) {
            return csv ? WriteCsvFile(sheet, path).ok() : WriteLabelFile(sheet, path).ok();
        };
        QVERIFY(save(old));
        QCOMPARE(::link(Native(path).constData(), Native(link).constData()), 0);
        const QByteArray oldBytes = ReadBytes(path);

        QVERIFY(KilledAt(safe_save_steps::Step::BeforeInPlaceWrite, [&] { (void)save(next); }));
        QCOMPARE(ReadBytes(path), oldBytes);

        QVERIFY(KilledAt(safe_save_steps::Step::BeforeInPlaceCut, [&] { (void)save(next); }));
        const QByteArray left = ReadBytes(path);
        QCOMPARE(left.size(), oldBytes.size());
        QCOMPARE(ReadBytes(link), left);
        if (csv) {
            const CsvReadResult read = ReadCsvFile(path);
            QVERIFY(read.ok());
            QCOMPARE(read.table.rowCount, 1);
            QCOMPARE(read.table.rows[0][0], QStringLiteral("新"));
        } else {
            LabelSheet back;
            QVERIFY(ReadLabelFile(back, path).ok());
            QCOMPARE(back.Texts, next.Texts);
        }
        // What was left is the new file and line ends.
        QVERIFY(save(next));
        const QByteArray newBytes = ReadBytes(path);
        QVERIFY(newBytes.size() < oldBytes.size());
        QCOMPARE(left.left(newBytes.size()), newBytes);
        QCOMPARE(left.mid(newBytes.size()), QByteArray(oldBytes.size() - newBytes.size(), '\n'));
    }

    // The reasons quoted in the messages are the program's Japanese ones
    // whatever the locale: under C they were the system's English.
    void reasonsInJapaneseWhateverTheLocale() {
        const QByteArray before = ::setlocale(LC_ALL, nullptr);
        ::setlocale(LC_ALL, "C");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("file"));
        QVERIFY(WriteBytes(file, "kept"));
        const QString missing = dir.filePath(QStringLiteral("missing/t.dat"));
        const QString underFile = file + QStringLiteral("/t.dat");
        LabelSheet sheet;
        FactoryDefaults(sheet);
        LabelSheet read;
        const struct {
            const char* what;
            QString reason;
            int expected;
        } cases[] = {
            {"save into a missing folder", WriteLabelFile(sheet, missing).reason, ENOENT},
            {"save under a file", WriteLabelFile(sheet, underFile).reason, ENOTDIR},
            {"list of texts into a missing folder", WriteCsvFile(sheet, missing).reason, ENOENT},
            {"open a missing file", ReadLabelFile(read, missing).reason, ENOENT},
            {"open a folder", ReadLabelFile(read, dir.path()).reason, EISDIR},
            {"read a missing list", ReadCsvFile(missing).reason, ENOENT},
            {"read a folder as a list", ReadCsvFile(dir.path()).reason, EISDIR},
        };
        ::setlocale(LC_ALL, before.constData());
        for (const auto& c : cases) {
            QVERIFY2(c.reason == SystemErrorText(c.expected), c.what);
            // Every reason of the table starts with a Japanese character.
            QVERIFY2(!c.reason.isEmpty() && c.reason.at(0).unicode() >= 0x3000, c.what);
        }
    }

    // A name whose bytes are no UTF-8 (EUC-JP from an old share): where Qt
    // cannot hold it, opening says the name cannot be read, not that there
    // is no such file, and a save into such a folder is refused rather than
    // made under another name; where Qt holds it, the file opens by its bytes.
    void namesThatAreNoUtf8() {
        QTemporaryDir dir;
        const QByteArray folderBytes = QFile::encodeName(dir.path()) + "/\xb0\xa1\xa5\xc6";
        QCOMPARE(::mkdir(folderBytes.constData(), 0700), 0);
        const QByteArray fileBytes = folderBytes + "/\xa5\xc6\xa1\xbc\xa5\xd7.dat";
        LabelSheet sheet = SheetWithText(QStringLiteral("テープ"));
        {
            QFile file;
            const int fd = ::open(fileBytes.constData(), O_WRONLY | O_CREAT, 0600);
            QVERIFY(fd >= 0);
            QVERIFY(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
            QVERIFY(WriteLabelFile(sheet, file).ok());
        }
        const QString path = QFile::decodeName(fileBytes);
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        LabelSheet read;
        const LabelFileResult opened = ReadLabelFile(read, path);
        if (QFile::encodeName(path) == fileBytes) {
            qInfo("the locale's encoding holds the bytes: the file opens by them");
            QVERIFY(opened.ok());
            QCOMPARE(read.Texts[0].trimmed(0), QStringLiteral("テープ"));
            return;
        }
        QCOMPARE(opened.error, LabelFileError::UnreadableName);
        QCOMPARE(ReadCsvFile(path).error, CsvReadError::UnreadableName);
        const SaveResult saved =
            SaveFileSafely(QFile::decodeName(folderBytes) + QStringLiteral("/new.dat"), "x");
        QCOMPARE(saved.error, SaveError::UnreadableName);
        QVERIFY(SaveFailureText(saved, path)
                    .endsWith(QStringLiteral("ファイル名を読むことができません.")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "test_safe_save.moc"
