// The file commands without a screen: New, Open, Save, Save As and the
// exit's question, through their question and dialog paths, against real
// label files in a temporary folder.

#include "files/commands/file_commands.h"
#include "files/label_file.h"
#include "model/stock_catalogue.h"
#include "scripted_file_dialogs.h"
#include "scripted_prompt.h"
#include "settings/label_settings.h"
#include "settings_store/settings_store.h"
#include "temp_config.h"

#include <QFile>

#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

#include <deque>

#include <unistd.h>

using namespace torvan;
using torvan::test::ScriptedFileDialogs;
using torvan::test::ScriptedPrompt;

namespace {

// Drives FileCommands with queued answers in place of a user, then compares the sheet, the
// caption, the recorded questions and the files on disk. A Fixture holds the objects that the
// commands share, set up as for a first start. A test queues the answers for prompts and dialogs
// before it runs a command, in the order in which they will be taken. Files to open come from a
// separate Fixture, and several tests read a saved file back into a fresh sheet, so that they
// check the disk and not memory. The window is reduced to its caption string.
class FakeWindow : public CaptionOwner {
public:
    QString title = QStringLiteral("無題 - Torvane for Win");

    QString caption() const override { return title; }
    void setCaption(const QString& caption) override { title = caption; }
};

// The data tables carry these values as int, and the tests cast them back before calling run.
enum class Command { New, Open, Exit };

} // namespace

class TestFileCommands : public QObject {
    Q_OBJECT

    struct Fixture {
        // The order of these members matters: they are constructed from top to bottom, settings
        // takes store, and commands takes six of the members above it, so commands has to stay
        // last.
        SettingsStore store;
        LabelSettings settings{store};
        LabelSheet sheet;
        WorkingSheet working;
        ScriptedPrompt prompt;
        ScriptedFileDialogs dialogs;
        FakeWindow window;
        FileCommands commands{sheet, working, settings, prompt, dialogs, window};

        Fixture() {
            // Emptied first, so that values stored by an earlier Fixture, such as the correction
            // saved in newGivesTheDefaultSheet, do not reach the next test. A QVERIFY here would
            // leave just the constructor and let the test run on; qFatal ends the run.
            if (!store.deleteSection(LabelSettings::application(), LabelSettings::section()))
                qFatal("could not empty the settings store");
            // The section is empty at this point, so the sheet gets its first-start values. Tests
            // build on them, for instance on the label count of 11.
            settings.CheckSettingsVersion(sheet, FirstRunGeometry{});
            settings.ReadStartupValues(sheet);
            ApplyLabelCount(sheet);
        }
        // A modified sheet with one text typed.
        void typeText(const QString& text) {
            sheet.Texts[0].set(0, text);
            // Brings the sheet's modified state and the caption along with the text; the tests
            // expect isModified() and a caption ending in (更新) after this call.
            MarkModified(sheet, window);
        }
        bool run(Command command) {
            switch (command) {
            case Command::New:
                return commands.New();
            case Command::Open:
                return commands.Open();
            case Command::Exit:
                return commands.ConfirmExit();
            }
            // Each enumerator returns inside the switch, so this is reached just for an int cast
            // to a value that is no Command.
            return false;
        }
    };

    // One folder serves all tests and rows, because main makes a single TestFileCommands. Files
    // stay in it from one test to the next, so a test that expects a file to be absent has to
    // remove it first.
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

    // A label file with one text written by the program itself.
    QString writeLabelFile(const QString& name, const QString& text) {
        // A Fixture of its own keeps the caller's sheet and queued answers untouched. Its
        // constructor empties the settings section, so call this helper before storing settings
        // that a test depends on.
        Fixture f;
        f.sheet.Texts[0].set(0, text);
        ScriptedPrompt prompt;
        const QString p = path(name);
        // QVERIFY returns without a value and so does not fit a function that returns a QString.
        if (!WriteLabelFileReporting(f.sheet, p, prompt))
            qFatal("could not write the fixture label file");
        return p;
    }

private slots:
    void captionOfUntitledAndNamedSheets() {
        LabelSheet sheet;
        QCOMPARE(SheetCaption(sheet), QStringLiteral("無題 - Torvane for Win"));
        // Path and title differ here: the expected TAPE-01.DAT shows that the caption comes from
        // FileTitle, in upper case, and not from the name in FilePath.
        sheet.FilePath = path(QStringLiteral("tape.dat"));
        sheet.FileTitle = QStringLiteral("Tape-01.dat");
        QCOMPARE(SheetCaption(sheet), QStringLiteral("TAPE-01.DAT - Torvane for Win"));
    }

