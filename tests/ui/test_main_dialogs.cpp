// The dialogs of the main window driven as a user drives them: the real
// Open and Save As dialogs, Qt's message boxes in Japanese, the grid
// settings dialog with the colour dialog, the About box, and the help
// viewer with its contents, keyword search and topics.

#include "files/commands/file_commands.h"
#include "files/label_file.h"
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "product_names.h"
#include "scripted_file_dialogs.h"
#include "temp_config.h"
#include "ui/common/qt_prompt.h"
#include "ui/dialogs/copy_dialog.h"
#include "ui/dialogs/grid_dialog.h"
#include "ui/dialogs/spin_button.h"
#include "ui/help/help_viewer.h"
#include "ui/main/about_box.h"
#include "ui/main/application.h"
#include "ui/main/qt_file_dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace torvan;
using namespace torvan::test;

namespace {

// Chooses a file in the file dialog the way a user types it into the name
// field, and presses the dialog's accept button.
void TypeNameAndAccept(QWidget* modal, const QString& name) {
    // Runs inside the dialog's own event loop. A failed QVERIFY here records the failure and
    // returns from this helper, not from the lambda that called it.
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    // "fileNameEdit" is an object name inside Qt's own widget dialog. A native dialog of the
    // desktop has no such child, so these tests depend on Qt's dialog being shown.
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    // A bare name is resolved against the dialog's current folder, so a caller that cares about
    // the folder calls setDirectory() first. "Drama" typed with the folder at dir_ and the default
    // suffix "dat" ends up as Drama.dat in dir_.
    field->setText(name);
    // QFileDialog declares accept() protected, while in QDialog it is a public virtual. The cast
    // to the base gets past the access check, and the virtual call still runs QFileDialog's
    // override, with its suffix handling and overwrite question.
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, as the button runs it
}

// Writes a factory-default sheet with the given text in slot 0 of Texts[0] and returns the full
// path. The write gets a prompt of its own, so what it asks is not counted in a test's f.prompt. A
// failure ends the program through qFatal, because QVERIFY cannot return from a function that has
// a result.
QString LabelFile(const QTemporaryDir& dir, const QString& name, const QString& text) {
    LabelSheet sheet;
    FactoryDefaults(sheet);
    sheet.Texts[0].set(0, text);
    ScriptedPrompt prompt;
    const QString path = dir.filePath(name);
    if (!WriteLabelFileReporting(sheet, path, prompt))
        qFatal("could not write a fixture label file");
    return path;
}

// A file that cannot be opened gives an empty array, the same as an empty file. A caller that must
// tell the two apart checks that the file exists or looks for expected bytes, as the PDF test does
// with "%PDF-".
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The colour that most pixels of a part of an image have.
QRgb DominantColour(const QImage& image, const QRect& part) {
    // Counts the pixels by colour and takes the highest count. On a label the background covers
    // more pixels than the thin strokes of the letters, so the result is the background colour.
    QHash<QRgb, int> counts;
    // Clipping to the image keeps pixel() within range when the part sticks out. QRect's bottom()
    // and right() are the last row and column inside the rectangle, hence the <= in both loops.
    const QRect inside = part.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    // With most at -1 the first colour counted is taken. An empty part counts nothing and returns
    // 0, which is transparent black. Between equal counts the hash order decides, so callers
    // should ask about parts with one clear main colour.
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return best;
}

} // namespace

