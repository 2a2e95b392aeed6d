// The position correction dialog, driven as a user drives it.
#include "dialog_fixture.h"
#include "ui/dialogs/editing_dialogs.h"
#include "ui/dialogs/pos_correct_dialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace torvan;
using namespace torvan::test;

namespace {

// Opens the position correction dialog on a FakeHost and checks three things against each other:
// the number in each box, the place of the paper in the preview, and the values in the host's
// sheet. Widgets are looked up by object name, so the strings here must match the names set in the
// dialog. Tests that inspect a live dialog hold it in an OpenDialog; those about confirming and
// cancelling go through OpenPosCorrectDialog, with a WhenModalShows handler registered first to
// press the buttons. The sheet is filled before the dialog opens, since the opening values come
// from it.
QLineEdit* BoxX(const QWidget* d) {
    return Find<QLineEdit>(d, QStringLiteral("txtXPos"));
}
QLineEdit* BoxY(const QWidget* d) {
    return Find<QLineEdit>(d, QStringLiteral("txtYPos"));
}

// Both spins name their buttons upArrow and downArrow, so the search starts inside the spin; a
// search from the dialog could return the other axis's button.
QToolButton* Arrow(const QWidget* d, const char* spin, const char* arrow) {
    return Find<QToolButton>(Find<QWidget>(d, QString::fromLatin1(spin)),
                             QString::fromLatin1(arrow));
}

// The paper's top-left corner in pixels from the panel's corner.
QPoint PaperCorner(const QWidget* d) {
    // mapTo() needs the panel to be an ancestor of the paper; the result then does not depend on
    // where the dialog stands on the screen.
    const QWidget* panel = Find<QWidget>(d, QStringLiteral("PnlViewWindow"));
    const QWidget* paper = Find<QWidget>(d, QStringLiteral("ShpPaper"));
    return paper->mapTo(panel, QPoint(0, 0));
}

using OpenDialog = OpenDialogOver<PosCorrectDialog, &FakeHost::posCorrect>;

} // namespace

// One instance serves the whole run, so config is shared by the tests, while each test builds a
// FakeHost of its own. A function ending in _data fills the rows for the test of the same name,
// which runs once per row.
class TestPosCorrectDialog : public QObject {
    Q_OBJECT
    TempConfig config;

private Q_SLOTS:
    void opensAtZero() {
        FakeHost host;
        OpenDialog open(host);
        const PosCorrectDialog& d = open.dialog;
        QCOMPARE(d.windowTitle(), QStringLiteral("位置の補正"));
        QCOMPARE(d.size(), QSize(293, 330)); // 4395 x 4950 twips
        QCOMPARE(BoxX(&d)->text(), QStringLiteral("0"));
        QCOMPARE(BoxY(&d)->text(), QStringLiteral("0"));
        QVERIFY(!Find<QCheckBox>(&d, QStringLiteral("chkCorrectDefault"))->isChecked());
        QCOMPARE(Find<QLabel>(&d, QStringLiteral("lblPoiX"))->text(), QStringLiteral("㎜"));
        // The red lines cross at 990 twips (66 px); the paper's corner lies
        // just right of and below them, at 1000 twips (67 px).
        const QWidget* panel = Find<QWidget>(&d, QStringLiteral("PnlViewWindow"));
        const QWidget* across = Find<QWidget>(&d, QStringLiteral("LinCorrectLine_0"));
        const QWidget* down = Find<QWidget>(&d, QStringLiteral("LinCorrectLine_1"));
        QCOMPARE(across->mapTo(panel, QPoint(0, 0)), QPoint(66, 66));
        QCOMPARE(down->mapTo(panel, QPoint(0, 0)), QPoint(66, 66));
        // 2880 / 15 = 192, and 192 - 66 = 126; the width of 127 counts the pixels at both ends.
        QCOMPARE(across->width(), 127); // to 2880 twips
        // 1000 / 15 is 66.7, rounded to 67. This is the zero point from which arrows() computes
        // its expected corners.
        QCOMPARE(PaperCorner(&d), QPoint(67, 67));
        // X has its arrows side by side, Y one above the other.
        QVERIFY(Arrow(&d, "SpnXPos", "downArrow")->x() < Arrow(&d, "SpnXPos", "upArrow")->x());
        QVERIFY(Arrow(&d, "SpnYPos", "upArrow")->y() < Arrow(&d, "SpnYPos", "downArrow")->y());
    }