    // New, Open and Exit on an unmodified sheet ask nothing.
    void unmodifiedSheetAsksNothing_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("New") << int(Command::New);
        QTest::newRow("Open") << int(Command::Open);
        QTest::newRow("Exit") << int(Command::Exit);
    }
    void unmodifiedSheetAsksNothing() {
        QFETCH(int, command);
        Fixture f;
        // Taken by the Open row; New and Exit run without a dialog and leave it in the queue.
        f.dialogs.answers = {writeLabelFile(QStringLiteral("plain.dat"), QStringLiteral("A"))};
        QVERIFY(f.run(Command(command)));
        QVERIFY(f.prompt.asked.isEmpty());
    }

    // The question and where each answer leads, for the three commands that
    // ask. "saved" tells whether Yes found a file to save to.
    void unsavedChangesQuestion_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // the Save As dialog's answer, "" cancels
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("fileWritten");
        const int yes = int(PromptAnswer::Yes), no = int(PromptAnswer::No),
                  cancel = int(PromptAnswer::Cancel);
        // Three commands with four outcomes each give twelve rows. The first entry spells out
        // std::pair, from which the type of the two braced entries follows.
        for (auto [name, command] :
             {std::pair{"New", Command::New}, {"Open", Command::Open}, {"Exit", Command::Exit}}) {
            const QByteArray n(name);
            QTest::newRow(n + " No") << int(command) << no << QString() << true << false;
            QTest::newRow(n + " Cancel") << int(command) << cancel << QString() << false << false;
            QTest::newRow(n + " Yes, saved")
                << int(command) << yes << QStringLiteral("kept-") + n + ".dat" << true << true;
            // Mended: Yes and then the Save As dialog cancelled stops.
            QTest::newRow(n + " Yes, Save As cancelled")
                << int(command) << yes << QString() << false << false;
        }
    }
    // Runs one command on a modified sheet and checks the question's wording, whether the command
    // went on, and whether a file was written.
    void unsavedChangesQuestion() {
        QFETCH(int, command);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, goesOn);
        QFETCH(bool, fileWritten);
        Fixture f;
        f.typeText(QStringLiteral("録画１"));
        // An empty name has to stay empty, since that is how the scripted dialog cancels; path()
        // would turn it into the folder's path.
        const QString target = saveAs.isEmpty() ? QString() : path(saveAs);
        // A file left by an earlier run of the row would make the exists check below pass without
        // a save.
        if (!target.isEmpty())
            QFile::remove(target);
        f.prompt.answers = {PromptAnswer(answer)};
        if (PromptAnswer(answer) == PromptAnswer::Yes)
            f.dialogs.answers.push_back(target); // the Save As dialog that Save opens
        // Queued behind the Save As answer, as Open asks for its file after the save. With Yes,
        // Open takes target first and other.dat second; with No, nothing was queued before it, so
        // it takes other.dat at once. New and Exit leave it unused.
        f.dialogs.answers.push_back(
            writeLabelFile(QStringLiteral("other.dat"), QStringLiteral("B")));

        QCOMPARE(f.run(Command(command)), goesOn);

        QCOMPARE(f.prompt.asked.size(), 1);
        const PromptRequest& q = f.prompt.asked.first();
        QCOMPARE(q.text, QStringLiteral("データが変更されています、保存しますか？"));
        QCOMPARE(q.title, QStringLiteral("Torvane for Win"));
        QCOMPARE(q.buttons, PromptButtons::YesNoCancel);
        QCOMPARE(q.icon, PromptIcon::Question);
        // In the rows that save nothing, target is empty, and QFile::exists is false for an empty
        // name.
        QCOMPARE(QFile::exists(target), fileWritten);
        if (!goesOn) {
            // Nothing the user chose to keep is gone.
            QCOMPARE(f.sheet.Texts[0].trimmed(0), QStringLiteral("録画１"));
            QVERIFY(f.sheet.isModified());
            QVERIFY(f.window.title.endsWith(QStringLiteral("(更新)")));
        }
    }

    // Yes, and the file cannot be written (a read-only folder): the writer's
    // message, and the command stops.
    void yesWithFailedWriteStops() {
        Fixture f;
        f.typeText(QStringLiteral("残す"));
        // Two prompts are expected: Yes answers the question about unsaved changes, Ok closes the
        // message about the failed write.
        f.prompt.answers = {PromptAnswer::Yes, PromptAnswer::Ok};
        // Folders cannot be created under /proc, even by root, so the write fails whoever runs the
        // test.
        f.dialogs.answers = {QStringLiteral("/proc/no-such-folder/x.dat")};
        QVERIFY(!f.commands.New());
        QCOMPARE(f.prompt.asked.size(), 2);
        QCOMPARE(f.prompt.asked[1].icon, PromptIcon::Stop);
        QCOMPARE(f.sheet.Texts[0].trimmed(0), QStringLiteral("残す"));
        QVERIFY(f.sheet.isModified());
    }

    // Gives the sheet values that differ from the defaults, so that each comparison after New
    // shows a real reset.
    void newGivesTheDefaultSheet() {
        Fixture f;
        f.sheet.LabelStyle = StockNames().at(0);
        f.sheet.PosCorrectX = 7;
        f.sheet.FilePath = path(QStringLiteral("old.dat"));
        f.sheet.FileTitle = QStringLiteral("old.dat");
        // New has to take the correction from the settings, not keep the sheet's and not fall back
        // to zero: PosCorrectX goes from 7 to 3, and PosCorrectY becomes -2.
        f.settings.SaveDefaultCorrection(3, -2);
        f.typeText(QStringLiteral("消える"));
        f.prompt.answers = {PromptAnswer::No};
        QVERIFY(f.commands.New());
        QCOMPARE(f.sheet.Texts[0].trimmed(0), QString());
        QCOMPARE(f.sheet.LabelStyle, DefaultStockName());
        QCOMPARE(f.sheet.LabelCount, int16_t(11));
        QCOMPARE(f.sheet.PosCorrectX, int16_t(3));
        QCOMPARE(f.sheet.PosCorrectY, int16_t(-2));
        QVERIFY(f.sheet.FilePath.isEmpty());
        QVERIFY(f.sheet.FileTitle.isEmpty());
        QVERIFY(!f.sheet.isModified());
        QCOMPARE(f.window.title, QStringLiteral("無題 - Torvane for Win"));
    }

    void openReadsTheChosenFile() {
        Fixture f;
        const QString file = writeLabelFile(QStringLiteral("Movies.dat"), QStringLiteral("映画"));
        f.dialogs.answers = {file};
        QVERIFY(f.commands.Open());
        QCOMPARE(f.sheet.Texts[0].trimmed(0), QStringLiteral("映画"));
        QCOMPARE(f.sheet.FilePath, file);
        // The title keeps the letter case of the file name; upper case appears in the caption
        // alone.
        QCOMPARE(f.sheet.FileTitle, QStringLiteral("Movies.dat"));
        QCOMPARE(f.window.title, QStringLiteral("MOVIES.DAT - Torvane for Win"));
        QVERIFY(!f.sheet.isModified());
    }

    // Cancel, a file that is not a label file, and one that does not exist
    // leave the sheet, its file and the caption as they were; a following
    // Save writes to the previous file.
    void openThatFailsChangesNothing_data() {
        QTest::addColumn<QString>("answer");
        // Counts the prompts that follow the question about unsaved changes: a cancelled dialog
        // shows none, a file that cannot be read shows one.
        QTest::addColumn<int>("messages");
        QTest::newRow("cancelled") << QString() << 0;
        QTest::newRow("not a label file") << QStringLiteral("notes.dat") << 1;
        QTest::newRow("missing") << QStringLiteral("missing.dat") << 1;
    }
    // Opens a good file first, so that there is a path, a title and a caption to lose, then lets a
    // second Open fail on the modified sheet.
    void openThatFailsChangesNothing() {
        QFETCH(QString, answer);
        QFETCH(int, messages);
        QFile notes(path(QStringLiteral("notes.dat")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("shopping list\r\nmilk\r\n");
        notes.close();
        QFile::remove(path(QStringLiteral("missing.dat")));

        Fixture f;
        const QString previous = writeLabelFile(QStringLiteral("prev.dat"), QStringLiteral("前"));
        f.dialogs.answers = {previous};
        QVERIFY(f.commands.Open());
        f.typeText(QStringLiteral("後"));
        // Taken after typeText, so it includes the mark of a modified sheet, which the failed Open
        // must keep.
        const QString caption = f.window.title;
        f.prompt.answers = {PromptAnswer::No};
        f.dialogs.answers = {answer.isEmpty() ? QString() : path(answer)};

        QVERIFY(!f.commands.Open());
        QCOMPARE(f.prompt.asked.size(), 1 + messages);
        // The user answered No and so gave up this text, yet it has to survive: the sheet may be
        // replaced only after the chosen file has been read successfully.
        QCOMPARE(f.sheet.Texts[0].trimmed(0), QStringLiteral("後"));
        QCOMPARE(f.sheet.FilePath, previous);
        QVERIFY(f.sheet.isModified());
        QCOMPARE(f.window.title, caption);

        QVERIFY(f.commands.Save());
        QCOMPARE(f.dialogs.saveInitialPaths.size(), 0); // no dialog: the file is known
        // A fresh Fixture reads the file from disk, which proves that Save wrote to the previous
        // file and not to the one that failed to open.
        Fixture g;
        g.dialogs.answers = {previous};
        QVERIFY(g.commands.Open());
        QCOMPARE(g.sheet.Texts[0].trimmed(0), QStringLiteral("後"));
    }

    void saveAsWritesAndNamesTheSheet() {
        Fixture f;
        f.typeText(QStringLiteral("保存"));
        const QString target = path(QStringLiteral("Saved.dat"));
        QFile::remove(target);
        f.dialogs.answers = {target};
        QVERIFY(f.commands.Save()); // untitled: Save runs Save As
        // One dialog was opened, and it was given an empty path because the sheet had no file yet.
        QCOMPARE(f.dialogs.saveInitialPaths, QStringList{QString()});
        QVERIFY(QFile::exists(target));
        QCOMPARE(f.sheet.FileTitle, QStringLiteral("Saved.dat"));
        QCOMPARE(f.window.title, QStringLiteral("SAVED.DAT - Torvane for Win"));
        QVERIFY(!f.sheet.isModified());

        // Save As again starts at the file's own name; cancel changes nothing.
        f.typeText(QStringLiteral("二回目"));
        f.dialogs.answers = {QString()};
        QVERIFY(!f.commands.SaveAs());
        QCOMPARE(f.dialogs.saveInitialPaths.last(), target);
        QCOMPARE(f.sheet.FilePath, target);
        QVERIFY(f.sheet.isModified());
    }

    // Save asks before it overwrites a file that another program changed
    // or replaced since it was read or saved; いいえ leaves the file and the
    // modified sheet, はい writes. A file deleted since, or unchanged, or
    // saved by this sheet before, is written without a question.
    void saveOverAFileChangedSince_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("asked");
        QTest::newRow("rewritten in place") << "rewrite" << true;
        // Both files hold a single kanji, so their sizes match and a comparison of sizes alone
        // would miss the replacement.
        QTest::newRow("replaced by another file of the same size") << "replace" << true;
        QTest::newRow("deleted") << "delete" << false;
        QTest::newRow("unchanged") << "none" << false;
        QTest::newRow("saved by the sheet, then unchanged") << "own save" << false;
    }
    // Opens a file, changes it behind the sheet's back as the row says, then saves up to three
    // times: refused with No, accepted with Yes, and once more without a question.
    void saveOverAFileChangedSince() {
        QFETCH(QString, change);
        QFETCH(bool, asked);
        Fixture f;
        const QString file = writeLabelFile(QStringLiteral("shared.dat"), QStringLiteral("元"));
        f.dialogs.answers = {file};
        QVERIFY(f.commands.Open());
        if (change == QLatin1String("own save")) {
            f.typeText(QStringLiteral("一回目"));
            // This save changes the file after it was read. The sheet has to remember the state it
            // left behind, or the next Save would ask about its own change.
            QVERIFY(f.commands.Save());
        }
        const QString other = writeLabelFile(QStringLiteral("other.dat"), QStringLiteral("他"));
        if (change == QLatin1String("rewrite")) {
            QFile in(other);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QFile out(file);
            // Truncating and rewriting keeps the same file under the name, unlike the rename in
            // the next branch. The added line end makes the size differ as well, so the change
            // shows even if the clock is too coarse to tell the two writes apart.
            QVERIFY(out.open(QIODevice::ReadWrite | QIODevice::Truncate));
            out.write(in.readAll() + "\r\n");
        } else if (change == QLatin1String("replace")) {
            // QFile::rename refuses to replace an existing file, whereas the POSIX call puts
            // other.dat in its place in one step.
            QCOMPARE(
                ::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()),
                0);
        } else if (change == QLatin1String("delete")) {
            QVERIFY(QFile::remove(file));
        }
        auto bytes = [&] {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        // Read after the outside change, so it holds the other program's version, which a No must
        // leave in place.
        const QByteArray before = bytes();
        f.typeText(QStringLiteral("自分の変更"));
        const QString caption = f.window.title;

        // Queued in every row. Where no question is expected it stays unused; if one came up after
        // all, the No would stop the save and fail the row.
        f.prompt.answers = {PromptAnswer::No};
        const bool saved = f.commands.Save();
        QCOMPARE(saved, !asked);
        QCOMPARE(f.prompt.asked.size(), asked ? 1 : 0);
        if (!asked) {
            LabelSheet back;
            QVERIFY(ReadLabelFile(back, file).ok());
            QCOMPARE(back.Texts[0].trimmed(0), QStringLiteral("自分の変更"));
            return;
        }
        const PromptRequest& question = f.prompt.asked[0];
        QCOMPARE(
            question.text,
            QStringLiteral("ファイルは他のプログラムによって変更されています。上書きしますか？"));
        QCOMPARE(question.title, QStringLiteral("Torvane for Win"));
        QCOMPARE(question.buttons, PromptButtons::YesNo);
        QCOMPARE(question.icon, PromptIcon::Question);
        QCOMPARE(bytes(), before);
        QVERIFY(f.sheet.isModified());
        QCOMPARE(f.window.title, caption);

        f.prompt.answers = {PromptAnswer::Yes};
        QVERIFY(f.commands.Save());
        // The same Save asks a second time: answering No does not make the changed file count as
        // known.
        QCOMPARE(f.prompt.asked.size(), 2);
        QVERIFY(!f.sheet.isModified());
        LabelSheet back;
        QVERIFY(ReadLabelFile(back, file).ok());
        QCOMPARE(back.Texts[0].trimmed(0), QStringLiteral("自分の変更"));
        // Now the file is the sheet's again.
        f.typeText(QStringLiteral("三回目"));
        QVERIFY(f.commands.Save());
        // Still two: the save confirmed with Yes renewed what the sheet knows of the file, so the
        // third one goes through without asking.
        QCOMPARE(f.prompt.asked.size(), 2);
    }

    // A target that cannot be written: the writer's message; the sheet stays
    // modified, keeps its caption, and takes the chosen name. (Root may write
    // anywhere a folder's permissions forbid; it cannot write /proc/version.)
    void saveAsToReadOnlyTarget() {
#ifndef Q_OS_UNIX
        QSKIP("needs a file that the user may not write: Wine runs as the host's user, root here");
#else
        Fixture f;
        // Permission bits do not stop root, so root gets another target.
        const bool root = geteuid() == 0;
        const QString folder = path(QStringLiteral("locked"));
        QDir().mkpath(folder);
        const QString target =
            root ? QStringLiteral("/proc/version") : QDir(folder).filePath(QStringLiteral("a.dat"));
        if (!root) {
            QFile locked(target);
            QVERIFY(locked.open(QIODevice::WriteOnly));
            locked.write("keep");
            locked.close();
            // The folder must be locked too. Renaming a temporary file over the target needs write
            // permission on the folder, not on the target, so a read-only file alone would not
            // stop such a save. ExeOwner stays set so that the file inside can still be reached.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner));
        }
        QFile before(target);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray content = before.readAll();
        before.close();
        f.typeText(QStringLiteral("書けない"));
        const QString caption = f.window.title;
        f.dialogs.answers = {target};
        // The result is kept and checked later, because a failing QVERIFY returns at once and
        // would skip the unlocking below, leaving a folder that QTemporaryDir cannot clear.
        const bool saved = f.commands.SaveAs();
        if (!root)
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        QVERIFY(!saved);
        QCOMPARE(f.prompt.asked.size(), 1);
        QCOMPARE(f.prompt.asked[0].icon, PromptIcon::Stop);
        QVERIFY(f.sheet.isModified());
        QCOMPARE(f.window.title, caption);
        QCOMPARE(f.sheet.FilePath, target);
        // Opened again by name, so this reads what is at the target after the failed save.
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), content);
#endif
    }

    // Saving blanks the text dialog's copy of the labels the stock does not
    // show; the document and the file keep them.
    void saveKeepsTextsBeyondTheLabelCount() {
        Fixture f;
        // With 11 labels the stock shows indexes 0 to 10, so label 20 lies beyond them and label 5
        // within.
        QCOMPARE(f.sheet.LabelCount, int16_t(11));
        f.sheet.Texts[20].set(3, QStringLiteral("奥"));
        // The text dialog's copy is separate from the sheet, so both are filled to show that
        // saving blanks one and keeps the other.
        f.working.WorkingTexts[20].set(3, QStringLiteral("奥"));
        f.working.WorkingTexts[5].set(3, QStringLiteral("手前"));
        const QString target = path(QStringLiteral("beyond.dat"));
        f.dialogs.answers = {target};
        QVERIFY(f.commands.SaveAs());
        QCOMPARE(f.working.WorkingTexts[20].trimmed(3), QString());
        QCOMPARE(f.working.WorkingTexts[5].trimmed(3), QStringLiteral("手前"));
        QCOMPARE(f.sheet.Texts[20].trimmed(3), QStringLiteral("奥"));
        // Opening the file in a new Fixture shows that label 20 was written, although the stock
        // does not show it.
        Fixture g;
        g.dialogs.answers = {target};
        QVERIFY(g.commands.Open());
        QCOMPARE(g.sheet.Texts[20].trimmed(3), QStringLiteral("奥"));
    }

    // Follows the order of a real exit: first the question, which an unmodified sheet skips, then
    // the storing of the window values.
    void exitStoresTheWindowValues() {
        Fixture f;
        ExitValues values;
        values.mainPos = WindowRect{150, 300, 6000, 9000};
        values.windowState = 2;
        values.zoomType = ZoomType::Percent200;
        QVERIFY(f.commands.ConfirmExit());
        QVERIFY(f.commands.StoreExitValues(values));
        const QString app = LabelSettings::application(), sec = LabelSettings::section();
        // The four numbers are stored in the order in which WindowRect was filled, joined by
        // commas without blanks.
        QCOMPARE(f.store.read(app, sec, QStringLiteral("MainPos")),
                 QStringLiteral("150,300,6000,9000"));
        QCOMPARE(f.store.read(app, sec, QStringLiteral("MainWindowState")), QStringLiteral("2"));
        // The zoom is stored as the enumerator's number, so Percent200 gives 3 and not 200.
        // Renumbering ZoomType would change the meaning of stored settings.
        QCOMPARE(f.store.read(app, sec, QStringLiteral("MainViewZoomType")), QStringLiteral("3"));
    }
};

int main(int argc, char* argv[]) {
    // Declared first so that it is in place before a Fixture makes its SettingsStore, and is
    // destroyed last, after the test object and the application.
    torvan::test::TempConfig config;
    QCoreApplication app(argc, argv);
    TestFileCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_file_commands.moc"
