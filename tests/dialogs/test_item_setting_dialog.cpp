// The item settings dialog, driven as a user drives it.
#include "dialog_fixture.h"
#include "ui/dialogs/colour_box.h"
#include "ui/dialogs/editing_dialogs.h"
#include "ui/dialogs/font_dialog.h"
#include "ui/dialogs/item_setting_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace torvan;
using namespace torvan::test;

namespace {

// The tests run the item settings dialog against a fake host: they set up the host's sheet, open
// the dialog, work its widgets by object name, and compare what the widgets show with what the
// host holds afterwards. Edits pass through two stores, the working copy in workingData and the
// committed sheet in sheetData, and many tests check which of the two an action has reached. A
// click that opens a nested modal dialog does not return until that dialog closes, so the handler
// that works it has to be registered with WhenModalShows before the click. Such handlers copy what
// they see into locals, which the test compares after the click.
template <typename T> T* Row(const QWidget* dialog, const char* name, int row) {
    return Find<T>(dialog, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(row));
}

// The tab bar is looked up by type inside the tabItemSetting widget, because only the outer widget
// is found by name. The tests use the bar for the tab count, the captions and the current index,
// which counts from 0 while the captions count from 1.
QTabBar* Tabs(const QWidget* dialog) {
    return Find<QWidget>(dialog, QStringLiteral("tabItemSetting"))->findChild<QTabBar*>();
}

QComboBox* Stocks(const QWidget* dialog) {
    return Find<QComboBox>(dialog, QStringLiteral("cmbStyle"));
}

QPushButton* Button(const QWidget* dialog, const char* name) {
    return Find<QPushButton>(dialog, QString::fromLatin1(name));
}

// Clicks the entry that reads text in a list of the font dialog.
void PickEntry(QWidget* dialog, const char* list, const QString& text) {
    auto* view = Find<QListWidget>(dialog, QString::fromLatin1(list));
    const QList<QListWidgetItem*> found = view->findItems(text, Qt::MatchExactly);
    // Ends the whole run and not just the test, since a handler that went on without the entry
    // would have nothing to click. The font names picked below must therefore be in the dialog's
    // list on the machine that runs the tests.
    if (found.isEmpty())
        qFatal("no entry %s", qPrintable(text));
    // The click goes to a point in viewport coordinates. For an entry scrolled out of view,
    // visualItemRect gives a place outside the viewport and the click would miss it, so scrolling
    // has to come first.
    view->scrollToItem(found.first());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualItemRect(found.first()).center());
}

// Finds the button by its standard role in the button box, so the test does not depend on the
// caption, which may be translated.
void ClickOk(QWidget* dialog) {
    Find<QDialogButtonBox>(dialog, QString())->button(QDialogButtonBox::Ok)->click();
}

// Opens the dialog for the length of a test. The dialog is a member with the host's window as its
// parent, so the FakeHost must be declared before this object: locals are destroyed in reverse
// order, and the dialog then goes before the window. The other way round, the parent would delete
// a child that is not on the heap.
struct OpenDialog {
    explicit OpenDialog(FakeHost& host) : dialog(host.itemSetting(), host.window()) {
        dialog.show();
        dialog.activateWindow();
        // Waits for the window to be active and not merely visible, because Qt gives keyboard
        // focus only inside the active window. The tests of selection on focus and of the Enter
        // key depend on it.
        if (!QTest::qWaitForWindowActive(&dialog))
            qFatal("the dialog did not show");
    }
    ItemSettingDialog dialog;
};

// Positions in StockNames(), which are also positions in the stock list, as opening() checks that
// the two agree entry by entry. The tests rely on the label counts of these stocks: 12, 8, 14 and
// 16 in this order. A change to the order or the counts of the catalogue has to be followed here
// and in the expected tab counts.
constexpr int kGeneric12 = 0, kOP877 = 5, kGB1976 = 8, kLBP7674 = 14;

} // namespace

