// テキストの読み込み and テキストの書き出し through the ﾌｧｲﾙ menu of the real
// main window: the file dialogs scripted (and once the real ones), the
// import dialog driven as a user does.
#include "file_bytes.h"
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "model/number_text.h"
#include "scripted_file_dialogs.h"
#include "window_test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvan;
using namespace torvan::test;

namespace {

// The import dialog's preview: the label names and the texts of each row.
struct Preview {
    // Taken from the grid's vertical header, so they show which label a row would land on, such as
    // №1.
    QStringList labels;
    // One list per grid row, with one text per column, empty cells included.
    QList<QStringList> rows;
    QString summary;
};

// Reads the widgets by object name at the moment of the call, so a caller that changes a control
// must call it again to see the effect. The header items, cells and summary label are dereferenced
// unchecked: the dialog has to have created an item for each cell, also for an empty one.
Preview PreviewOf(QWidget* dialog) {
    Preview preview;
    auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("grdPreview"));
    for (int row = 0; row < grid->rowCount(); ++row) {
        preview.labels << grid->verticalHeaderItem(row)->text();
        QStringList texts;
        for (int item = 0; item < grid->columnCount(); ++item)
            texts << grid->item(row, item)->text();
        preview.rows << texts;
    }
    preview.summary = dialog->findChild<QLabel*>(QStringLiteral("lblSummary"))->text();
    return preview;
}

// Pads the given texts with empty ones up to kItemCount, so that a whole preview row can be
// compared at once. Items({"ﾃｽ", "ﾏｲ"}) gives these two texts followed by empty strings. A list
// longer than kItemCount is not cut.
QStringList Items(std::initializer_list<const char*> first) {
    QStringList texts;
    for (const char* t : first)
        texts << QString::fromUtf8(t);
    while (texts.size() < kItemCount)
        texts << QString();
    return texts;
}

// Accepts the import dialog once it shows, after the first label and the
// header box were set; what the preview showed then is kept.
void AcceptImport(int firstLabel, bool header, Preview* before = nullptr,
                  Preview* after = nullptr) {
    // This only arms the handler, and the dialog opens later, when the test triggers the menu
    // action. The capture is therefore by value, because the parameters are gone by then. The
    // Preview objects pointed to belong to the caller and must live until trigger() has returned.
    WhenModal(ModalNamed(QStringLiteral("frmTextImport")), [=](QWidget* dialog) {
        // Taken before the controls are touched, so it holds what the dialog shows on opening.
        if (before)
            *before = PreviewOf(dialog);
        // The index counts from 0: index 0 stands for №1, and labelCount - 3 for the label
        // numbered labelCount - 2.
        dialog->findChild<QComboBox*>(QStringLiteral("cboFirstLabel"))->setCurrentIndex(firstLabel);
        dialog->findChild<QCheckBox*>(QStringLiteral("chkHeaderRow"))->setChecked(header);
        // Read after both controls were set and before the click, as the click ends the dialog.
        if (after)
            *after = PreviewOf(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdDecision")),
                          Qt::LeftButton);
    });
}

} // namespace

// Each test arms its modal handlers first, then triggers the menu action. The action returns once
// the dialogs are closed, so the results can be checked on the next line. The temporary directory
// is shared by the tests and goes away with the test object.
class TestTextLists : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Returns the full path of the written file. A failure ends the run through qFatal(), since
    // QVERIFY contains a plain return and cannot be used in a function that returns a value.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        if (!WriteBytes(path, bytes))
            qFatal("could not write a fixture");
        return path;
    }

