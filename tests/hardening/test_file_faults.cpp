// The file commands of the real main window when the file system refuses:
// saving into a folder without write permission, over a read-only file, onto
// a full file system and to a directory; opening a file that vanishes, one
// without read permission, an empty one, one of only its first line and one
// with mixed line ends; a stock outside the catalogue. Meant to run through
// run_confined.sh, so that permissions hold and a small file system is full.
#include "file_bytes.h"
#include "files/commands/file_commands.h"
#include "files/cp932.h"
#include "files/label_file.h"
#include "main_window_fixture.h"
#include "product_names.h"
#include "scripted_file_dialogs.h"
#include "temp_config.h"
#include "ui/main/application.h"
#include "window_test_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <deque>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace torvan;
using namespace torvan::test;

namespace {

const QString kTitle = QStringLiteral(" - ") + kWindowTitle;

// The example file is built into the program: run as another user, the
// program may not be able to read the checkout it was built from.
QByteArray Example() {
    return ReadBytes(QStringLiteral(":/fixtures/example_301.dat"));
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// Fills the file system under folder, then frees one page, so that a write
// of a label file starts and runs out of room half-way.
bool FillAllButAPage(const QString& folder) {
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    return filler.resize(qMax<qint64>(0, filler.size() - 4096));
}

// A file-size limit makes every write beyond it fail as on a full disk;
// the stand-in where no small file system can be mounted.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    rlimit saved_{};
    void (*handler_)(int) = nullptr;
};

void CheckStop(const PromptRequest& r, const QString& opening, const QString& path) {
    QCOMPARE(r.title, AppTitle());
    QCOMPARE(r.buttons, PromptButtons::Ok);
    QCOMPARE(r.icon, PromptIcon::Stop);
    QVERIFY2(r.text.startsWith(opening + QStringLiteral("\n\n") + QDir::toNativeSeparators(path) +
                               QLatin1Char('\n')),
             qPrintable(r.text));
    // The system's description of the error follows.
    QVERIFY2(r.text.section(QLatin1Char('\n'), 3).size() > 3, qPrintable(r.text));
}

QString Caption(const MainWindow& window) {
    return window.caption();
}

// The texts of all labels, cell by cell.
QList<QString> AllTexts(const LabelSheet& sheet) {
    QList<QString> texts;
    for (const LabelTexts& label : sheet.Texts)
        for (const QString& text : label.text)
            texts.append(text);
    return texts;
}

// The id of a process that has ended.
qint64 DeadProcessId() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

const QString kCannotOpen = QStringLiteral("ファイルを開くことができません.");
const QString kCannotSave = QStringLiteral("ファイルに保存することができません.");

} // namespace

class TestFileFaults : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> dir_;
    const bool root_ = ::geteuid() == 0;
    const QString fullFs_ = qEnvironmentVariable("TORVAN_FULL_FS");

    // A main window that has opened folder/name (a copy of the example) and
    // whose sheet was then changed, as by an editing dialog.
    struct Edited {
        ScriptedFileDialogs dialogs;
        std::optional<MainWindowFixture> f;
        QString path;
        QString caption;
    };
    void openAndEdit(Edited& e, const QString& folder, const QString& name,
                     const QByteArray& content = Example()) {
        e.path = folder + QLatin1Char('/') + name;
        QVERIFY(WriteBytes(e.path, content));
        e.f.emplace(&e.dialogs);
        e.dialogs.answers = {e.path};
        e.f->action(QStringLiteral("mnuFileOpen"))->trigger();
        QVERIFY(e.f->prompt.asked.isEmpty());
        QCOMPARE(Caption(e.f->w()), name.toUpper() + kTitle);
        e.f->w().sheet().Texts[0].set(0, QStringLiteral("変更した題名"));
        MarkModified(e.f->w().sheet(), e.f->w());
        e.caption = Caption(e.f->w());
        QCOMPARE(e.caption, name.toUpper() + kTitle + ModifiedMark());
    }