// Qt Test runs each private slot as a test, and a slot named with _data fills the table for the
// slot of the same name, which then runs once for each row. Every run builds its own FakeHost, so
// sheet changes do not carry over from one row to the next. The config member belongs to the test
// object and so lasts through all of them.
class TestItemSettingDialog : public QObject {
    Q_OBJECT
    TempConfig config;

private Q_SLOTS:
    void opening() {
        FakeHost host(StockNames().at(kGeneric12));
        // The sheet has to be filled before OpenDialog is built, since the checks below expect the
        // dialog to show these values as soon as it is open. Items left alone show the host's
        // starting values, such as ＭＳ Ｐゴシック, 12 and Italic in row 0.
        LabelAttributes& label0 = host.sheetData.Attributes[0];
        label0.FontSize[1] = 10.5f;
        label0.FontStyle[2] = kStyleBoldItalic;
        label0.FontStyle[3] = 7; // not a style code
        label0.FontColor[4] = 0x0000FF;
        // Value 1 checks optCuttingLine_1 and disables the list of line types, yet the list still
        // has to show type 4, so the stored type survives while no line is printed. RuledLineLen
        // is likewise the index in its list: 5 selects the sixth and last entry.
        host.sheetData.CuttingLine = 1;
        host.sheetData.CuttingLineType = 4;
        host.sheetData.RuledLineLen = 5;
        OpenDialog open(host);
        const ItemSettingDialog& d = open.dialog;
        QCOMPARE(d.windowTitle(), QStringLiteral("項目の設定"));
        // A pixel counts as 15 twips: 8145 / 15 = 543 and 7635 / 15 = 509.
        QCOMPARE(d.size(), QSize(543, 509)); // 8145 x 7635 twips

        QStringList listed;
        for (int i = 0; i < Stocks(&d)->count(); ++i)
            listed.append(Stocks(&d)->itemText(i));
        QCOMPARE(listed, StockNames());
        QCOMPARE(Stocks(&d)->currentIndex(), kGeneric12);
        QCOMPARE(Tabs(&d)->count(), 12);
        QCOMPARE(Tabs(&d)->tabText(1), QStringLiteral("№ 2"));

        // The captions use a full-width digit for item 1 but half-width digits for item 10, and
        // the comparison is exact, so the two forms must not be unified.
        QCOMPARE(Row<QCheckBox>(&d, "chkItem", 0)->text(), QStringLiteral("項目１"));
        QCOMPARE(Row<QCheckBox>(&d, "chkItem", 9)->text(), QStringLiteral("項目10"));
        QCOMPARE(Row<QLabel>(&d, "lblFontName", 0)->text(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(Row<QLabel>(&d, "lblFontSize", 0)->text(), QStringLiteral("12"));
        QCOMPARE(Row<QLabel>(&d, "lblFontSize", 1)->text(), QStringLiteral("10.5"));
        QCOMPARE(Row<QLabel>(&d, "lblFontStyle", 0)->text(), QStringLiteral("Italic"));
        QCOMPARE(Row<QLabel>(&d, "lblFontStyle", 2)->text(), QStringLiteral("Bold Italic"));
        QCOMPARE(Row<QLabel>(&d, "lblFontStyle", 3)->text(), QString());
        QCOMPARE(Row<dialogs::ColourBox>(&d, "picFontColor", 4)->value(), 0x0000FF);
        // The upper offsets that these tests expect from an untouched sheet fit 2 + 4 × row: 2 in
        // row 0, 6 in row 1, 14 in row 3 and 38 here in row 9. The left offset is 2 in both rows
        // checked, 0 and 9.
        QCOMPARE(Row<QLineEdit>(&d, "txtUpperLineStartPoi", 9)->text(), QStringLiteral("38"));
        QCOMPARE(Row<QLineEdit>(&d, "txtLeftLineStartPoi", 9)->text(), QStringLiteral("2"));

        auto* cutting = Find<QComboBox>(&d, QStringLiteral("cmbCuttingLine"));
        auto* ruled = Find<QComboBox>(&d, QStringLiteral("cmbRuledLine"));
        QCOMPARE(cutting->count(), 7);
        QCOMPARE(cutting->itemText(0), QStringLiteral("\"＋\"を各ｺｰﾅｰに印刷する"));
        QCOMPARE(cutting->itemText(6), QStringLiteral("二点鎖線を印刷する"));
        QCOMPARE(ruled->count(), 6);
        QCOMPARE(ruled->itemText(5), QStringLiteral("太線を印刷する(角を丸める)"));
        QVERIFY(Find<QRadioButton>(&d, QStringLiteral("optCuttingLine_1"))->isChecked());
        QCOMPARE(cutting->currentIndex(), 4);
        QVERIFY(!cutting->isEnabled());
        QVERIFY(Find<QRadioButton>(&d, QStringLiteral("optRuledLine_0"))->isChecked());
        QCOMPARE(ruled->currentIndex(), 5);
        QVERIFY(ruled->isEnabled());
        QVERIFY(!Find<QCheckBox>(&d, QStringLiteral("chkSettingDefault"))->isChecked());
        QCOMPARE(Button(&d, "cmdCorrect")->text(), QStringLiteral("補正..."));
    }

    // The stock is found by its exact name, blanks at the ends aside; a name
    // the catalogue does not know leaves the first entry selected and the
    // tabs of the sheet's label count.
    void stockSelection_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("selected");
        const QString gb = StockNames().at(kGB1976);
        QTest::newRow("exact") << gb << kGB1976;
        QTest::newRow("blanks at both ends")
            << QStringLiteral("  ") + gb + QStringLiteral(" ") << kGB1976;
        QTest::newRow("one blank fewer inside")
            << QString(gb).replace(QStringLiteral("    "), QStringLiteral("   ")) << 0;
        QTest::newRow("letters of another case") << QString(gb).replace(u'Ｇ', u'ｇ') << 0;
    }
    void stockSelection() {
        QFETCH(QString, style);
        QFETCH(int, selected);
        FakeHost host(StockNames().at(kGB1976)); // 14 labels
        // Only the name is replaced, so the sheet keeps the 14 labels of the stock it was made
        // with. A name that is not found selects entry 0, a stock with 12 labels, and the 14 tabs
        // expected below show that the count then comes from the sheet and not from the selected
        // entry.
        host.sheetData.LabelStyle = style;
        OpenDialog open(host);
        QCOMPARE(Stocks(&open.dialog)->currentIndex(), selected);
        QCOMPARE(Tabs(&open.dialog)->count(), 14);
    }

    void printFlagEnablesTheRow() {
        FakeHost host;
        // Item 3 is switched off on the second label only. The dialog opens on the first label,
        // where the same row must still be enabled, so the test can tell the labels apart.
        host.sheetData.Attributes[1].PrintFlag[2] = 0;
        OpenDialog open(host);
        ItemSettingDialog& d = open.dialog;
        const QStringList rowControls = {
            QStringLiteral("lblFontName"),          QStringLiteral("lblFontSize"),
            QStringLiteral("lblFontStyle"),         QStringLiteral("picFontColor"),
            QStringLiteral("txtUpperLineStartPoi"), QStringLiteral("txtLeftLineStartPoi")};
        // Gives 1 when all six controls of the row are enabled, 0 when none is, and -1 for a
        // mixture. A row that is only partly greyed thus fails both the check for 1 and the check
        // for 0.
        const auto rowEnabled = [&](int row) {
            int enabled = 0;
            for (const QString& name : rowControls)
                enabled += Row<QWidget>(&d, qPrintable(name), row)->isEnabled() ? 1 : 0;
            return enabled == rowControls.size() ? 1 : enabled == 0 ? 0 : -1;
        };
        QCOMPARE(rowEnabled(2), 1);
        Click(Row<QCheckBox>(&d, "chkItem", 2));
        QCOMPARE(rowEnabled(2), 0);
        // The copy button is left out of rowControls on purpose of the check: it has to stay
        // usable in a row that is not printed, since copyToOneItem copies just such a row.
        QVERIFY(Row<QPushButton>(&d, "cmdCommonItem", 2)->isEnabled());
        Click(Row<QCheckBox>(&d, "chkItem", 2));
        QCOMPARE(rowEnabled(2), 1);
        // Changing the tab must load the flags of the other label: row 2 goes grey from the flag
        // cleared above, while row 3 shows that its neighbours are unaffected.
        ClickTab(Tabs(&d), 1);
        QCOMPARE(d.currentLabel(), 1);
        QCOMPARE(rowEnabled(2), 0);
        QCOMPARE(rowEnabled(3), 1);
    }

    void offsetBoxKeys_data() {
        QTest::addColumn<QString>("keys"); // ASCII keys, or a named key
        QTest::addColumn<QString>("shown");
        QTest::addColumn<float>("stored");
        QTest::newRow("a digit replaces the selected value")
            << QStringLiteral("7") << QStringLiteral("7") << 7.0f;
        QTest::newRow("three digits") << QStringLiteral("105") << QStringLiteral("105") << 105.0f;
        QTest::newRow("a fourth digit is refused")
            << QStringLiteral("1234") << QStringLiteral("123") << 123.0f;
        QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("14") << 14.0f;
        QTest::newRow("minus sign") << QStringLiteral("-") << QStringLiteral("14") << 14.0f;
        QTest::newRow("decimal point") << QStringLiteral(".") << QStringLiteral("14") << 14.0f;
        QTest::newRow("blank") << QStringLiteral(" ") << QStringLiteral("14") << 14.0f;
        QTest::newRow("Backspace")
            << QStringLiteral("<Backspace>") << QStringLiteral("14") << 14.0f;
        QTest::newRow("Delete empties: counts as 0")
            << QStringLiteral("<Delete>") << QStringLiteral("") << 0.0f;
    }
    void offsetBoxKeys() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(float, stored);
        FakeHost host;
        OpenDialog open(host);
        ItemSettingDialog& d = open.dialog;
        auto* box = Row<QLineEdit>(&d, "txtUpperLineStartPoi", 3);
        QCOMPARE(box->text(), QStringLiteral("14"));
        Click(box);
        // The selection may arrive only after further events have been handled, so the check is
        // retried for a while. The keys must wait for it: typed over the selection, 7 gives "7",
        // but beside an unselected 14 it would give a different text.
        QTRY_COMPARE(box->selectedText(), QStringLiteral("14")); // selected on focus
        if (keys == QLatin1String("<Backspace>")) {
            // Setting the cursor drops the selection and puts the cursor behind the 14, where an
            // ordinary Backspace would leave "1". The expected 14 therefore means that the box
            // ignores the key. Delete, in the next branch, works on the selection and empties the
            // box.
            box->setCursorPosition(2);
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (keys == QLatin1String("<Delete>")) {
            QTest::keyClick(box, Qt::Key_Delete);
        } else {
            QTest::keyClicks(box, keys);
        }
        QCOMPARE(box->text(), shown);
        Click(Button(&d, "cmdUpdate"));
        QCOMPARE(host.sheetData.Attributes[0].UpperLineStartPoi[3], stored);
    }

    void offsetBoxRefusesPastedText() {
        FakeHost host;
        OpenDialog open(host);
        auto* box = Row<QLineEdit>(&open.dialog, "txtLeftLineStartPoi", 0);
        // The first character is a full-width digit, but the text is refused as a whole: the box
        // goes back to 2 and does not keep the 1.
        Commit(box, QStringLiteral("１ｍ")); // not all digits
        QCOMPARE(box->text(), QStringLiteral("2"));
        Commit(box, QStringLiteral("35"));
        QCOMPARE(box->text(), QStringLiteral("35"));
    }

    // A stock with 8 labels chosen on tab 5 of a 12-label stock stores label
    // 5, leaves 8 tabs with the first selected; ｷｬﾝｾﾙ keeps the old stock.
    void stockChangeThenCancel() {
        FakeHost host(StockNames().at(kGeneric12));
        const LabelSheet before = host.sheetData;
        OpenDialog open(host);
        ItemSettingDialog& d = open.dialog;
        ClickTab(Tabs(&d), 4);
        QCOMPARE(d.currentLabel(), 4);
        Click(Row<QCheckBox>(&d, "chkItem", 0));
        Stocks(&d)->setCurrentIndex(kOP877);
        // The row was unchecked on tab index 4 without an update, so the flag can be here only if
        // the stock change stored the label being shown before it moved to label 0. If the move
        // came first, the edit would be lost or land in the wrong label.
        QCOMPARE(host.workingData.WorkingAttributes[4].PrintFlag[0], 0);
        QCOMPARE(Tabs(&d)->count(), 8);
        QCOMPARE(Tabs(&d)->currentIndex(), 0);
        QCOMPARE(d.currentLabel(), 0);
        QVERIFY(Row<QCheckBox>(&d, "chkItem", 0)->isChecked()); // label 1 shows
        QCOMPARE(d.appliedStock(), StockNames().at(kOP877));
        QCOMPARE(d.appliedLabelCount(), 8);
        QVERIFY(host.sheetData.isModified()); // the stored page differs

        Click(Button(&d, "cmdCancel"));
        QCOMPARE(host.sheetData.LabelStyle, before.LabelStyle);
        QCOMPARE(host.sheetData.LabelCount, 12);
        QVERIFY(host.sheetData.Attributes == before.Attributes);
    }

    void confirmCommitsStockAndLines() {
        FakeHost host(StockNames().at(kGeneric12));
        // The position is kept in twips and applied in pixels: 3000 / 15 = 200 and 1500 / 15 = 100
        // when the dialog opens. Moved to (60, 30), it is stored as 60 × 15 = 900 and 30 × 15 =
        // 450.
        host.settings().view().itemSettingPos = {3000, 1500};
        QPoint openedAt;
        WhenModalShows([&](QWidget* w) {
            openedAt = w->pos();
            // The stock must be chosen before the tab. The sheet starts with 12 labels, so tab
            // index 15 exists only once the stock with 16 labels has set up its tabs.
            Stocks(w)->setCurrentIndex(kLBP7674);
            ClickTab(Tabs(w), 15);
            Click(Row<QCheckBox>(w, "chkItem", 9));
            Find<QComboBox>(w, QStringLiteral("cmbCuttingLine"))->setCurrentIndex(3);
            Click(Find<QRadioButton>(w, QStringLiteral("optCuttingLine_1")));
            Click(Find<QRadioButton>(w, QStringLiteral("optRuledLine_1")));
            w->move(60, 30);
            Click(Button(w, "cmdDecision"));
        });
        OpenItemSettingDialog(host.itemSetting(), host.window());
        QCOMPARE(openedAt, QPoint(200, 100));
        QCOMPARE(host.settings().view().itemSettingPos, (DialogPos{900, 450}));
        QCOMPARE(host.sheetData.LabelStyle, StockNames().at(kLBP7674));
        QCOMPARE(host.sheetData.LabelCount, 16);
        QCOMPARE(host.sheetData.Attributes[15].PrintFlag[9], 0);
        QCOMPARE(host.sheetData.CuttingLine, 1);
        QCOMPARE(host.sheetData.CuttingLineType, 3); // kept although not printed
        QCOMPARE(host.sheetData.RuledLine, 1);
        QCOMPARE(host.refreshes, 1);
        QCOMPARE(host.captionData.text, QStringLiteral("無題 - Torvane for Win(更新)"));
        QCOMPARE(host.storedKey(QStringLiteral("SetLabelStyle")), QString()); // no default
    }

    // The default box registers the committed sheet as the one the next New
    // shows.
    void defaultBoxRegistersTheDefaultSheet() {
        FakeHost host(StockNames().at(kGeneric12));
        OpenDialog open(host);
        ItemSettingDialog& d = open.dialog;
        Stocks(&d)->setCurrentIndex(kGB1976);
        Commit(Row<QLineEdit>(&d, "txtLeftLineStartPoi", 1), QStringLiteral("25"));
        Click(Find<QCheckBox>(&d, QStringLiteral("chkSettingDefault")));
        Click(Button(&d, "cmdUpdate"));
        // 更新 commits but leaves the dialog open, unlike 確定.
        QVERIFY(d.isVisible());

        // The default is read back into a fresh sheet through the settings, so a match shows that
        // the values were really stored there. The stock and the left offset of 25 both differ
        // from what the dialog opened with.
        LabelSheet next;
        host.settings().LoadDefaultSheet(next);
        QCOMPARE(next.LabelStyle, StockNames().at(kGB1976));
        QCOMPARE(next.Attributes[0].LeftLineStartPoi[1], 25.0f);
        QVERIFY(next.Attributes == host.sheetData.Attributes);
        QCOMPARE(next.CuttingLineType, host.sheetData.CuttingLineType);
    }

    // Enter on a focused button presses that button; Enter anywhere else
    // presses 確定, also after a Copy button had the focus and its dialog
    // closed again.
    void enterKey_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("Copy") << QString() << "cmdCommonItem_2"
                              << "copy";
        QTest::newRow("ｷｬﾝｾﾙ") << QString() << "cmdCancel"
                               << "cancel";
        QTest::newRow("更新") << QString() << "cmdUpdate"
                              << "update";
        QTest::newRow("ﾍﾙﾌﾟ") << QString() << "cmdHelp"
                              << "help";
        QTest::newRow("確定") << QString() << "cmdDecision"
                              << "decision";
        QTest::newRow("offset box") << QString() << "txtUpperLineStartPoi_1"
                                    << "decision";
        QTest::newRow("check box") << QString() << "chkItem_0"
                                   << "decision";
        QTest::newRow("line list") << QString() << "cmbCuttingLine"
                                   << "decision";
        QTest::newRow("offset box after Copy") << "cmdCommonItem_2"
                                               << "txtUpperLineStartPoi_1"
                                               << "decision";
    }
    void enterKey() {
        QFETCH(QString, before);
        QFETCH(QString, focused);
        QFETCH(QString, pressed);
        FakeHost host;
        OpenDialog open(host);
        ItemSettingDialog& d = open.dialog;
        QStringList opened;
        // Holds the timer that WhenModalShows returns and turns null by itself if the timer is
        // destroyed earlier, which keeps the delete below valid in both cases.
        QPointer<QTimer> watch;
        const auto closeCopyDialog = [&] {
            watch = WhenModalShows([&](QWidget* w) {
                opened << w->objectName();
                Click(Find<QPushButton>(w, QStringLiteral("cmdCancel")));
            });
        };
        if (!before.isEmpty()) {
            closeCopyDialog();
            EnterOn(Find<QWidget>(&d, before));
            QCOMPARE(opened, QStringList{QStringLiteral("frmSettingCopy")});
            opened.clear();
        }
        // The watch is set for every row, including those where Enter must not open the copy
        // dialog. If the dialog does open, it is closed again and its name recorded, so a wrong
        // key route shows up in the checks below and does not leave the test waiting in a modal
        // dialog.
        closeCopyDialog();
        EnterOn(Find<QWidget>(&d, focused));
        // In the rows where no dialog opened, the watch may still be waiting. It refers to locals
        // of this test, so it has to go before they do.
        delete watch;
        QCOMPARE(!opened.isEmpty(), pressed == QLatin1String("copy"));
        QCOMPARE(d.isVisible(),
                 pressed != QLatin1String("cancel") && pressed != QLatin1String("decision"));
        // Rejected is 0, which is also the result of a dialog that has not finished. The copy,
        // update and help rows therefore expect it as well, and the visibility check above is what
        // separates them from cancel.
        QCOMPARE(d.result(), pressed == QLatin1String("decision") ? int(QDialog::Accepted)
                                                                  : int(QDialog::Rejected));
        QCOMPARE(host.refreshes,
                 pressed == QLatin1String("update") || pressed == QLatin1String("decision") ? 1
                                                                                            : 0);
        QCOMPARE(host.helpTopics, pressed == QLatin1String("help") ? QList<int>{13} : QList<int>{});
    }