    // Each arrow moves its value by 1 and the paper by two pixels; a step
    // beyond -30 or +30 beeps and changes nothing.
    void arrows_data() {
        // x and y are the sheet's values before opening; expected is the final value of the axis
        // named by spin, and beeps counts the refused presses.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("spin");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("beeps");
        QTest::newRow("X right thirty times")
            << 0 << 0 << QStringLiteral("SpnXPos") << QStringLiteral("upArrow") << 30 << 30 << 0;
        // The first 30 presses reach the limit, so just the last one beeps.
        QTest::newRow("X right a thirty-first time")
            << 0 << 0 << QStringLiteral("SpnXPos") << QStringLiteral("upArrow") << 31 << 30 << 1;
        QTest::newRow("X left at -30") << -30 << 0 << QStringLiteral("SpnXPos")
                                       << QStringLiteral("downArrow") << 1 << -30 << 1;
        QTest::newRow("X left from 4")
            << 4 << 0 << QStringLiteral("SpnXPos") << QStringLiteral("downArrow") << 6 << -2 << 0;
        QTest::newRow("Y upper arrow makes it smaller")
            << 0 << 3 << QStringLiteral("SpnYPos") << QStringLiteral("upArrow") << 5 << -2 << 0;
        QTest::newRow("Y upper arrow at -30")
            << 0 << -30 << QStringLiteral("SpnYPos") << QStringLiteral("upArrow") << 2 << -30 << 2;
        // 28 goes to 29, then to 30, and the third press is refused.
        QTest::newRow("Y lower arrow makes it larger")
            << 0 << 28 << QStringLiteral("SpnYPos") << QStringLiteral("downArrow") << 3 << 30 << 1;
        // A value from the sheet may lie outside -30 to 30. It is shown as it is, not clamped, and
        // can be stepped back towards the range but not further out.
        QTest::newRow("from a file's 45, down is allowed")
            << 45 << 0 << QStringLiteral("SpnXPos") << QStringLiteral("downArrow") << 1 << 44 << 0;
        QTest::newRow("from a file's 45, up beeps")
            << 45 << 0 << QStringLiteral("SpnXPos") << QStringLiteral("upArrow") << 1 << 45 << 1;
    }
    void arrows() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, spin);
        QFETCH(QString, arrow);
        QFETCH(int, presses);
        QFETCH(int, expected);
        QFETCH(int, beeps);
        FakeHost host;
        host.sheetData.PosCorrectX = static_cast<int16_t>(x);
        host.sheetData.PosCorrectY = static_cast<int16_t>(y);
        OpenDialog open(host);
        const PosCorrectDialog& d = open.dialog;
        QToolButton* button = Arrow(&d, qPrintable(spin), qPrintable(arrow));
        for (int i = 0; i < presses; ++i)
            Click(button);
        const bool alongX = spin == QLatin1String("SpnXPos");
        QCOMPARE((alongX ? BoxX(&d) : BoxY(&d))->text(), QString::number(expected));
        // The other axis has to keep its starting value, which catches an arrow wired to the wrong
        // box.
        QCOMPARE((alongX ? BoxY(&d) : BoxX(&d))->text(), QString::number(alongX ? y : x));
        QCOMPARE(host.promptData.beeps, beeps);
        // Two pixels per unit from the zero point: X at 30 puts the corner at 67 + 60 = 127, X at
        // -2 puts it at 63.
        const QPoint corner =
            alongX ? QPoint(67 + 2 * expected, 67 + 2 * y) : QPoint(67 + 2 * x, 67 + 2 * expected);
        QCOMPARE(PaperCorner(&d), corner);
        QCOMPARE(host.sheetData.PosCorrectX, x); // nothing is taken before 確定
    }

    // The value starts at 7 rather than 0, so that a deletion, an insertion or a reset to zero
    // would all show in the text.
    void boxesTakeNoTyping() {
        FakeHost host;
        host.sheetData.PosCorrectX = 7;
        OpenDialog open(host);
        QLineEdit* box = BoxX(&open.dialog);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("12-"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled)); // no input method either
        QApplication::clipboard()->setText(QStringLiteral("99"));
        // With the whole text selected, a paste that got through would leave 99 and a cut would
        // leave nothing.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("7"));
    }

    // 確定 with the default box stores "5,-3" under PosCorrect; without it,
    // only the sheet changes. The mark comes once.
    void confirm_data() {
        QTest::addColumn<bool>("asDefault");
        QTest::newRow("as the default") << true;
        QTest::newRow("the sheet only") << false;
    }
    void confirm() {
        QFETCH(bool, asDefault);
        FakeHost host;
        // The caption carries the mark from the start, so a second one appended on confirming
        // would show up in the comparison below.
        host.captionData.text = QStringLiteral("SHEET.DAT - Torvane for Win(更新)");
        host.sheetData.PosCorrectX = 3;
        host.sheetData.PosCorrectY = -1;
        // The handler is registered before the dialog opens, because the results are read once
        // OpenPosCorrectDialog() has returned. From 3 and -1, two presses of each upper arrow give
        // 3 + 2 = 5 and -1 - 2 = -3.
        WhenModalShows([&](QWidget* w) {
            Click(Arrow(w, "SpnXPos", "upArrow"));
            Click(Arrow(w, "SpnXPos", "upArrow"));
            Click(Arrow(w, "SpnYPos", "upArrow"));
            Click(Arrow(w, "SpnYPos", "upArrow"));
            if (asDefault)
                Click(Find<QCheckBox>(w, QStringLiteral("chkCorrectDefault")));
            Click(Find<QPushButton>(w, QStringLiteral("cmdDecision")));
        });
        OpenPosCorrectDialog(host.posCorrect(), host.window());
        QCOMPARE(host.sheetData.PosCorrectX, 5);
        QCOMPARE(host.sheetData.PosCorrectY, -3);
        QVERIFY(host.sheetData.isModified());
        QCOMPARE(host.captionData.text, QStringLiteral("SHEET.DAT - Torvane for Win(更新)"));
        // Without the default box nothing is stored under the key, and that compares equal to an
        // empty QString.
        QCOMPARE(host.storedKey(QStringLiteral("PosCorrect")),
                 asDefault ? QStringLiteral("5,-3") : QString());
        QCOMPARE(host.refreshes, 0); // the preview does not show the correction
    }

    // 確定 marks the sheet as modified even when both values are still what they were on opening.
    void confirmWithoutChangeStillMarks() {
        FakeHost host;
        WhenModalShows(
            [](QWidget* w) { Click(Find<QPushButton>(w, QStringLiteral("cmdDecision"))); });
        OpenPosCorrectDialog(host.posCorrect(), host.window());
        QVERIFY(host.sheetData.isModified());
        QCOMPARE(host.captionData.text, QStringLiteral("無題 - Torvane for Win(更新)"));
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("ｷｬﾝｾﾙ") << QStringLiteral("cmdCancel");
        QTest::newRow("Esc") << QStringLiteral("Escape");
    }
    void cancelChangesNothing() {
        QFETCH(QString, how);
        FakeHost host;
        bool centred = false;
        WhenModalShows([&](QWidget* w) {
            // Kept in a flag and verified after closing: a failing QVERIFY in the handler would
            // return from the lambda alone and leave the dialog open. The tolerance of 6 is the
            // horizontal and vertical distance added together.
            centred =
                (w->geometry().center() - host.mainWindow.geometry().center()).manhattanLength() <=
                6;
            Click(Arrow(w, "SpnXPos", "upArrow"));
            Click(Find<QCheckBox>(w, QStringLiteral("chkCorrectDefault")));
            // "Escape" names no button; it selects the key press, while the other row gives the
            // object name of the button to click.
            if (how == QLatin1String("Escape"))
                QTest::keyClick(w, Qt::Key_Escape);
            else
                Click(Find<QPushButton>(w, how));
        });
        OpenPosCorrectDialog(host.posCorrect(), host.window());
        QVERIFY(centred);
        QCOMPARE(host.sheetData.PosCorrectX, 0);
        QVERIFY(!host.sheetData.isModified());
        QCOMPARE(host.storedKey(QStringLiteral("PosCorrect")), QString());
    }

    void helpShowsTopic14() {
        FakeHost host;
        OpenDialog open(host);
        Click(Find<QPushButton>(&open.dialog, QStringLiteral("cmdHelp")));
        // Comparing the whole list also proves that help was asked for exactly once.
        QCOMPARE(host.helpTopics, QList<int>{14});
        QVERIFY(open.dialog.isVisible());
    }
};

QTEST_MAIN(TestPosCorrectDialog)
#include "test_pos_correct_dialog.moc"