private slots:
    void initTestCase() {
        qInfo("user id %u; full file system: %s", unsigned(::geteuid()),
              fullFs_.isEmpty() ? "none, a file-size limit instead" : qPrintable(fullFs_));
        QVERIFY(Example().startsWith("torvan-k Ver"));
    }
    void init() {
        EraseStore();
        dir_.emplace();
        QVERIFY(dir_->isValid());
    }
    void cleanup() {
        // Give the folders back their permissions, so that they can go.
        for (const QString& name : Entries(dir_->path()))
            QFile::setPermissions(dir_->filePath(name),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dir_.reset();
        if (!fullFs_.isEmpty())
            for (const QString& name : Entries(fullFs_))
                QFile::remove(fullFs_ + QLatin1Char('/') + name);
    }

    // Every refused save shows the writer's message and keeps the previous
    // file byte for byte, with no temporary file left beside it; the sheet
    // stays modified under its caption, so that nothing looks saved.
    void refusedSaves_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("folder without write permission, Save As a new file")
            << "locked folder" << true;
        QTest::newRow("read-only file, Save") << "read-only file" << false;
        QTest::newRow("read-only file, Save As") << "read-only file" << true;
        QTest::newRow("full file system, Save") << "full" << false;
        QTest::newRow("full file system, Save As") << "full" << true;
        QTest::newRow("full file system, a file with a second name") << "full, linked" << false;
    }
    void refusedSaves() {
        QFETCH(QString, fault);
        QFETCH(bool, saveAs);
        const bool full = fault.startsWith(QLatin1String("full"));
        const bool linked = fault == QLatin1String("full, linked");
        if (!full && root_)
            QSKIP("root writes anywhere: run this test through run_confined.sh");

        QString folder = dir_->filePath(QStringLiteral("labels"));
        if (full && !fullFs_.isEmpty())
            folder = fullFs_;
        QVERIFY(QDir().mkpath(folder));
        Edited e;
        openAndEdit(e, folder, QStringLiteral("previous.dat"));
        const QByteArray previous = ReadBytes(e.path);
        QVERIFY(!previous.isEmpty());
        const QString link = folder + QStringLiteral("/second name.dat");
        if (linked) {
            // Saved in place: the room that the file has already would do
            // for a change of a few bytes.
            QCOMPARE(
                ::link(QFile::encodeName(e.path).constData(), QFile::encodeName(link).constData()),
                0);
            for (LabelTexts& label : e.f->w().sheet().Texts)
                for (int item = 0; item < kItemCount; ++item)
                    label.set(item, QString(40, QChar(0x3042)));
        }
        // In a folder without write permission a new file cannot be made.
        const QString target =
            fault == QLatin1String("locked folder") ? folder + QStringLiteral("/new.dat") : e.path;

        std::optional<FileSizeLimit> limit;
        if (fault == QLatin1String("locked folder"))
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        else if (fault == QLatin1String("read-only file"))
            QVERIFY(QFile::setPermissions(e.path, QFile::ReadOwner | QFile::ReadOther));
        else if (!fullFs_.isEmpty())
            QVERIFY(FillAllButAPage(folder));
        else
            limit.emplace(4096); // the file is about 10 KB
        const QStringList before = Entries(folder);

        if (saveAs) {
            e.dialogs.answers = {target};
            e.f->action(QStringLiteral("mnuFileUpdate"))->trigger();
        } else {
            e.f->action(QStringLiteral("mnuFileSave"))->trigger();
        }
        limit.reset();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(e.f->prompt.asked.size(), 1);
        CheckStop(e.f->prompt.asked[0], full ? kCannotSave : kCannotOpen, target);
        QCOMPARE(ReadBytes(e.path), previous);
        if (linked)
            QCOMPARE(ReadBytes(link), previous);
        QCOMPARE(Entries(folder), before);
        QVERIFY(e.f->w().sheet().isModified());
        QCOMPARE(Caption(e.f->w()), e.caption);
        QCOMPARE(e.f->w().sheet().FilePath, target);

        // Once there is room again, the same Save goes through.
        QFile::remove(folder + QStringLiteral("/filler"));
        QFile::setPermissions(e.path, QFile::ReadOwner | QFile::WriteOwner);
        e.f->prompt.asked.clear();
        e.f->action(QStringLiteral("mnuFileSave"))->trigger();
        QVERIFY(e.f->prompt.asked.isEmpty());
        QVERIFY(!e.f->w().sheet().isModified());
        QCOMPARE(Caption(e.f->w()), QFileInfo(target).fileName().toUpper() + kTitle);
        QVERIFY(ReadBytes(target) != previous);
        QVERIFY(!ReadBytes(target).isEmpty());
        if (linked)
            QCOMPARE(ReadBytes(link), ReadBytes(e.path));
    }

    // Saves that keep the file the user has: a writable file in a folder
    // without write permission (no temporary file can be made beside it)
    // and a file with a second name (a new file would leave the old content
    // under the other name) are written in place: the same file, the new
    // content under every name, and nothing else in the folder.
    void savesInPlace_data() {
        QTest::addColumn<bool>("lockedFolder");
        QTest::newRow("a writable file in a folder without write permission") << true;
        QTest::newRow("a file with a second name") << false;
    }
    void savesInPlace() {
        QFETCH(bool, lockedFolder);
        if (lockedFolder && root_)
            QSKIP("root writes anywhere: run this test through run_confined.sh");
        const QString folder = dir_->filePath(QStringLiteral("labels"));
        QVERIFY(QDir().mkpath(folder));
        Edited e;
        openAndEdit(e, folder, QStringLiteral("previous.dat"));
        const QString link = folder + QStringLiteral("/second name.dat");
        if (lockedFolder)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        else
            QCOMPARE(
                ::link(QFile::encodeName(e.path).constData(), QFile::encodeName(link).constData()),
                0);
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(e.path).constData(), &before), 0);
        const QStringList entries = Entries(folder);

        e.f->action(QStringLiteral("mnuFileSave"))->trigger();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(e.f->prompt.asked.isEmpty());
        QVERIFY(!e.f->w().sheet().isModified());
        QCOMPARE(Caption(e.f->w()), QStringLiteral("PREVIOUS.DAT") + kTitle);
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(e.path).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(Entries(folder), entries);
        LabelSheet back;
        QVERIFY(ReadLabelFile(back, e.path).ok());
        QCOMPARE(back.Texts[0].text[0].trimmed(), QStringLiteral("変更した題名"));
        QCOMPARE(QString(AllTexts(back).join(QString())),
                 QString(AllTexts(e.f->w().sheet()).join(QString())));
        if (!lockedFolder)
            QCOMPARE(ReadBytes(link), ReadBytes(e.path));
    }

    // A save killed after it wrote its temporary file and before it put it
    // in place leaves ".previous.dat.torvan-k-<host>-<process>.tmp" beside
    // the file. Save, Save As and opening the file at a start-up remove the
    // leftovers of their file whose process is gone, and nothing else: not
    // the user's own copies, however much they look like a label file and
    // a random name, nor a temporary file of a process still running or of
    // another host (a shared home), nor a link of that name.
    void leftoverOfAKilledSave() {
        Edited e;
        openAndEdit(e, dir_->path(), QStringLiteral("previous.dat"));
        const QByteArray complete = ReadBytes(e.path);
        const QString host = QSysInfo::machineHostName();
        auto temporary = [&](const QString& file, const QString& madeOn, qint64 pid) {
            return dir_->filePath(
                QStringLiteral(".%1.torvan-k-%2-%3.tmp").arg(file, madeOn).arg(pid));
        };
        const QStringList usersOwn{
            QStringLiteral("previous.dat.myCopy"),
            QStringLiteral("previous.dat.backUp"),
            QStringLiteral("previous.dat.oldVER"),
            QStringLiteral("previous.dat.oDxBoH"),
            QStringLiteral(".previous.dat.swp"),
            QStringLiteral("previous.dat.tmp"),
            QFileInfo(temporary(QStringLiteral("previous.dat"), host, 1)).fileName(), // running
            QFileInfo(temporary(QStringLiteral("previous.dat"), QStringLiteral("other-host"),
                                DeadProcessId()))
                .fileName()};
        for (const QString& name : usersOwn)
            QVERIFY(WriteBytes(dir_->filePath(name), complete));
        const QString link = temporary(QStringLiteral("previous.dat"), host, DeadProcessId());
        QVERIFY(QFile::link(dir_->filePath(usersOwn[0]), link));
        const QStringList kept = Entries(dir_->path());

        auto leaveLeftover = [&](const QString& file) {
            const QString path = temporary(file, host, DeadProcessId());
            return WriteBytes(path, complete) ? path : QString();
        };
        auto checkKept = [&](QStringList expected) {
            QStringList entries = Entries(dir_->path());
            entries.sort();
            expected.sort();
            QCOMPARE(entries, expected);
            for (const QString& name : usersOwn)
                QCOMPARE(ReadBytes(dir_->filePath(name)), complete);
            QVERIFY(QFileInfo(link).isSymLink());
        };

        const QString ofSave = leaveLeftover(QStringLiteral("previous.dat"));
        QVERIFY(QFileInfo::exists(ofSave));
        e.f->action(QStringLiteral("mnuFileSave"))->trigger();
        QVERIFY(e.f->prompt.asked.isEmpty());
        QVERIFY(!e.f->w().sheet().isModified());
        QVERIFY(!QFileInfo::exists(ofSave));
        checkKept(kept);

        const QString ofSaveAs = leaveLeftover(QStringLiteral("copy.dat"));
        QVERIFY(QFileInfo::exists(ofSaveAs));
        e.dialogs.answers = {dir_->filePath(QStringLiteral("copy.dat"))};
        e.f->action(QStringLiteral("mnuFileUpdate"))->trigger();
        QVERIFY(e.f->prompt.asked.isEmpty());
        QVERIFY(!QFileInfo::exists(ofSaveAs));
        QStringList withCopy = kept;
        withCopy.append(QStringLiteral("copy.dat"));
        checkKept(withCopy);
        e.f.reset();

        // A kill at the rename leaves a complete temporary file, which the
        // next start that opens the file removes.
        const QString ofStart = leaveLeftover(QStringLiteral("previous.dat"));
        QVERIFY(QFileInfo::exists(ofStart));
        MainWindowFixture started;
        QVERIFY(started.w().fileCommands().OpenPath(e.path));
        QVERIFY(started.prompt.asked.isEmpty());
        QVERIFY(!QFileInfo::exists(ofStart));
        checkKept(withCopy);
    }

    // Another program (or a second window of this one) replaced the file
    // after it was opened: Save asks first. いいえ keeps the other
    // program's file and the modified sheet under its caption; はい writes.
    void saveOverAFileReplacedSince() {
        Edited e;
        openAndEdit(e, dir_->path(), QStringLiteral("previous.dat"));
        const QString other = dir_->filePath(QStringLiteral("other.dat"));
        QVERIFY(WriteBytes(other,
                           Example().replace("torvan-k Ver3.01\r\n", "torvan-k Ver3.01\r\nOTHER")));
        QCOMPARE(
            ::rename(QFile::encodeName(other).constData(), QFile::encodeName(e.path).constData()),
            0);
        const QByteArray theirs = ReadBytes(e.path);

        e.f->prompt.answers = {PromptAnswer::No};
        e.f->action(QStringLiteral("mnuFileSave"))->trigger();
        QCOMPARE(e.f->prompt.asked.size(), 1);
        QCOMPARE(e.f->prompt.asked[0].text, ChangedFileQuestion().text);
        QCOMPARE(e.f->prompt.asked[0].buttons, PromptButtons::YesNo);
        QCOMPARE(e.f->prompt.asked[0].title, AppTitle());
        QCOMPARE(ReadBytes(e.path), theirs);
        QVERIFY(e.f->w().sheet().isModified());
        QCOMPARE(Caption(e.f->w()), e.caption);

        e.f->prompt.answers = {PromptAnswer::Yes};
        e.f->action(QStringLiteral("mnuFileSave"))->trigger();
        QCOMPARE(e.f->prompt.asked.size(), 2);
        QVERIFY(!e.f->w().sheet().isModified());
        LabelSheet back;
        QVERIFY(ReadLabelFile(back, e.path).ok());
        QCOMPARE(back.Texts[0].trimmed(0), QStringLiteral("変更した題名"));
    }

    // A file with bytes that are no code page 932 (they read as U+FFFD) in
    // two texts, a font name and the stock's name opens, and saves: the
    // bytes go back as they were while their field is unchanged. A field
    // changed around them gets "?" in their place, and one message names
    // it; the next save has nothing more to say.
    void bytesThatAreNoCharacter() {
        QList<QByteArray> lines = Example().split('\n');
        lines[21] = "AB\x86\xfc"
                    "CD,second,,,,,,,,\r"; // №21, items 1 and 2
        lines[3] = "x\x85\xa0"
                   "y,,,,,,,,,\r";                           // №3, item 1
        QList<QByteArray> attributes = lines[35].split(','); // №5
        attributes[10] = "Bad\x86\x90"
                         "Font";
        lines[35] = attributes.join(',');
        QList<QByteArray> settings = lines[61].split(',');
        settings[4] = "Stock\x85";
        lines[61] = settings.join(',');
        const QByteArray damaged = lines.join('\n');

        Edited e;
        openAndEdit(e, dir_->path(), QStringLiteral("damaged.dat"), damaged);
        QCOMPARE(e.f->w().sheet().Texts[20].trimmed(0), QStringLiteral("AB\uFFFDCD"));
        e.f->action(QStringLiteral("mnuFileSave"))->trigger();
        QVERIFY(e.f->prompt.asked.isEmpty());
        QVERIFY(!e.f->w().sheet().isModified());
        QList<QByteArray> saved = ReadBytes(e.path).split('\n');
        QCOMPARE(saved.size(), lines.size());
        QVERIFY(saved[1].startsWith(EncodeCp932(QStringLiteral("変更した題名,"))));
        saved[1] = lines[1];
        QCOMPARE(saved, lines);

        e.f->w().sheet().Texts[2].set(0, QStringLiteral("x\uFFFDyz"));
        MarkModified(e.f->w().sheet(), e.f->w());
        e.f->action(QStringLiteral("mnuFileSave"))->trigger();
        QCOMPARE(e.f->prompt.asked.size(), 1);
        const PromptRequest& told = e.f->prompt.asked[0];
        QCOMPARE(told.title, AppTitle());
        QCOMPARE(told.icon, PromptIcon::Exclamation);
        QVERIFY2(told.text.endsWith(QStringLiteral("\n\n№3 の 項目１")), qPrintable(told.text));
        QVERIFY(!e.f->w().sheet().isModified());
        saved = ReadBytes(e.path).split('\n');
        QCOMPARE(saved[3], QByteArray("x?yz,,,,,,,,,\r"));
        QCOMPARE(saved[21], lines[21]);
        QCOMPARE(saved[35], lines[35]);
        QCOMPARE(saved[61], lines[61]);
        QCOMPARE(e.f->w().sheet().Texts[2].trimmed(0), QStringLiteral("x?yz"));

        MarkModified(e.f->w().sheet(), e.f->w());
        e.f->action(QStringLiteral("mnuFileSave"))->trigger();
        QCOMPARE(e.f->prompt.asked.size(), 1);
        QCOMPARE(ReadBytes(e.path).split('\n'), saved);
    }

    // Save As to a path that is a directory: the message, the directory and
    // the previous file as they were; the chosen name is kept, the rest not.
    void saveAsToADirectory() {
        Edited e;
        openAndEdit(e, dir_->path(), QStringLiteral("previous.dat"));
        const QString folder = dir_->filePath(QStringLiteral("folder.dat"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(WriteBytes(folder + QStringLiteral("/inside.txt"), "keep"));
        const QStringList before = Entries(dir_->path());

        e.dialogs.answers = {folder};
        e.f->action(QStringLiteral("mnuFileUpdate"))->trigger();

        QCOMPARE(e.f->prompt.asked.size(), 1);
        CheckStop(e.f->prompt.asked[0], kCannotOpen, folder);
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(Entries(folder), QStringList{QStringLiteral("inside.txt")});
        QCOMPARE(Entries(dir_->path()), before);
        QCOMPARE(ReadBytes(e.path), Example());
        QVERIFY(e.f->w().sheet().isModified());
        QCOMPARE(Caption(e.f->w()), e.caption);
        QCOMPARE(e.f->w().sheet().FilePath, folder);
    }

    // Save As onto a named pipe: refused; the pipe stays a pipe (a save that
    // replaces the file would have put a regular file in its place).
    void saveAsOntoANamedPipe() {
        Edited e;
        openAndEdit(e, dir_->path(), QStringLiteral("previous.dat"));
        const QString pipe = dir_->filePath(QStringLiteral("pipe.dat"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

        e.dialogs.answers = {pipe};
        e.f->action(QStringLiteral("mnuFileUpdate"))->trigger();

        QCOMPARE(e.f->prompt.asked.size(), 1);
        CheckStop(e.f->prompt.asked[0], kCannotOpen, pipe);
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QCOMPARE(ReadBytes(e.path), Example());
        QVERIFY(e.f->w().sheet().isModified());
        QCOMPARE(Caption(e.f->w()), e.caption);
    }

    // A refused Open leaves the sheet, its file, Modified and the caption as
    // they were, so that a following Save still writes the previous file.
    void refusedOpens_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("vanishes after the dialog") << "vanishes";
        QTest::newRow("no read permission") << "unreadable";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("a named pipe") << "pipe";
        QTest::newRow("a device") << "device";
    }
    void refusedOpens() {
        QFETCH(QString, fault);
        if (fault == QLatin1String("unreadable") && root_)
            QSKIP("root reads anything: run this test through run_confined.sh");
        Edited e;
        openAndEdit(e, dir_->path(), QStringLiteral("previous.dat"));
        const QString bad = dir_->filePath(QStringLiteral("bad.dat"));
        if (fault == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);
        else if (fault == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), bad));
        else
            QVERIFY(WriteBytes(bad, fault == QLatin1String("empty") ? QByteArray() : Example()));
        if (fault == QLatin1String("vanishes"))
            e.dialogs.beforeAnswer = [bad] { QFile::remove(bad); };
        if (fault == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(bad, QFile::WriteOwner));
        const LabelSheet before = e.f->w().sheet();

        e.f->prompt.answers = {PromptAnswer::No}; // keep the changes out of it
        e.dialogs.answers = {bad};
        e.f->action(QStringLiteral("mnuFileOpen"))->trigger();

        QCOMPARE(e.f->prompt.asked.size(), 2);
        const PromptRequest& stop = e.f->prompt.asked[1];
        if (fault == QLatin1String("empty")) {
            QCOMPARE(stop.text, QStringLiteral("選択したファイルを読むことができません.\n\n"
                                               "古いバージョンのファイルか、または "
                                               "Torvane for Win のファイルではありません."));
            QCOMPARE(stop.icon, PromptIcon::Stop);
        } else {
            CheckStop(stop, kCannotOpen, bad);
        }
        const LabelSheet& after = e.f->w().sheet();
        QCOMPARE(AllTexts(after), AllTexts(before));
        QCOMPARE(after.Attributes, before.Attributes);
        QCOMPARE(after.LabelStyle, before.LabelStyle);
        QCOMPARE(after.FilePath, e.path);
        QVERIFY(after.isModified());
        QCOMPARE(Caption(e.f->w()), e.caption);

        e.f->prompt.asked.clear();
        e.f->action(QStringLiteral("mnuFileSave"))->trigger();
        QVERIFY(e.f->prompt.asked.isEmpty());
        QVERIFY(ReadBytes(e.path) != Example());
        QCOMPARE(Caption(e.f->w()), QStringLiteral("PREVIOUS.DAT") + kTitle);
    }

    // A file of only its first line is a label file that ended early: text
    // 0 of every label is emptied, the other texts and all attributes stay.
    void openOnlyTheFirstLine() {
        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        LabelSheet& sheet = f.w().sheet();
        sheet.Texts[3].set(0, QStringLiteral("消える"));
        sheet.Texts[3].set(1, QStringLiteral("残る"));
        const auto attributes = sheet.Attributes;
        const QString style = sheet.LabelStyle;
        const QString path = dir_->filePath(QStringLiteral("first.dat"));
        QVERIFY(WriteBytes(path, "torvan-k Ver3.01\r\n"));

        dialogs.answers = {path};
        f.action(QStringLiteral("mnuFileOpen"))->trigger();

        QVERIFY(f.prompt.asked.isEmpty());
        QCOMPARE(Caption(f.w()), QStringLiteral("FIRST.DAT") + kTitle);
        QVERIFY(!sheet.isModified());
        QCOMPARE(sheet.Texts[3].trimmed(0), QString());
        QCOMPARE(sheet.Texts[3].trimmed(1), QStringLiteral("残る"));
        QCOMPARE(sheet.Attributes, attributes);
        QCOMPARE(sheet.LabelStyle, style);
    }

    // CR LF, LF alone and CR alone in one file read as CR LF throughout.
    void openMixedLineEnds() {
        QByteArray mixed;
        const QList<QByteArray> lines = Example().split('\n');
        const char* ends[] = {"\r\n", "\n", "\r"};
        for (int i = 0; i < lines.size(); ++i) {
            QByteArray line = lines[i];
            if (line.endsWith('\r'))
                line.chop(1);
            if (i + 1 < lines.size())
                line += ends[i % 3];
            mixed += line;
        }
        const QString path = dir_->filePath(QStringLiteral("mixed.dat"));
        QVERIFY(WriteBytes(path, mixed));

        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        LabelSheet expected = f.w().sheet();
        ScriptedPrompt silent;
        const QString example = dir_->filePath(QStringLiteral("example.dat"));
        QVERIFY(WriteBytes(example, Example()));
        QVERIFY(ReadLabelFileReporting(expected, example, silent));

        dialogs.answers = {path};
        f.action(QStringLiteral("mnuFileOpen"))->trigger();
        QVERIFY(f.prompt.asked.isEmpty());
        QCOMPARE(Caption(f.w()), QStringLiteral("MIXED.DAT") + kTitle);
        QCOMPARE(AllTexts(f.w().sheet()), AllTexts(expected));
        QCOMPARE(f.w().sheet().Attributes, expected.Attributes);
        QCOMPARE(f.w().sheet().LabelStyle, expected.LabelStyle);
    }

    // A stock the catalogue does not know: the sheet opens blank and without
    // a message, prints nothing, and saves and reopens under the same name.
    void unknownStockInAFile() {
        const QString unknown = QStringLiteral("未知のレーベル ＶＨＳ-99");
        QList<QByteArray> lines = Example().split('\n');
        QList<QByteArray> fields = lines[61].split(',');
        fields[4] = EncodeCp932(unknown);
        lines[61] = fields.join(',');
        const QString path = dir_->filePath(QStringLiteral("unknown.dat"));
        QVERIFY(WriteBytes(path, lines.join('\n')));

        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        dialogs.answers = {path};
        f.action(QStringLiteral("mnuFileOpen"))->trigger();
        QVERIFY(f.prompt.asked.isEmpty());
        QCOMPARE(f.w().sheet().LabelStyle, unknown);
        QCOMPARE(Caption(f.w()), QStringLiteral("UNKNOWN.DAT") + kTitle);
        const QImage shown = f.w().surface().image();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QCOMPARE(shown.pixel(x, y), shown.pixel(0, 0));

        // Printing sends nothing (with no printer there, anything sent would
        // have brought the printer message).
        f.prompt.answers = {PromptAnswer::Ok};
        f.action(QStringLiteral("mnuPrintPrint"))->trigger();
        QCOMPARE(f.prompt.asked.size(), 1);

        const QString copy = dir_->filePath(QStringLiteral("copy.dat"));
        dialogs.answers = {copy};
        f.action(QStringLiteral("mnuFileUpdate"))->trigger();
        QCOMPARE(f.prompt.asked.size(), 1);
        QCOMPARE(Caption(f.w()), QStringLiteral("COPY.DAT") + kTitle);
        QCOMPARE(ReadBytes(copy).split('\n').value(61).split(',').value(4), EncodeCp932(unknown));

        ScriptedFileDialogs again;
        MainWindowFixture g(&again);
        again.answers = {copy};
        g.action(QStringLiteral("mnuFileOpen"))->trigger();
        QVERIFY(g.prompt.asked.isEmpty());
        QCOMPARE(g.w().sheet().LabelStyle, unknown);
        QCOMPARE(AllTexts(g.w().sheet()), AllTexts(f.w().sheet()));
    }
};

TORVAN_UI_TEST_MAIN(TestFileFaults)

#include "test_file_faults.moc"