    // A click on a row's name, size or style opens the font dialog preset
    // with the row; OK takes the choice into the row and on to the sheet,
    // キャンセル keeps the row.
    void fontDialog_data() {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("accept");
        QTest::newRow("name, chosen") << QStringLiteral("lblFontName") << true;
        QTest::newRow("size, chosen") << QStringLiteral("lblFontSize") << true;
        QTest::newRow("style, cancelled") << QStringLiteral("lblFontStyle") << false;
    }
    void fontDialog() {
        QFETCH(QString, clicked);
        QFETCH(bool, accept);
        FakeHost host;
        host.sheetData.Attributes[0].FontName[4] = QStringLiteral("DejaVu Sans");
        host.sheetData.Attributes[0].FontSize[4] = 16;
        OpenDialog open(host);
        ItemSettingDialog& d = open.dialog;
        QString title;
        FontChoice preset;
        WhenModalShows([&](QWidget* w) {
            auto* dialog = qobject_cast<dialogs::FontDialog*>(w);
            // If some other window turns up, it is closed so that the click which opened it can
            // return. The title and preset then stay empty and the comparisons below fail, where
            // otherwise the test would hang.
            if (!dialog) {
                w->close();
                return;
            }
            title = dialog->windowTitle();
            preset = dialog->choice();
            PickEntry(dialog, "lstFontName", QStringLiteral("DejaVu Serif"));
            // The font dialog lists the styles in Japanese, while the row shows them in English:
            // 太字 斜体 becomes Bold Italic, and 標準 in the next test becomes Regular.
            PickEntry(dialog, "lstFontStyle", QStringLiteral("太字 斜体"));
            PickEntry(dialog, "lstFontSize", QStringLiteral("14"));
            Click(Find<QPushButton>(dialog, accept ? QStringLiteral("cmdOk")
                                                   : QStringLiteral("cmdCancel")));
        });
        Click(Row<QLabel>(&d, qPrintable(clicked), 4));
        QCOMPARE(title, QStringLiteral("フォントの指定"));
        QCOMPARE(preset, (FontChoice{QStringLiteral("DejaVu Sans"), 16, kStyleItalic}));
        QCOMPARE(Row<QLabel>(&d, "lblFontName", 4)->text(),
                 accept ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
        QCOMPARE(Row<QLabel>(&d, "lblFontSize", 4)->text(),
                 accept ? QStringLiteral("14") : QStringLiteral("16"));
        QCOMPARE(Row<QLabel>(&d, "lblFontStyle", 4)->text(),
                 accept ? QStringLiteral("Bold Italic") : QStringLiteral("Italic"));
        // The update runs for the cancelled row too, so it also proves that a cancelled choice
        // does not reach the sheet later: the style stored there is still Italic.
        Click(Button(&d, "cmdUpdate"));
        QCOMPARE(host.sheetData.Attributes[0].FontStyle[4],
                 accept ? kStyleBoldItalic : kStyleItalic);
    }

    // A factory item (ＭＳ Ｐゴシック, 10.5, Italic) can be made upright and
    // set to 11 points; the Windows face name it keeps stays as it was. A
    // style label that names no style becomes the chosen style.
    void fontDialogTakesEveryChoice_data() {
        QTest::addColumn<int>("style");
        // The cast is needed because Qt Test requires the value put into a column to have exactly
        // the type the column was declared with, here int.
        QTest::newRow("Italic") << int(kStyleItalic);
        QTest::newRow("no style") << 7;
    }
    void fontDialogTakesEveryChoice() {
        QFETCH(int, style);
        FakeHost host;
        host.sheetData.Attributes[0].FontSize[0] = 10.5f;
        host.sheetData.Attributes[0].FontStyle[0] = int16_t(style);
        OpenDialog open(host);
        ItemSettingDialog& d = open.dialog;
        WhenModalShows([&](QWidget* w) {
            // Only style and size are picked. The face is left as the dialog preset it, and the
            // test expects it to come back unchanged in the row and in the sheet.
            PickEntry(w, "lstFontStyle", QStringLiteral("標準"));
            PickEntry(w, "lstFontSize", QStringLiteral("11"));
            Click(Find<QPushButton>(w, QStringLiteral("cmdOk")));
        });
        Click(Row<QLabel>(&d, "lblFontStyle", 0));
        QCOMPARE(Row<QLabel>(&d, "lblFontName", 0)->text(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(Row<QLabel>(&d, "lblFontSize", 0)->text(), QStringLiteral("11"));
        QCOMPARE(Row<QLabel>(&d, "lblFontStyle", 0)->text(), QStringLiteral("Regular"));
        Click(Button(&d, "cmdDecision"));
        QCOMPARE(host.sheetData.Attributes[0].FontStyle[0], kStyleRegular);
        QCOMPARE(host.sheetData.Attributes[0].FontSize[0], 11.0f);
        QCOMPARE(host.sheetData.Attributes[0].FontName[0], QStringLiteral("ＭＳ Ｐゴシック"));
    }

    void colourDialog_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void colourDialog() {
        QFETCH(bool, accept);
        FakeHost host;
        host.sheetData.Attributes[0].FontColor[6] = 0x00FF00;
        OpenDialog open(host);
        ItemSettingDialog& d = open.dialog;
        QString title;
        QColor preset;
        WhenModalShows([&](QWidget* w) {
            auto* dialog = qobject_cast<QColorDialog*>(w);
            if (!dialog) {
                w->close();
                return;
            }
            title = dialog->windowTitle();
            preset = dialog->currentColor();
            if (accept) {
                dialog->setCurrentColor(QColor(0x10, 0x80, 0xF0));
                ClickOk(dialog);
            } else {
                dialog->reject();
            }
        });
        Click(Row<QWidget>(&d, "picFontColor", 6));
        QCOMPARE(title, QStringLiteral("色の設定"));
        QCOMPARE(preset, QColor(0, 0xFF, 0));
        // The stored colour has red in its lowest byte and blue in its highest, the reverse of the
        // usual RGB notation: red 0x10, green 0x80 and blue 0xF0 give 0xF08010. By the same order,
        // the 0x0000FF used in opening() is pure red.
        const int32_t expected = accept ? 0xF08010 : 0x00FF00;
        QCOMPARE(Row<dialogs::ColourBox>(&d, "picFontColor", 6)->value(), expected);
        Click(Button(&d, "cmdDecision"));
        QCOMPARE(host.sheetData.Attributes[0].FontColor[6], expected);
    }

    // The settings of item 2 copied to all labels of a 14-label stock reach
    // labels 1-14 of the working copy and no label behind them.
    void copyToAllLabels() {
        FakeHost host(StockNames().at(kGB1976));
        OpenDialog open(host);
        ItemSettingDialog& d = open.dialog;
        // Both edits are made in the open row and not committed. The copy must still carry them,
        // so the dialog has to store the row in the working copy before the copy reads it.
        Click(Row<QCheckBox>(&d, "chkItem", 1));
        Commit(Row<QLineEdit>(&d, "txtUpperLineStartPoi", 1), QStringLiteral("33"));
        QString name;
        QSize size;
        int labels = 0;
        WhenModalShows([&](QWidget* w) {
            name = w->objectName();
            size = w->size();
            labels = Find<QComboBox>(w, QStringLiteral("cmdSettingCopyLabel"))->count();
            Click(Find<QRadioButton>(w, QStringLiteral("optSettingCopy_2")));
            Click(Button(w, "cmdDecision"));
        });
        Click(Row<QPushButton>(&d, "cmdCommonItem", 1));
        QCOMPARE(name, QStringLiteral("frmSettingCopy"));
        QCOMPARE(size, QSize(226, 238)); // 3390 x 3570 twips
        QCOMPARE(labels, 14);
        QCOMPARE(host.promptData.asked.size(), 1);
        QCOMPARE(host.promptData.asked.first().text,
                 QStringLiteral(
                     "項目 2 "
                     "に入力されている設定情報を、すべてのレーベルに複写します、よろしいですか？"));
        // Taken from label 1 of the working copy after the copy. Its flag and offset are checked
        // first, because otherwise the loop could pass with labels that are equal but do not hold
        // the edits.
        const ItemAttributes source = host.workingData.WorkingAttributes[0].item(1);
        QCOMPARE(source.PrintFlag, 0);
        QCOMPARE(source.UpperLineStartPoi, 33.0f);
        for (int k = 0; k < 14; ++k)
            QVERIFY2(host.workingData.WorkingAttributes[k].item(1) == source,
                     qPrintable(QString::number(k)));
        // Behind the 14 labels of the stock, the arrays go on up to kLabelCapacity. Those entries
        // must still equal the committed sheet, which this test does not change.
        for (int k = 14; k < kLabelCapacity; ++k)
            QVERIFY(host.workingData.WorkingAttributes[k].item(1) ==
                    host.sheetData.Attributes[k].item(1));
        QCOMPARE(host.sheetData.Attributes[5].UpperLineStartPoi[1], 6.0f); // not committed
    }

    // Copying a row whose print flag is off to another item greys that row;
    // Cancel in the confirmation first keeps the copy dialog open.
    void copyToOneItem() {
        FakeHost host;
        // The answers are used in order: the first click on cmdDecision meets Cancel and the
        // second meets Ok. Both clicks ask, which makes the two prompts counted below.
        host.promptData.answers = {PromptAnswer::Cancel, PromptAnswer::Ok};
        OpenDialog open(host);
        ItemSettingDialog& d = open.dialog;
        Click(Row<QCheckBox>(&d, "chkItem", 0));
        bool stayedOpen = false;
        WhenModalShows([&](QWidget* w) {
            Click(Find<QRadioButton>(w, QStringLiteral("optSettingCopy_1")));
            Find<QComboBox>(w, QStringLiteral("cmdSettingCopyItem"))->setCurrentIndex(5);
            Click(Button(w, "cmdDecision"));
            // Read inside the handler, between the two clicks, since the second one closes the
            // copy dialog.
            stayedOpen = w->isVisible();
            Click(Button(w, "cmdDecision"));
        });
        Click(Row<QPushButton>(&d, "cmdCommonItem", 0));
        QVERIFY(stayedOpen);
        QCOMPARE(host.promptData.asked.size(), 2);
        QCOMPARE(host.promptData.asked.last().text,
                 QStringLiteral(
                     "項目 1 に入力されている設定情報を、項目 6 に複写します、よろしいですか？"));
        QVERIFY(!Row<QCheckBox>(&d, "chkItem", 5)->isChecked());
        QVERIFY(!Row<QWidget>(&d, "lblFontName", 5)->isEnabled());
        QCOMPARE(Row<QLineEdit>(&d, "txtUpperLineStartPoi", 5)->text(), QStringLiteral("2"));
    }

    // The copy dialog offers the labels of the stock chosen in the list,
    // before it is committed.
    void copyOffersTheChosenStocksLabels() {
        FakeHost host(StockNames().at(kOP877));
        OpenDialog open(host);
        ItemSettingDialog& d = open.dialog;
        // The sheet still holds the stock with 8 labels, so the 16 labels expected below can come
        // only from the choice in the list.
        Stocks(&d)->setCurrentIndex(kLBP7674);
        int labels = 0;
        WhenModalShows([&](QWidget* w) {
            labels = Find<QComboBox>(w, QStringLiteral("cmdSettingCopyLabel"))->count();
            Click(Button(w, "cmdCancel"));
        });
        Click(Row<QPushButton>(&d, "cmdCommonItem", 3));
        QCOMPARE(labels, 16);
        QVERIFY(host.promptData.asked.isEmpty());
    }

    // 補正... opens the correction dialog over this one, centred over the main
    // window; its 確定 reaches the sheet at once and a cancel here keeps it.
    void correctionOverTheDialog() {
        FakeHost host;
        OpenDialog open(host);
        ItemSettingDialog& d = open.dialog;
        QString name;
        QWidget* parent = nullptr;
        QPoint centre;
        WhenModalShows([&](QWidget* w) {
            name = w->objectName();
            parent = w->parentWidget();
            centre = w->geometry().center();
            // The arrow is searched for inside SpnXPos, so that the click changes the X value. One
            // click takes the correction from 0 to 1.
            Click(Find<QWidget>(w, QStringLiteral("SpnXPos"))
                      ->findChild<QWidget*>(QStringLiteral("upArrow")));
            Click(Button(w, "cmdDecision"));
        });
        Click(Button(&d, "cmdCorrect"));
        QCOMPARE(name, QStringLiteral("frmPosCorrect"));
        QCOMPARE(parent, &d);
        // Within the window frame and the twips rounding.
        QVERIFY((centre - host.mainWindow.geometry().center()).manhattanLength() <= 6);
        QCOMPARE(host.sheetData.PosCorrectX, 1);
        QVERIFY(d.isVisible());
        Click(Button(&d, "cmdCancel"));
        // The value is checked before and after the cancel: cancelling the item settings must not
        // take back a correction that its own dialog has already confirmed.
        QCOMPARE(host.sheetData.PosCorrectX, 1);
    }

    void helpShowsTopic13() {
        FakeHost host;
        OpenDialog open(host);
        Click(Button(&open.dialog, "cmdHelp"));
        QCOMPARE(host.helpTopics, QList<int>{13});
    }
};

// Supplies main() with an application object and runs the slots. As the class with Q_OBJECT is
// declared in a .cpp file, the moc output has to be included after it, or its meta-object code
// would be undefined when linking.
QTEST_MAIN(TestItemSettingDialog)
#include "test_item_setting_dialog.moc"