// Drives the main window, its dialogs and the help viewer from outside, finding widgets by object
// name. A test hands WhenModal a lambda before the call that opens a dialog, because that call
// returns after the dialog has closed. The lambda acts as the user, copies what it sees into
// locals and closes the dialog; the checks follow afterwards. The functions share dir_, which is
// not emptied between them, so their label files have different names.
class TestMainDialogs : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    // QTest calls init() before each test function and before each row of its data. Without it,
    // grid settings stored by one test would be the starting values of the next.
    void init() { EraseStore(); }

    // New and Open replace the sheet, and the window redraws it once at the
    // checked zoom; a cancelled Open and a file that cannot be read leave
    // the sheet as it was drawn.
    void newAndOpenRedrawTheSheet() {
        const QString file =
            LabelFile(dir_, QStringLiteral("Redraw.dat"), QStringLiteral("再描画"));
        // Scripted answers stand in for the file dialogs here, since this test is about redrawing.
        // The tests that build the fixture without this argument get the real ones.
        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        // The starting count is read, not assumed to be zero. From a start of n, New must give n+1
        // and the good Open n+2, and after both failed Opens the count must still be n+2.
        int redraws = f.w().redrawCount();
        f.action(QStringLiteral("mnuFileNewFile"))->trigger();
        QCOMPARE(f.w().redrawCount(), ++redraws);
        dialogs.answers = {file};
        f.action(QStringLiteral("mnuFileOpen"))->trigger();
        QCOMPARE(f.w().sheet().Texts[0].trimmed(0), QStringLiteral("再描画"));
        QCOMPARE(f.w().redrawCount(), ++redraws);
        QCOMPARE(f.w().drawnZoomType(), std::optional<ZoomType>(f.w().checkedZoomType()));
        // The empty string plays a cancelled dialog, and missing.dat a name that was chosen but
        // cannot be read. Neither increments redraws, so a single extra drawing fails the test.
        for (const QString& answer : {QString(), dir_.filePath(QStringLiteral("missing.dat"))}) {
            dialogs.answers = {answer};
            f.action(QStringLiteral("mnuFileOpen"))->trigger();
            QCOMPARE(f.w().redrawCount(), redraws);
        }
        QCOMPARE(f.prompt.asked.size(), 1); // the file that cannot be read
    }

    void openDialogReadsTheChosenFile() {
        const QString file = LabelFile(dir_, QStringLiteral("Anime.dat"), QStringLiteral("アニメ"));
        MainWindowFixture f;
        QString title, filter, suffix;
        // Title, filter and suffix are copied out here and compared after the dialog has closed. A
        // comparison failing inside the lambda would return from it before the name is typed and
        // leave the dialog open.
        WhenModal(ModalOfType<QFileDialog>(), [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            title = dialog->windowTitle();
            filter = dialog->nameFilters().join(QLatin1Char('|'));
            suffix = dialog->defaultSuffix();
            dialog->setDirectory(dir_.path());
            TypeNameAndAccept(modal, QStringLiteral("Anime.dat"));
        });
        // The key goes to the window and not to the action, so the Ctrl+O shortcut is tested along
        // with the command.
        QTest::keyClick(&f.w(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(title, QStringLiteral("レーベルファイルを開く"));
        QCOMPARE(filter, QStringLiteral("Data file (*.dat)"));
        QCOMPARE(suffix, QStringLiteral("dat"));
        QCOMPARE(f.w().sheet().Texts[0].trimmed(0), QStringLiteral("アニメ"));
        QCOMPARE(f.w().windowTitle(), QStringLiteral("ANIME.DAT - Torvane for Win"));
        // Both paths are cleaned first, so that a doubled slash or a "." in one of them does not
        // count as a difference. The caption above shows the name in capitals, while FilePath is
        // compared with its case as written.
        QCOMPARE(QDir::cleanPath(f.w().sheet().FilePath), QDir::cleanPath(file));

        // The next Open starts in the folder of the last one; cancel is silent.
        QString folder;
        WhenModal(ModalOfType<QFileDialog>(), [&](QWidget* modal) {
            folder = qobject_cast<QFileDialog*>(modal)->directory().absolutePath();
            qobject_cast<QDialog*>(modal)->reject();
        });
        f.action(QStringLiteral("mnuFileOpen"))->trigger();
        QCOMPARE(folder, QDir(dir_.path()).absolutePath());
        QCOMPARE(f.w().windowTitle(), QStringLiteral("ANIME.DAT - Torvane for Win"));
        QVERIFY(f.prompt.asked.isEmpty());
    }

    // Save As adds the default suffix, asks before overwriting, and the
    // caption follows the name.
    void saveAsDialogWithOverwriteQuestion() {
        MainWindowFixture f;
        const QString target = dir_.filePath(QStringLiteral("Drama.dat"));
        // dir_ outlives the single test, so a leftover Drama.dat is removed; otherwise the first
        // save would meet the overwrite question, for which nothing is prepared yet. The result is
        // ignored, as the file is normally not there.
        QFile::remove(target);
        QString title;
        WhenModal(ModalOfType<QFileDialog>(), [&](QWidget* modal) {
            title = modal->windowTitle();
            qobject_cast<QFileDialog*>(modal)->setDirectory(dir_.path());
            TypeNameAndAccept(modal, QStringLiteral("Drama"));
        });
        QTest::keyClick(&f.w(), Qt::Key_A, Qt::ControlModifier); // Ctrl+A: Save As
        QCOMPARE(title, QStringLiteral("レーベルファイルの保存"));
        QVERIFY(QFile::exists(target));
        QCOMPARE(f.w().windowTitle(), QStringLiteral("DRAMA.DAT - Torvane for Win"));
        // These bytes are the reference for the second half. After the refused overwrite the file
        // must still equal them, although the sheet in memory has changed by then.
        const QByteArray written = Contents(target);

        // Save As onto the same file: No to Qt's question keeps the dialog
        // open, then cancel; nothing is written.
        f.w().sheet().Texts[0].set(0, QStringLiteral("変更"));
        // The modified mark set here must still be there at the end. A cancelled Save As that
        // cleared it would let the user lose the change without being asked.
        MarkModified(f.w().sheet(), f.w());
        QString question;
        WhenModal(ModalOfType<QFileDialog>(), [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                     QStringLiteral("Drama.dat")); // starts at FilePath
            // The handler for the question must be in place before TypeNameAndAccept, because
            // accept() opens the question and waits in it. The pointer dialog is captured by
            // value, so the inner lambda does not refer to a local of the outer one.
            WhenModal(ModalOfType<QMessageBox>(), [&, dialog](QWidget* box) {
                question = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
                // The click on No first has to return through the question into accept(), which
                // then leaves the file dialog open. The reject therefore comes from a timer 50 ms
                // later. With dialog as its context object, the timer does nothing if the dialog
                // is already gone.
                QTimer::singleShot(50, dialog, &QDialog::reject);
            });
            TypeNameAndAccept(modal, QStringLiteral("Drama.dat"));
        });
        f.action(QStringLiteral("mnuFileUpdate"))->trigger();
        QVERIFY(question.contains(QStringLiteral("Drama.dat")));
        QCOMPARE(Contents(target), written);
        QVERIFY(f.w().sheet().isModified());
    }

    // Yes to the question, then the Save As dialog cancelled: New stops and
    // the typed text stays.
    void yesThenSaveAsCancelledStopsNew() {
        MainWindowFixture f;
        f.w().sheet().Texts[2].set(1, QStringLiteral("大事な録画"));
        MarkModified(f.w().sheet(), f.w());
        // The scripted prompt answers the unsaved-changes question, so the file dialog is the one
        // real dialog in this test.
        f.prompt.answers = {PromptAnswer::Yes};
        bool dialogShown = false;
        WhenModal(ModalOfType<QFileDialog>(), [&](QWidget* modal) {
            dialogShown = true;
            qobject_cast<QDialog*>(modal)->reject();
        });
        f.action(QStringLiteral("mnuFileNewFile"))->trigger();
        // Without this check the test would also pass if New had stopped at the question and Save
        // As had never opened.
        QVERIFY(dialogShown);
        QCOMPARE(f.w().sheet().Texts[2].trimmed(1), QStringLiteral("大事な録画"));
        QVERIFY(f.w().sheet().isModified());
        QVERIFY(f.w().windowTitle().endsWith(QStringLiteral("(更新)")));
    }

    // A long message breaks after its punctuation, never inside a phrase;
    // each line fits the box, so that the box breaks no line of its own.
    void messageLinesBreakAfterPunctuation_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // The second argument is an item index counted from 0 and shown from 1: 2 appears as 項目 3,
        // and 0 in the next row as 項目 1. The first argument picks the target, 0 for the whole set
        // of items and 3 for a single label, whose number "12" comes in as the last argument.
        QTest::newRow("copy confirmation")
            << CopyDialog::confirmationText(0, 2, QString(), QString())
            << QStringList{QStringLiteral("項目 3 に入力されている設定情報を、"),
                           QStringLiteral("すべての項目に複写します、よろしいですか？")};
        QTest::newRow("copy to one label")
            << CopyDialog::confirmationText(3, 0, QString(), QStringLiteral("12"))
            << QStringList{QStringLiteral("項目 1 に入力されている設定情報を、"),
                           QStringLiteral("レーベル 12 に複写します、よろしいですか？")};
        // This text also has a 、 in the middle but must stay on one line: punctuation marks where
        // a break may go and does not force one.
        QTest::newRow("short question")
            << QStringLiteral("データが変更されています、保存しますか？")
            << QStringList{QStringLiteral("データが変更されています、保存しますか？")};
    }
    void messageLinesBreakAfterPunctuation() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QtPrompt prompt;
        QStringList shown;
        int widest = 0;
        int room = 0;
        WhenModal(ModalOfType<QMessageBox>(), [&](QWidget* modal) {
            // "qt_msgbox_label" is the object name Qt gives the text label of its message box.
            // Splitting its text at line feeds shows the breaks the prompt put in; breaks made by
            // the label's own word wrap would not be in the text.
            auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            shown = label->text().split(QLatin1Char('\n'));
            for (const QString& line : shown)
                widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
            // contentsRect() leaves out the label's frame and margins, so this is the width the
            // text really has. If the widest line needs more, the label would wrap it a second
            // time, at a place of its own choosing.
            room = label->contentsRect().width();
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
        });
        PromptRequest request;
        request.text = text;
        request.buttons = PromptButtons::OkCancel;
        prompt.ask(request);
        QCOMPARE(shown, lines);
        QVERIFY2(widest <= room, qPrintable(QStringLiteral("%1 > %2").arg(widest).arg(room)));
    }

    // Qt's message boxes speak Japanese, and the question carries its
    // title, icon and buttons.
    void messageBoxesInJapanese() {
        QtPrompt prompt;
        QString title, text;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenModal(ModalOfType<QMessageBox>(), [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            box->button(QMessageBox::Cancel)->click();
        });
        // The answer comes from the button clicked in the lambda, so this also checks how the
        // prompt turns Qt's Cancel button into PromptAnswer::Cancel.
        QCOMPARE(prompt.ask(UnsavedChangesQuestion()), PromptAnswer::Cancel);
        QCOMPARE(title, test::kWindowTitle);
        QCOMPARE(text, QStringLiteral("データが変更されています、保存しますか？"));
        QCOMPARE(icon, QMessageBox::Question);
        // Both lists are sorted because the test is about which captions appear, not about the
        // order in which the box returns its buttons.
        buttons.sort();
        QStringList expected = {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"),
                                QStringLiteral("キャンセル")};
        expected.sort();
        QCOMPARE(buttons, expected);
    }

    // Takes the grid dialog through its controls in one sitting and then looks at the store. The
    // spacing goes from 10 by 90 clicks up to 100, by 100 clicks down to 0 and by one click up to
    // 1. Final values are thus spacing 1, colour red and grid off, each different from the default
    // that the dialog opened with.
    void gridDialogConfirm() {
        MainWindowFixture f;
        const int redraws = f.w().redrawCount();
        bool checked = false;
        WhenModal(ModalNamed(QStringLiteral("frmGridSetting")), [&](QWidget* modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("グリッドの設定"));
            QCOMPARE(modal->size(), TwipsToPixels(QSize(2895, 2550)));
            auto* check = modal->findChild<QCheckBox*>(QStringLiteral("chkShowGridLine"));
            auto* field = modal->findChild<QLabel*>(QStringLiteral("lblGridLineSpaseField"));
            auto* spin = modal->findChild<dialogs::SpinButton*>(QStringLiteral("spnGridLineSpase"));
            QCOMPARE(check->text(), QStringLiteral("グリッドを表示する"));
            QCOMPARE(modal->findChild<QGroupBox*>(QStringLiteral("fraSettingGridLine"))->title(),
                     QStringLiteral(" 設定 "));
            QVERIFY(check->isChecked());
            QCOMPARE(field->text(), QStringLiteral("10"));
            // Unchecking greys out the frame and everything in it.
            check->click();
            // isEnabled() is also false for a widget whose parent is disabled, so disabling the
            // frame is enough to satisfy this for the controls inside it. The name goes along as
            // the failure message and tells which widget was still enabled.
            for (const char* name :
                 {"fraSettingGridLine", "lblGridLineSpaseField", "spnGridLineSpase",
                  "lblGridLineColorField", "cmdGridLineColor"})
                QVERIFY2(!modal->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
            // The grid is switched on again because the spacing arrows have to take clicks in the
            // steps that follow.
            check->click();
            QVERIFY(spin->isEnabled());
            // Up to 100, where the up arrow beeps; down to 0, where the down
            // arrow beeps.
            for (int i = 0; i < 90; ++i)
                QTest::mouseClick(spin->upArrow(), Qt::LeftButton);
            QCOMPARE(field->text(), QStringLiteral("100"));
            // The 90 clicks up to the limit must be silent; the beep belongs to the click that
            // would go past it. The counter is not reset, so the refused click at 100 makes it 1
            // and the one at 0 makes it 2.
            QCOMPARE(f.prompt.beeps, 0);
            QTest::mouseClick(spin->upArrow(), Qt::LeftButton);
            QCOMPARE(field->text(), QStringLiteral("100"));
            QCOMPARE(f.prompt.beeps, 1);
            for (int i = 0; i < 100; ++i)
                QTest::mouseClick(spin->downArrow(), Qt::LeftButton);
            QCOMPARE(field->text(), QStringLiteral("0"));
            QTest::mouseClick(spin->downArrow(), Qt::LeftButton);
            QCOMPARE(field->text(), QStringLiteral("0"));
            QCOMPARE(f.prompt.beeps, 2);
            // One step up from 0 gives a spacing of 1, which can be told from the default 10 and
            // from both limits when the store is read below.
            QTest::mouseClick(spin->upArrow(), Qt::LeftButton);
            // A colour from the colour dialog, titled "色の設定".
            QString colourTitle;
            // The colour dialog opens on top of the grid dialog and the click on its button waits
            // for it, so its handler is registered first, while the outer lambda is still running.
            WhenModal(ModalOfType<QColorDialog>(), [&](QWidget* colour) {
                colourTitle = colour->windowTitle();
                auto* dialog = qobject_cast<QColorDialog*>(colour);
                dialog->setCurrentColor(QColor(255, 0, 0));
                dialog->accept();
            });
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdGridLineColor")),
                              Qt::LeftButton);
            QCOMPARE(colourTitle, QStringLiteral("色の設定"));
            QCOMPARE(modal->findChild<QLabel*>(QStringLiteral("lblGridLineColorField"))
                         ->palette()
                         .color(QPalette::Window),
                     QColor(255, 0, 0));
            check->click(); // confirming unchecked still stores spacing and colour
            // A failed check inside the lambda returns from it before this line. The QVERIFY on
            // checked after the command therefore shows both that the dialog appeared and that the
            // checks up to here were passed.
            checked = true;
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdDecision")),
                              Qt::LeftButton);
        });
        f.action(QStringLiteral("mnuOtherGridLine"))->trigger();
        QVERIFY(checked);
        QCOMPARE(StoreKey(QStringLiteral("MainGridLine")), QStringLiteral("0"));
        QCOMPARE(StoreKey(QStringLiteral("MainGridLineSpase")), QStringLiteral("1"));
        // The colour is stored as a decimal number with red in the lowest byte: QColor(255, 0, 0)
        // gives 255. With red in the highest of three bytes it would be 16711680.
        QCOMPARE(StoreKey(QStringLiteral("MainGridLineColor")), QStringLiteral("255"));
        // One redraw for the whole visit: the many clicks in the dialog draw nothing on the sheet,
        // and the confirmation draws once.
        QCOMPARE(f.w().redrawCount(), redraws + 1);
        QCOMPARE(f.w().settings().view().grid, (GridSettings{0, 1, 255}));
    }

    // Cancel (the button, Esc, a cancelled colour dialog) changes nothing
    // and draws nothing; confirming unchanged values rewrites and redraws.
    void gridDialogCancelAndUnchangedConfirm_data() {
        // "how" is the object name of a button to click, the word "Esc", or "Enter " followed by
        // the name of a button that gets the Return key. "stores" tells whether that way out
        // writes the settings and redraws.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stores");
        QTest::newRow("ｷｬﾝｾﾙ") << QStringLiteral("cmdCancel") << false;
        QTest::newRow("Esc") << QStringLiteral("Esc") << false;
        QTest::newRow("Enter on ｷｬﾝｾﾙ") << QStringLiteral("Enter cmdCancel") << false;
        QTest::newRow("確定 unchanged") << QStringLiteral("cmdDecision") << true;
    }
    void gridDialogCancelAndUnchangedConfirm() {
        QFETCH(QString, how);
        QFETCH(bool, stores);
        MainWindowFixture f;
        // The marker goes into the store after the window has been built, so the dialog still
        // starts from the spacing 10 that the window holds. If the key is written the marker turns
        // into "10", even though the setting itself has not changed; if nothing is written, it
        // stays.
        WriteStoreKey(QStringLiteral("MainGridLineSpase"), QStringLiteral("marker"));
        const int redraws = f.w().redrawCount();
        WhenModal(ModalNamed(QStringLiteral("frmGridSetting")), [&](QWidget* modal) {
            auto* spin = modal->findChild<dialogs::SpinButton*>(QStringLiteral("spnGridLineSpase"));
            // The rows that cancel first change something, so that there is something to discard:
            // the spacing goes up a step, and a blue is picked in a colour dialog that is then
            // rejected. The confirming row skips this, because its values have to be unchanged.
            if (!stores) {
                QTest::mouseClick(spin->upArrow(), Qt::LeftButton);
                WhenModal(ModalOfType<QColorDialog>(), [](QWidget* colour) {
                    qobject_cast<QColorDialog*>(colour)->setCurrentColor(Qt::blue);
                    qobject_cast<QDialog*>(colour)->reject();
                });
                // The click goes to the colour sample, a label, and not to the button beside it:
                // the sample opens the colour dialog as well.
                QTest::mouseClick(
                    modal->findChild<QLabel*>(QStringLiteral("lblGridLineColorField")),
                    Qt::LeftButton);
            }
            if (how == QLatin1String("Esc")) {
                QTest::keyClick(modal, Qt::Key_Escape);
            } else if (how.startsWith(QLatin1String("Enter "))) {
                // mid(6) drops the six characters of "Enter ", so "Enter cmdCancel" gives
                // cmdCancel. Return on the focused cancel button has to cancel and must not
                // confirm the dialog.
                auto* button = modal->findChild<QPushButton*>(how.mid(6));
                button->setFocus(Qt::TabFocusReason);
                QTest::keyClick(button, Qt::Key_Return);
            } else
                modal->findChild<QPushButton*>(how)->click();
        });
        f.action(QStringLiteral("mnuOtherGridLine"))->trigger();
        QCOMPARE(StoreKey(QStringLiteral("MainGridLineSpase")),
                 stores ? QStringLiteral("10") : QStringLiteral("marker"));
        QCOMPARE(f.w().redrawCount(), redraws + (stores ? 1 : 0));
        QCOMPARE(f.w().settings().view().grid, GridSettings{});
    }

    // The About box is one grey surface, &H00C0C0C0&: its labels show that
    // grey as the box under them, not bars of another colour.
    void aboutBoxIsOneSurface() {
        AboutBox box(QStringLiteral("Ver 3.02"));
        box.show();
        // The box has to be on screen before it is grabbed, so that the picture shows its final
        // layout and colours.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QImage shot = box.grab().toImage();
        const QRgb surface = DominantColour(shot, shot.rect());
        QCOMPARE(QColor(surface), QColor(0xC0, 0xC0, 0xC0));
        for (const char* name : {"lblAppname", "lblAppVersion", "lblLegalNotice", "lblNotice"}) {
            const QWidget* label = box.findChild<QLabel*>(QString::fromLatin1(name));
            // geometry() is given in the coordinates of the label's parent. It fits the picture of
            // the box because the labels lie directly in the box; a label moved into a frame would
            // need its position mapped first.
            QCOMPARE(QColor(DominantColour(shot, label->geometry())), QColor(surface));
        }
    }

    // Cleared, the grid check box greys the spacing field out like every
    // disabled field: its figures turn from black to grey.
    void gridSpacingFieldGreysOut() {
        ScriptedPrompt prompt;
        // The two empty callbacks take the place of storing and redrawing, so the dialog can be
        // shown without a main window.
        GridSettingDialog dialog(
            GridSettings{}, prompt, [](const GridSettings&) {}, [] {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* field = dialog.findChild<QLabel*>(QStringLiteral("lblGridLineSpaseField"));
        // Grabs the field afresh at each call and returns its darkest grey value, from 0 for black
        // to 255 for white. The two outer pixels on each side are left out, since a dark frame
        // would hide the change in the figures.
        const auto darkest = [field] {
            const QImage shot = field->grab().toImage();
            int value = 255;
            // Inside the frame: the figures and the background only.
            for (int y = 2; y < shot.height() - 2; ++y)
                for (int x = 2; x < shot.width() - 2; ++x)
                    value = std::min(value, qGray(shot.pixel(x, y)));
            return value;
        };
        const int enabled = darkest();
        // The enabled figures must be nearly black, which also proves that some were drawn at all.
        // After the click the darkest value must be more than 60 higher: from 0 it has to rise to
        // at least 61.
        QVERIFY(enabled < 60);
        dialog.findChild<QCheckBox*>(QStringLiteral("chkShowGridLine"))->click();
        QVERIFY(!field->isEnabled());
        QVERIFY2(darkest() > enabled + 60, qPrintable(QString::number(darkest())));
    }

    // The menu entry and the toolbar's "Help" button open the same About box.
    void aboutBox_data() {
        QTest::addColumn<bool>("fromToolbar");
        QTest::newRow("menu") << false;
        QTest::newRow("toolbar Help") << true;
    }
    void aboutBox() {
        QFETCH(bool, fromToolbar);
        MainWindowFixture f;
        f.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w()));
        QStringList seen;
        WhenModal(ModalNamed(QStringLiteral("frmAbout")), [&](QWidget* modal) {
            seen << modal->windowTitle();
            // The title goes in first and the four labels follow in this order, which fixes the
            // positions 0 to 4 used in the comparisons after the dialog has closed.
            for (const char* name : {"lblAppname", "lblAppVersion", "lblLegalNotice", "lblNotice"})
                seen << modal->findChild<QLabel*>(QString::fromLatin1(name))->text();
            QVERIFY(!modal->findChild<QLabel*>(QStringLiteral("ImgAboutIcon"))->pixmap().isNull());
            QCOMPARE(modal->size(), TwipsToPixels(QSize(6240, 2745)));
            auto* ok = modal->findChild<QPushButton*>(QStringLiteral("cmdOk"));
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            QVERIFY(ok->isDefault());
            QTest::keyClick(modal, Qt::Key_Escape); // OK is also the cancel button
        });
        if (fromToolbar) {
            QAction* help = f.action(QStringLiteral("Help"));
            auto* toolbar = f.child<QToolBar>(QStringLiteral("Toolbar1"));
            // The click goes to the button that the toolbar made for the action, so the way
            // through the toolbar is tested and not just the action behind it.
            QTest::mouseClick(toolbar->widgetForAction(help), Qt::LeftButton);
        } else {
            f.action(QStringLiteral("mnuHelpAbout"))->trigger();
        }
        // The count comes before the positions are used: had the dialog not opened, seen would be
        // empty and seen[0] out of range.
        QCOMPARE(seen.size(), 5);
        QCOMPARE(seen[0], test::kWindowTitle + QStringLiteral(" のバージョン情報"));
        QCOMPARE(seen[1], test::kWindowTitle);
        QCOMPARE(seen[2], QStringLiteral("Ver 3.02"));
        QCOMPARE(seen[3], AboutBox::legalNotice());
        QVERIFY(seen[3].contains(QStringLiteral("Copyright")));
        QCOMPARE(seen[4].split(QLatin1Char('\n')).size(), 3);
        QCOMPARE(f.w().focusWidget(), f.paper());
        QVERIFY(!f.w().helpViewer()); // the About box, not the help
    }

    // The help commands reach the viewer: contents, keyword search without
    // a keyword, a topic by number, and quit.
    void helpCommands_data() {
        // "command" and "data" are what ShowHelp receives, with data being the topic number for
        // Context. "tab" is 0 for the contents and 1 for the keyword search. A topic number that
        // the viewer does not know, such as 99, must end on index.html.
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("data");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        const int context = int(HelpCommand::Context);
        QTest::newRow("contents") << int(HelpCommand::Finder) << 0 << 0 << "index.html";
        QTest::newRow("keyword search") << int(HelpCommand::Key) << 0 << 1 << "index.html";
        QTest::newRow("topic 11") << context << 11 << 0 << "text_input.html";
        QTest::newRow("topic 13") << context << 13 << 0 << "item_settings.html";
        QTest::newRow("topic 14") << context << 14 << 0 << "pos_correct.html";
        QTest::newRow("unknown topic") << context << 99 << 0 << "index.html";
    }
    void helpCommands() {
        QFETCH(int, command);
        QFETCH(int, data);
        QFETCH(int, tab);
        QFETCH(QString, page);
        MainWindowFixture f;
        f.w().ShowHelp(HelpCommand(command), data);
        HelpViewer* viewer = f.w().helpViewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->tabs()->currentIndex(), tab);
        QCOMPARE(viewer->currentPage(), page);
        // currentPage() alone would also be right for a page that failed to load. More than 100
        // characters of text show that the page has real content.
        QVERIFY(viewer->page()->toPlainText().size() > 100);
        if (HelpCommand(command) == HelpCommand::Key) {
            QVERIFY(viewer->keywordField()->text().isEmpty());
            QCOMPARE(viewer->focusWidget(), viewer->keywordField());
        }
        // The exit path closes the viewer.
        QVERIFY(f.w().close());
        // The viewer may go away in a later pass of the event loop, so the check is repeated while
        // events are handled, until it holds or times out.
        QTRY_VERIFY(!f.w().helpViewer());
    }

    // Goes through the shortcut and the menu entry, while helpCommands calls ShowHelp directly. F1
    // must open the contents, and the menu entry then switches to the keyword search.
    void helpMenusAndF1() {
        MainWindowFixture f;
        f.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w()));
        QTest::keyClick(&f.w(), Qt::Key_F1);
        QVERIFY(f.w().helpViewer() && f.w().helpViewer()->isVisible());
        QCOMPARE(f.w().helpViewer()->currentPage(), QStringLiteral("index.html"));
        f.action(QStringLiteral("mnuHelpSerh"))->trigger();
        HelpViewer* viewer = f.w().helpViewer();
        QCOMPARE(viewer->tabs()->currentIndex(), 1);
        // The viewer is a window of its own with its own focus. Its keyword field takes the focus
        // there, while the paper stays the focus widget of the main window, ready when the user
        // comes back.
        QCOMPARE(f.paper()->window()->focusWidget(), f.paper());
        QCOMPARE(viewer->focusWidget(), viewer->keywordField());
    }

    // Help asked for from inside a modal dialog shows over that dialog and is
    // not blocked by it.
    void helpFromAModalDialog() {
        MainWindowFixture f;
        QWindow* parentOfViewer = nullptr;
        QWindow* dialogWindow = nullptr;
        WhenModal(ModalNamed(QStringLiteral("frmAbout")), [&](QWidget* modal) {
            f.w().showHelpTopic(14);
            // The window pointers are noted while the dialog is open and later just compared, not
            // followed, since the dialog is closed by then.
            dialogWindow = modal->windowHandle();
            parentOfViewer = f.w().helpViewer()->windowHandle()->transientParent();
            QVERIFY(modal->isVisible()); // the dialog stays open and modal
            qobject_cast<QDialog*>(modal)->accept();
        });
        f.w().OpenAboutBox();
        // Both pointers start as null, so without this check the comparison below would pass if
        // the dialog had never opened.
        QVERIFY(dialogWindow);
        QCOMPARE(parentOfViewer, dialogWindow);
        QCOMPARE(f.w().helpViewer()->currentPage(), QStringLiteral("pos_correct.html"));
    }

    // Every way into the editing dialogs opens the right one; its help
    // button asks the viewer for its topic while it stays open.
    void editingDialogsAndTheirHelpTopics_data() {
        // "way" is the object name of an action or the words "double click", "dialog" the object
        // name of the dialog it must open, and "page" the help page behind that dialog's help
        // button. The pages match topics 11, 13 and 14 in helpCommands_data.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("page");
        const QString text = QStringLiteral("frmTextEdit"), item = QStringLiteral("frmItemSetting"),
                      correct = QStringLiteral("frmPosCorrect");
        const QString p11 = QStringLiteral("text_input.html"),
                      p13 = QStringLiteral("item_settings.html"),
                      p14 = QStringLiteral("pos_correct.html");
        QTest::newRow("mnuInputGrid") << "mnuInputGrid" << text << p11;
        QTest::newRow("popup input") << "mnuPM_PeperInputGrid" << text << p11;
        QTest::newRow("toolbar Input") << "Input" << text << p11;
        QTest::newRow("double click") << "double click" << text << p11;
        QTest::newRow("mnuOtherItem") << "mnuOtherItem" << item << p13;
        QTest::newRow("popup item") << "mnuPM_PeperItem" << item << p13;
        QTest::newRow("toolbar Item") << "Item" << item << p13;
        QTest::newRow("mnuOtherCorrect") << "mnuOtherCorrect" << correct << p14;
        QTest::newRow("popup correct") << "mnuPM_PeperCorrect" << correct << p14;
        QTest::newRow("toolbar Correct") << "Correct" << correct << p14;
    }
    void editingDialogsAndTheirHelpTopics() {
        QFETCH(QString, way);
        QFETCH(QString, dialog);
        QFETCH(QString, page);
        MainWindowFixture f;
        QString shownPage;
        bool stayedOpen = false;
        WhenModal(ModalNamed(dialog), [&](QWidget* modal) {
            modal->findChild<QPushButton*>(QStringLiteral("cmdHelp"))->click();
            // Being visible is not enough: the dialog must also still be the active modal widget,
            // so help has neither closed it nor put another modal window in front of it.
            stayedOpen = modal->isVisible() && QApplication::activeModalWidget() == modal;
            // If no viewer came up, shownPage stays empty and the comparison with the expected
            // page fails, instead of a null pointer being followed here.
            if (f.w().helpViewer())
                shownPage = f.w().helpViewer()->currentPage();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        // The double click lands on the paper itself at (30, 30), because this way has no action
        // to trigger. The focus check at the end is made for the ways that go through an action.
        if (way == QLatin1String("double click"))
            QTest::mouseDClick(f.paper(), Qt::LeftButton, {}, QPoint(30, 30));
        else
            f.action(way)->trigger();
        QCOMPARE(shownPage, page);
        QVERIFY(stayedOpen);
        if (way != QLatin1String("double click"))
            QCOMPARE(f.w().focusWidget(), f.paper());
    }

    // Cancel in the print confirmation prints nothing; the question is the
    // printer's own.
    void printCancelled_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("menu") << QStringLiteral("mnuPrintPrint");
        QTest::newRow("popup") << QStringLiteral("mnuPM_PeperPrint");
        QTest::newRow("toolbar") << QStringLiteral("Print");
    }
    void printCancelled() {
        QFETCH(QString, way);
        MainWindowFixture f;
        // Cancel is the scripted answer to the confirmation. Exactly one question must be asked: a
        // second one would mean that the command went on after it.
        f.prompt.answers = {PromptAnswer::Cancel};
        f.action(way)->trigger();
        QCOMPARE(f.prompt.asked.size(), 1);
        QCOMPARE(f.prompt.asked[0].text, QStringLiteral("印刷を開始します、よろしいですか？"));
        QCOMPARE(f.prompt.asked[0].buttons, PromptButtons::OkCancel);
        QVERIFY(!f.w().sheet().isModified());
    }

    // ラベルを選んで印刷 from the menu: the dialog on the window's stock,
    // Cancel asks nothing; the choice made with 印刷 goes on to the print
    // confirmation and is shown again the next time.
    void printChosenLabelsFromTheMenu() {
        MainWindowFixture f;
        QAction* command = f.action(QStringLiteral("mnuPrintChosen"));
        int toggles = 0;
        WhenModal(ModalNamed(QStringLiteral("frmLabelChoice")), [&](QWidget* modal) {
            // The label toggles are the dialog's tool buttons, so counting these gives the number
            // of labels offered, which must equal the sheet's LabelCount.
            toggles = modal->findChildren<QToolButton*>().size();
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdCancel")),
                              Qt::LeftButton);
        });
        command->trigger();
        QCOMPARE(toggles, f.w().sheet().LabelCount);
        QVERIFY(f.prompt.asked.isEmpty());

        f.w().sheet().Texts[1].set(0, QStringLiteral("題名"));
        // Text and print flag are written straight into the sheet without MarkModified. The sheet
        // thus still counts as unmodified, so the later isModified() check can catch a change made
        // by the printing commands, and New has no reason to ask about saving.
        f.w().sheet().Attributes[1].PrintFlag[0] = 1;
        f.prompt.answers = {PromptAnswer::Cancel};
        WhenModal(ModalNamed(QStringLiteral("frmLabelChoice")), [&](QWidget* modal) {
            // Clearing first and then clicking toggle 1 leaves that label as the one ticked. The
            // next opening must therefore show false, true, false for labels 0 to 2.
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdClearAll")),
                              Qt::LeftButton);
            QTest::mouseClick(modal->findChild<QToolButton*>(QStringLiteral("labelToggle_1")),
                              Qt::LeftButton);
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdPrint")),
                              Qt::LeftButton);
        });
        command->trigger();
        QCOMPARE(f.prompt.asked.size(), 1);
        QCOMPARE(f.prompt.asked[0].text, QStringLiteral("印刷を開始します、よろしいですか？"));

        QList<bool> ticked;
        WhenModal(ModalNamed(QStringLiteral("frmLabelChoice")), [&](QWidget* modal) {
            for (int k = 0; k < 3; ++k)
                ticked.append(
                    modal->findChild<QToolButton*>(QStringLiteral("labelToggle_%1").arg(k))
                        ->isChecked());
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        command->trigger();
        QCOMPARE(ticked, (QList<bool>{false, true, false}));
        // The count is still 1 from the confirmation before: opening the dialog again and leaving
        // it with Esc asks nothing.
        QCOMPARE(f.prompt.asked.size(), 1);
        QVERIFY(!f.w().sheet().isModified());

        // Another sheet starts with every label ticked again.
        f.action(QStringLiteral("mnuFileNewFile"))->trigger();
        ticked.clear();
        WhenModal(ModalNamed(QStringLiteral("frmLabelChoice")), [&](QWidget* modal) {
            for (auto* toggle : modal->findChildren<QToolButton*>())
                ticked.append(toggle->isChecked());
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        command->trigger();
        // The size is checked first because an empty list contains no false either, and the line
        // below would then pass without a single toggle having been seen.
        QCOMPARE(ticked.size(), f.w().sheet().LabelCount);
        QVERIFY(!ticked.contains(false));
    }

    // PDF ファイルに出力 from the menu: Qt's save dialog with the PDF filter
    // and suffix, the label file's name with .pdf in its folder; the name
    // typed without a suffix gets .pdf, and the page is written there.
    void exportPdfFromTheMenu() {
        const QString file = LabelFile(dir_, QStringLiteral("Kaigai.dat"), QStringLiteral("海外"));
        MainWindowFixture f;
        QVERIFY(f.w().OpenLabelFile(file));
        QString title, filter, suffix, folder, name;
        WhenModal(ModalOfType<QFileDialog>(), [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            title = dialog->windowTitle();
            filter = dialog->nameFilters().join(QLatin1Char('|'));
            suffix = dialog->defaultSuffix();
            folder = dialog->directory().absolutePath();
            // The proposed name is read before TypeNameAndAccept overwrites it. Kaigai.dat is
            // proposed as Kaigai.pdf, and the typed "Kaigai-print" must arrive on disk as
            // Kaigai-print.pdf.
            name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            TypeNameAndAccept(modal, QStringLiteral("Kaigai-print"));
        });
        f.action(QStringLiteral("mnuPrintPdf"))->trigger();
        QCOMPARE(title, QStringLiteral("PDF ファイルに出力"));
        QCOMPARE(filter, QStringLiteral("PDF ファイル (*.pdf)"));
        QCOMPARE(suffix, QStringLiteral("pdf"));
        QCOMPARE(folder, QDir(dir_.path()).absolutePath());
        QCOMPARE(name, QStringLiteral("Kaigai.pdf"));
        // If something was asked, its text becomes the failure message. value(0) gives an empty
        // request on an empty list, where [0] would be out of range.
        QVERIFY2(f.prompt.asked.isEmpty(), qPrintable(f.prompt.asked.value(0).text));
        const QByteArray pdf = Contents(dir_.filePath(QStringLiteral("Kaigai-print.pdf")));
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(f.w().focusWidget(), f.paper());
        QVERIFY(!f.w().sheet().isModified());
    }

    // 位置合わせ用紙の印刷 from the menu asks its own confirmation; Cancel
    // prints nothing and changes nothing.
    void calibrationPageCancelled() {
        MainWindowFixture f;
        f.prompt.answers = {PromptAnswer::Cancel};
        f.action(QStringLiteral("mnuPrintCalibration"))->trigger();
        QCOMPARE(f.prompt.asked.size(), 1);
        QCOMPARE(f.prompt.asked[0].text,
                 QStringLiteral("位置合わせ用紙を印刷します、よろしいですか？"));
        QCOMPARE(f.prompt.asked[0].buttons, PromptButtons::OkCancel);
        QVERIFY(!f.w().sheet().isModified());
    }

    // Without its help file (a broken installation) help says so, and the
    // program goes on without it; once the file is there, help opens.
    void helpWithoutItsFile() {
        QTemporaryDir folder;
        // The window is built from its services directly, so that the help folder can be an empty
        // one. Store and prompt are handed over as pointers; being declared before the window,
        // they are destroyed after it.
        SettingsStore store;
        ScriptedPrompt prompt;
        MainWindowServices services;
        services.store = &store;
        services.prompt = &prompt;
        services.helpFolder = folder.path();
        MainWindow window(services);
        window.ShowHelp(HelpCommand::Finder, 0);
        QVERIFY(!window.helpViewer());
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].icon, PromptIcon::Stop);
        const QString path = QDir(folder.path()).filePath(QStringLiteral("TORVAN-K.rcc"));
        QCOMPARE(prompt.asked[0].text, QStringLiteral("ヘルプを表示することができません.\n\n") +
                                           path +
                                           QStringLiteral("\nヘルプファイルが見つかりません."));
        window.ShowHelp(HelpCommand::Quit, 0); // nothing to close
        QCOMPARE(prompt.asked.size(), 1);
        // The file is put in place after the first attempt has failed, with the same window still
        // running. The next request must look for it again and not rely on the earlier result.
        // TORVAN_HELP_DIR is a string literal set by the build, which is why it can be joined to
        // the file name like this.
        QVERIFY(QFile::copy(QStringLiteral(TORVAN_HELP_DIR "/TORVAN-K.rcc"), path));
        window.showHelpTopic(14);
        QCOMPARE(prompt.asked.size(), 1);
        QVERIFY(window.helpViewer());
        QCOMPARE(window.helpViewer()->currentPage(), QStringLiteral("pos_correct.html"));
        window.ShowHelp(HelpCommand::Quit, 0);
    }

    // Without its print module (a broken installation) every command that
    // needs the printer says so, after its confirmation, and sends nothing;
    // the next use tries the module again and says so again.
    void printingWithoutItsModule_data() {
        // "confirmed" tells whether the command asks before it goes to the printer. Printing and
        // the calibration page do, so the error is their second message; the printer setup goes
        // straight to it.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("print") << QStringLiteral("mnuPrintPrint") << true;
        QTest::newRow("calibration page") << QStringLiteral("mnuPrintCalibration") << true;
        QTest::newRow("printer setup") << QStringLiteral("mnuPrintSetting") << false;
    }
    void printingWithoutItsModule() {
        QFETCH(QString, command);
        QFETCH(bool, confirmed);
        // The folder stays empty for the whole test. The window is given it as its help folder,
        // and the message must name the print module's file in that same folder.
        QTemporaryDir empty;
        SettingsStore store;
        ScriptedPrompt prompt;
        MainWindowServices services;
        services.store = &store;
        services.prompt = &prompt;
        services.helpFolder = empty.path();
        services.endProgram = [] {};
        MainWindow window(services);
        window.Start();
        QAction* action = window.findChild<QAction*>(command);
        QVERIFY(action);
        for (int time = 1; time <= 2; ++time) {
            // The list is emptied for each round, so the expected count of 2 or 1 holds for the
            // second use as well. No answers are scripted, and the confirmation must still let the
            // command go on to the error.
            prompt.asked.clear();
            action->trigger();
            QCOMPARE(prompt.asked.size(), confirmed ? 2 : 1);
            // The error comes after the confirmation, so it is the last entry in either case. The
            // reference points into prompt.asked and holds until the list is cleared in the next
            // round.
            const PromptRequest& message = prompt.asked.back();
            QCOMPARE(message.icon, PromptIcon::Stop);
            QVERIFY2(message.text.startsWith(QStringLiteral("印刷することができません.\n\n")),
                     qPrintable(message.text));
            QVERIFY(message.text.contains(
                QDir(empty.path()).filePath(QStringLiteral("libtorvan-k-print.so"))));
        }
        QVERIFY(!window.sheet().isModified());
    }
};

int main(int argc, char* argv[]) {
    // The temporary configuration is made before the application object and, as the first local,
    // is destroyed last, so it spans the life of the application and of the tests.
    TempConfig config;
    QApplication app(argc, argv);
    // The translations need the application object and have to be loaded before the tests run; the
    // check for はい(&Y) and いいえ(&N) depends on them.
    LoadQtJapaneseTranslations(app);
    InitUiResources();
    TestMainDialogs test;
    // qExec returns the number of failed tests, which becomes the exit code, so the program ends
    // with 0 when nothing failed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_dialogs.moc"