private slots:
    // Qt Test calls this before each test function and before each data row, so no main window
    // starts with what an earlier one stored.
    void init() { EraseStore(); }

    // A code page 932 list with a header, started in the middle: the preview
    // follows the controls, the texts land, the attributes stay, the sheet
    // is marked and redrawn, and the user is told what was changed.
    void importThroughTheDialog() {
        // 題名,チャンネル / "A,B",NHK / "上<CR LF>下",BS / three rows more.
        const QString path =
            file(QStringLiteral("list.csv"),
                 QByteArray("\x91\xE8\x96\xBC,\x83\x60\x83\x83\x83\x93\x83\x6C\x83\x8B\r\n"
                            "\"A,B\",NHK\r\n\"\x8F\xE3\r\n\x89\xBA\",BS\r\nr4\r\nr5\r\nr6\r\n"));
        // Declared before the fixture, which is given its address: locals are destroyed in reverse
        // order, so the dialogs outlive the window that uses them.
        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        LabelSheet& sheet = f.w().sheet();
        const int labelCount = sheet.LabelCount;
        // The import starts at index labelCount - 3. With at least four labels that is index 1 or
        // higher, so label 0 lies outside the range and can prove that it is left alone.
        QVERIFY(labelCount >= 4);
        sheet.Texts[0].set(0, QStringLiteral("kept"));
        // A copy, not a reference, so that it still holds the old values after the import.
        const LabelAttributes attributes = sheet.Attributes[labelCount - 3];
        // Grabbed after the text of label 0 was set directly, so a difference later on comes from
        // the import.
        const QImage paperBefore = f.paper()->grab().toImage();

        dialogs.answers = {path};
        Preview before, after;
        AcceptImport(labelCount - 3, true, &before, &after);
        f.action(QStringLiteral("mnuFileTextImport"))->trigger();

        // The header box is still off here, so the heading line counts as data and is shown for
        // the first label.
        QCOMPARE(before.labels.first(), QStringLiteral("№1"));
        QCOMPARE(before.rows.first(), Items({"題名", "チャンネル"}));
        // Three rows remain because three labels are left from the chosen one to the end of the
        // sheet. With 8 labels the import starts at index 5 and the rows are №6, №7 and №8.
        QCOMPARE(after.labels, (QStringList{QStringLiteral("№%1").arg(labelCount - 2),
                                            QStringLiteral("№%1").arg(labelCount - 1),
                                            QStringLiteral("№%1").arg(labelCount)}));
        // The heading has gone from the rows, and the comma inside the quoted cell is shown
        // full-width already, before anything is imported.
        QCOMPARE(after.rows.first(), Items({"A，B", "NHK"}));
        // The file has six records, as the quoted line break does not end one. Less the heading
        // that is five, for three labels, so r5 and r6 are left over.
        QVERIFY2(after.summary.contains(QStringLiteral("2 行は読み込みません")),
                 qPrintable(after.summary));

        QCOMPARE(sheet.Texts[0].trimmed(0), QStringLiteral("kept"));
        QCOMPARE(sheet.Texts[labelCount - 3].trimmed(0), QStringLiteral("A，B"));
        // The CR LF inside the cell becomes a single space, not two.
        QCOMPARE(sheet.Texts[labelCount - 2].trimmed(0), QStringLiteral("上 下"));
        QCOMPARE(sheet.Texts[labelCount - 2].trimmed(1), QStringLiteral("BS"));
        QCOMPARE(sheet.Texts[labelCount - 1].trimmed(0), QStringLiteral("r4"));
        QCOMPARE(sheet.Attributes[labelCount - 3], attributes);
        QVERIFY(sheet.isModified());
        QVERIFY(f.w().windowTitle().endsWith(ModifiedMark()));
        QVERIFY(f.paper()->grab().toImage() != paperBefore);

        QCOMPARE(f.prompt.asked.size(), 1);
        const QString report = f.prompt.asked[0].text;
        // The two items counted are "A,B", for its comma, and 上/下, for its line break.
        QVERIFY2(report.contains(QStringLiteral("2 個の項目は、コンマを「，」に")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("後の 2 行は読み込みませんでした")),
                 qPrintable(report));
        QCOMPARE(f.prompt.asked[0].icon, PromptIcon::Information);
    }

    // What cannot be imported leaves the sheet as it was, with a message
    // that says why (and for a character, where).
    void refusedImports_data() {
        // The columns are the file's bytes, whether the import dialog opens before the refusal,
        // and a part of the message expected. The unsupported character still lets the dialog
        // open, while the other rows are turned down without it.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<QString>("told");
        // With its byte order mark the file is surely UTF-8 (without it, its
        // bytes would be read as code page 932, where they are characters).
        QTest::newRow("a character the label file cannot hold")
            << QByteArray("\xEF\xBB\xBFok,ok\r\nprice,10\xE2\x82\xAC\r\n") << true
            << QStringLiteral("2 行目 2 列の文字 「€」(U+20AC)");
        QTest::newRow("unterminated quote")
            << QByteArray("a\r\n\"open\r\n") << false
            << QStringLiteral("2 行目で始まる引用符 (\") が閉じられていません");
        QTest::newRow("empty file")
            << QByteArray() << false << QStringLiteral("ファイルにテキストがありません");
        // The length is given because the bytes contain NULs. Without it QByteArray would stop at
        // the first one and keep 8 of the 16 bytes.
        QTest::newRow("binary file") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << false
                                     << QStringLiteral("テキストファイル (CSV) ではありません");
    }
    void refusedImports() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, dialogShown);
        QFETCH(QString, told);
        const QString path = file(QStringLiteral("bad.csv"), bytes);
        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        // Gives the sheet some content, so that an import which cleared it would be noticed as
        // well.
        f.w().sheet().Texts[1].set(1, QStringLiteral("unchanged"));
        // A copy of the whole sheet, compared after the attempt. The caption is kept beside it
        // because it carries the modified mark.
        const LabelSheet before = f.w().sheet();
        const QString caption = f.w().windowTitle();
        bool shown = false;
        // The lambda writes to the local shown by reference, so it must not run after the test
        // function has ended.
        WhenModal(
            ModalNamed(QStringLiteral("frmTextImport")),
            [&](QWidget* dialog) {
                shown = true;
                // Calls the dialog's accept slot directly, so the result does not depend on the
                // button being enabled.
                QMetaObject::invokeMethod(dialog, "accept");
            },
            dialogShown ? 10000 : 300);
        dialogs.answers = {path};
        f.action(QStringLiteral("mnuFileTextImport"))->trigger();
        // For a row without a dialog the 400 ms outlast the 300 given to WhenModal(). Events are
        // processed meanwhile, so a dialog that opened late would still set shown before it is
        // compared.
        QTest::qWait(dialogShown ? 0 : 400);
        QCOMPARE(shown, dialogShown);
        QCOMPARE(f.w().sheet(), before);
        QCOMPARE(f.w().windowTitle(), caption);
        // Exactly one message: a refusal is neither silent nor reported twice.
        QCOMPARE(f.prompt.asked.size(), 1);
        QCOMPARE(f.prompt.asked[0].icon, PromptIcon::Stop);
        QVERIFY2(f.prompt.asked[0].text.contains(told), qPrintable(f.prompt.asked[0].text));
    }

    void cancelledImportChangesNothing() {
        const QString path = file(QStringLiteral("list.csv"), QByteArray("a,b\r\n"));
        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        const LabelSheet before = f.w().sheet();
        WhenModal(ModalNamed(QStringLiteral("frmTextImport")), [](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")),
                              Qt::LeftButton);
        });
        dialogs.answers = {path};
        f.action(QStringLiteral("mnuFileTextImport"))->trigger();
        QCOMPARE(f.w().sheet(), before);
        QVERIFY(f.prompt.asked.isEmpty());
        // The file dialog cancelled: nothing at all.
        dialogs.answers = {QString()};
        // No handler is armed for the import dialog this time, as it must not open without a file.
        f.action(QStringLiteral("mnuFileTextImport"))->trigger();
        QCOMPARE(f.w().sheet(), before);
        QVERIFY(f.prompt.asked.isEmpty());
    }

    // Export, then import into an emptied sheet: the same texts; the file is
    // UTF-8 with a BOM and the sheet's state is not touched by the export.
    void exportThenImport() {
        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        LabelSheet& sheet = f.w().sheet();
        // Fills every third item and leaves the ones between empty, so the round trip also shows
        // that empty cells keep their columns. The quotes in the text have to be escaped in the
        // file, and the half-width kana have to come back unchanged.
        for (int label = 0; label < sheet.LabelCount; ++label)
            for (int item = 0; item < kItemCount; item += 3)
                sheet.Texts[label].set(
                    item,
                    QStringLiteral("%1 \"ﾃｰﾌﾟ\" 第%2話").arg(label + 1).arg(FullWidthNumber(item)));
        // Copies the whole array, including entries past LabelCount, which the import must leave
        // empty for the final comparison to hold.
        const std::array<LabelTexts, kLabelCapacity> written = sheet.Texts;
        // Noted after the texts were set directly, so the comparison below covers the export
        // alone.
        const bool modified = sheet.isModified();
        const QString path = dir_.filePath(QStringLiteral("out.csv"));
        dialogs.answers = {path};
        f.action(QStringLiteral("mnuFileTextExport"))->trigger();
        QVERIFY(f.prompt.asked.isEmpty());
        QCOMPARE(sheet.isModified(), modified);
        const QByteArray bytes = ReadBytes(path);
        // The first cell is label 1, item 0: its text 1 "ﾃｰﾌﾟ" 第０話 is written in quotes with the
        // inner ones doubled. As it follows the byte order mark at once, there is no heading line.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                                 "\"1 \"\"ﾃｰﾌﾟ\"\" 第０話\","));
        // One line end per label, so the last line is terminated too and labels are written in
        // full up to LabelCount.
        QCOMPARE(bytes.count("\r\n"), sheet.LabelCount);

        // Emptied first, so that the texts found afterwards can come from the file and not from
        // the earlier filling.
        for (LabelTexts& texts : sheet.Texts)
            texts = LabelTexts();
        dialogs.answers = {path};
        // The header box stays off because the export writes no heading. Switched on, it would
        // drop the first label's texts.
        AcceptImport(0, false);
        f.action(QStringLiteral("mnuFileTextImport"))->trigger();
        QCOMPARE(sheet.Texts, written);
        // Nothing was altered or left out on the way back, so there is no report to show.
        QVERIFY(f.prompt.asked.isEmpty());
    }

    void exportFailureIsReported() {
        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        // The parent folders do not exist, so the file cannot be created. The last check makes
        // sure that the export does not create the path by itself.
        const QString path = dir_.filePath(QStringLiteral("no/such/folder/out.csv"));
        dialogs.answers = {path};
        f.action(QStringLiteral("mnuFileTextExport"))->trigger();
        QCOMPARE(f.prompt.asked.size(), 1);
        QCOMPARE(f.prompt.asked[0].icon, PromptIcon::Stop);
        // The message shows the path with the platform's separators, so the expected text is
        // converted in the same way.
        QVERIFY(f.prompt.asked[0].text.contains(QDir::toNativeSeparators(path)));
        QVERIFY(!QFileInfo::exists(path));
    }

    // The real file dialogs: their titles, the filter, the suffix and the
    // name that the export proposes.
    void realFileDialogs() {
        // Built without scripted dialogs, so the menu actions open real QFileDialog windows.
        MainWindowFixture f;
        // The name proposed for the export is derived from this path: Anime.dat gives Anime.csv.
        // The file itself need not exist.
        f.w().sheet().FilePath = dir_.filePath(QStringLiteral("Anime.dat"));
        QString title, filter, suffix, name;
        // The dialog is rejected from inside the handler, as trigger() does not return while it is
        // open. The captured locals are filled by the time it does.
        WhenModal(ModalOfType<QFileDialog>(), [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            title = dialog->windowTitle();
            filter = dialog->nameFilters().join(QLatin1Char('|'));
            dialog->reject();
        });
        f.action(QStringLiteral("mnuFileTextImport"))->trigger();
        QCOMPARE(title, QStringLiteral("テキストの読み込み"));
        QCOMPARE(filter, QStringLiteral("CSV ファイル (*.csv *.tsv *.txt)"));

        WhenModal(ModalOfType<QFileDialog>(), [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            title = dialog->windowTitle();
            suffix = dialog->defaultSuffix();
            // fileNameEdit is the object name of the line edit in Qt's own file dialog. A native
            // platform dialog has no such child, so the test needs the widget-based one.
            name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            dialog->reject();
        });
        f.action(QStringLiteral("mnuFileTextExport"))->trigger();
        QCOMPARE(title, QStringLiteral("テキストの書き出し"));
        QCOMPARE(suffix, QStringLiteral("csv"));
        QCOMPARE(name, QStringLiteral("Anime.csv"));
        // Rejecting a file dialog is no error, so neither action may leave a message.
        QVERIFY(f.prompt.asked.isEmpty());

        // An untitled sheet proposes 無題.csv, as the PDF export 無題.pdf.
        f.w().sheet().FilePath.clear();
        WhenModal(ModalOfType<QFileDialog>(), [&](QWidget* modal) {
            name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            qobject_cast<QFileDialog*>(modal)->reject();
        });
        f.action(QStringLiteral("mnuFileTextExport"))->trigger();
        QCOMPARE(name, QStringLiteral("無題.csv"));
    }

    // The open dialog takes a typed name as it is: an existing file without
    // a suffix is read, not "noext.csv".
    void openDialogAddsNoSuffix() {
        file(QStringLiteral("noext"), QByteArray("from noext\r\n"));
        MainWindowFixture f;
        WhenModal(ModalOfType<QFileDialog>(), [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // Set before the name is typed, because a bare name is resolved against the dialog's
            // current directory.
            dialog->setDirectory(dir_.path());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(QStringLiteral("noext"));
            // Return in the name field accepts the dialog as a user would, so the typed name
            // passes through the dialog's own handling of suffixes.
            QTest::keyClick(name, Qt::Key_Return);
        });
        // Armed while the file dialog's handler is still waiting. The two do not get mixed up,
        // since one matches by type and the other by object name.
        AcceptImport(0, false);
        f.action(QStringLiteral("mnuFileTextImport"))->trigger();
        // The message argument may be evaluated even when the check passes, so it must not index
        // an empty list.
        QVERIFY2(f.prompt.asked.isEmpty(),
                 qPrintable(f.prompt.asked.isEmpty() ? QString() : f.prompt.asked[0].text));
        QCOMPARE(f.w().sheet().Texts[0].trimmed(0), QStringLiteral("from noext"));
    }

    // Files as a spreadsheet saves them, through the import dialog: the
    // encoding and separator taken are shown, and the texts land in their
    // items.
    void spreadsheetFilesThroughTheDialog_data() {
        // The second column is the full text of the dialog's reading label, which names both the
        // encoding and the separator detected.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reading");
        QTest::newRow("Unicode text") << QStringLiteral("tapes_unicode_text.txt")
                                      << QStringLiteral("文字コード：UTF-16　区切り：タブ");
        QTest::newRow("tab-separated UTF-8") << QStringLiteral("tapes_tab_utf8.txt")
                                             << QStringLiteral("文字コード：UTF-8　区切り：タブ");
    }
    void spreadsheetFilesThroughTheDialog() {
        QFETCH(QString, fixture);
        QFETCH(QString, reading);
        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        // The macro has to expand to a string literal, as it is joined with "/" at compile time.
        dialogs.answers = {QStringLiteral(TORVAN_CSV_FIXTURES "/") + fixture};
        QString shown;
        WhenModal(ModalNamed(QStringLiteral("frmTextImport")), [&](QWidget* dialog) {
            shown = dialog->findChild<QLabel*>(QStringLiteral("lblReading"))->text();
            // With the heading skipped, the first data record lands on label 0.
            dialog->findChild<QCheckBox*>(QStringLiteral("chkHeaderRow"))->setChecked(true);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdDecision")),
                              Qt::LeftButton);
        });
        f.action(QStringLiteral("mnuFileTextImport"))->trigger();
        QCOMPARE(shown, reading);
        const LabelSheet& sheet = f.w().sheet();
        QCOMPARE(sheet.Texts[0].trimmed(0), QStringLiteral("タイタニック 前編"));
        QCOMPARE(sheet.Texts[0].trimmed(1), QStringLiteral("1998/4/1"));
        QCOMPARE(sheet.Texts[0].trimmed(2), QStringLiteral("ＮＨＫ"));
        // A comma inside a cell becomes full-width even in a tab-separated file, while the
        // quotation mark in the next item is kept as it is.
        QCOMPARE(sheet.Texts[1].trimmed(0), QStringLiteral("カンマ，入り"));
        QCOMPARE(sheet.Texts[1].trimmed(1), QStringLiteral("引用符\"あり"));
        QCOMPARE(sheet.Texts[1].trimmed(2), QStringLiteral("ﾃｽﾄ"));
    }

    // A short Shift-JIS file that is also UTF-8: read as Shift-JIS; the user
    // may read it as UTF-8 (and sees what that gives), and an encoding that
    // cannot read the bytes leaves 確定 disabled.
    void encodingChosenInTheDialog() {
        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        dialogs.answers = {QStringLiteral(TORVAN_CSV_FIXTURES "/short_shift_jis.csv")};
        Preview automatic, asUtf8;
        QString readingAutomatic, readingUtf8;
        // Starts as false, so the check below fails if the handler never runs.
        bool decisionWithUtf8 = false;
        WhenModal(ModalNamed(QStringLiteral("frmTextImport")), [&](QWidget* dialog) {
            auto* encoding = dialog->findChild<QComboBox*>(QStringLiteral("cboEncoding"));
            auto* reading = dialog->findChild<QLabel*>(QStringLiteral("lblReading"));
            auto* decision = dialog->findChild<QPushButton*>(QStringLiteral("cmdDecision"));
            // The list begins with 自動, and the two key presses below rely on the order after it:
            // UTF-8, then シフトJIS.
            QCOMPARE(encoding->currentText(), QStringLiteral("自動"));
            automatic = PreviewOf(dialog);
            readingAutomatic = reading->text();
            // The key presses go to the combo box as from a user, so the preview is refreshed
            // through the dialog's own signals.
            encoding->setFocus();
            QTest::keyClick(encoding, Qt::Key_Down); // UTF-8
            asUtf8 = PreviewOf(dialog);
            readingUtf8 = reading->text();
            decisionWithUtf8 = decision->isEnabled();
            // Moves on to シフトJIS, so the texts that land must equal the automatic reading and not
            // the UTF-8 one seen in between.
            QTest::keyClick(encoding, Qt::Key_Down); // シフトJIS
            QTest::mouseClick(decision, Qt::LeftButton);
        });
        f.action(QStringLiteral("mnuFileTextImport"))->trigger();
        // value(0) yields an empty list if the preview has no rows, so the comparison fails with a
        // message instead of asserting.
        QCOMPARE(automatic.rows.value(0), Items({"ﾃｽ", "ﾏｲ"}));
        QCOMPARE(readingAutomatic, QStringLiteral("文字コード：シフトJIS　区切り：コンマ"));
        // The same bytes are valid in both encodings. C3 BD is ﾃｽ in Shift-JIS and ý in UTF-8, and
        // CF B2 is ﾏｲ or ϲ.
        QCOMPARE(asUtf8.rows.value(0), Items({"ý", "ϲ"}));
        QCOMPARE(readingUtf8, QStringLiteral("文字コード：UTF-8　区切り：コンマ"));
        QVERIFY(decisionWithUtf8);
        QCOMPARE(f.w().sheet().Texts[0].trimmed(0), QStringLiteral("ﾃｽ"));
        QCOMPARE(f.w().sheet().Texts[0].trimmed(1), QStringLiteral("ﾏｲ"));

        // UTF-16 read as UTF-8 is no text: nothing to take.
        dialogs.answers = {QStringLiteral(TORVAN_CSV_FIXTURES "/tapes_unicode_text.txt")};
        QString summary;
        // Starts as true, so the check fails if the handler never ran and not just if the button
        // was enabled.
        bool decisionEnabled = true;
        WhenModal(ModalNamed(QStringLiteral("frmTextImport")), [&](QWidget* dialog) {
            // Index 1 is UTF-8, the entry after 自動.
            dialog->findChild<QComboBox*>(QStringLiteral("cboEncoding"))->setCurrentIndex(1);
            summary = dialog->findChild<QLabel*>(QStringLiteral("lblSummary"))->text();
            decisionEnabled =
                dialog->findChild<QPushButton*>(QStringLiteral("cmdDecision"))->isEnabled();
            // There is nothing to accept, so the dialog is closed by its reject slot to let
            // trigger() return.
            QMetaObject::invokeMethod(dialog, "reject");
        });
        f.action(QStringLiteral("mnuFileTextImport"))->trigger();
        QCOMPARE(summary, QStringLiteral("この文字コードでは読み込むことができません."));
        QVERIFY(!decisionEnabled);
    }

    // Cells after the tenth column are counted in the preview and in the
    // report afterwards.
    void cellsBeyondTheTenthColumnAreReported() {
        ScriptedFileDialogs dialogs;
        MainWindowFixture f(&dialogs);
        dialogs.answers = {QStringLiteral(TORVAN_CSV_FIXTURES "/twelve_columns.csv")};
        Preview shown;
        // The preview is taken as the dialog opens. The controls are then set to the first label
        // and no header, so the count applies to the whole file.
        AcceptImport(0, false, &shown);
        f.action(QStringLiteral("mnuFileTextImport"))->trigger();
        // The preview speaks in the present tense and the report afterwards in the past tense,
        // with the same count of six cells in both.
        QVERIFY2(
            shown.summary.contains(QStringLiteral("10 列目より後の 6 個のセルは読み込みません.")),
            qPrintable(shown.summary));
        QCOMPARE(f.prompt.asked.size(), 1);
        QVERIFY2(f.prompt.asked[0].text.contains(
                     QStringLiteral("10 列目より後の 6 個のセルは読み込みませんでした.")),
                 qPrintable(f.prompt.asked[0].text));
        // Item index 9 is the tenth column, the last one that is taken, so the limit does not cut
        // a column too early.
        QCOMPARE(f.w().sheet().Texts[1].trimmed(9), QStringLiteral("c9"));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its generated .moc has to be included
// here, after the class definition.
TORVAN_UI_TEST_MAIN(TestTextLists)
#include "test_text_lists.moc"
