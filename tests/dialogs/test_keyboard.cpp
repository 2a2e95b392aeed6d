// Every dialog finished from the keyboard alone: the Tab chain as the
// controls stand, choosers opened with Space and Enter, spin buttons with the
// arrow and page keys, and boxes that show the start of their text.
#include "dialog_fixture.h"
#include "ui/dialogs/font_dialog.h"
#include "ui/dialogs/grid_dialog.h"
#include "ui/dialogs/item_setting_dialog.h"
#include "ui/dialogs/pos_correct_dialog.h"
#include "ui/dialogs/text_edit_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace torvan;
using namespace torvan::test;

namespace {

void Activate(QWidget* dialog) {
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog))
        qFatal("the dialog did not show");
}

// The object names of the controls that Tab reaches from the focused one,
// until it comes back.
QStringList TabChain(QWidget* window, int atMost = 200) {
    QStringList names;
    QWidget* first = QApplication::focusWidget();
    if (!first)
        qFatal("nothing has the focus");
    names << first->objectName();
    for (int i = 0; i < atMost; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == first || now->window() != window)
            break;
        names << now->objectName();
    }
    return names;
}

// Presses Tab until the named control has the focus.
void TabTo(QWidget* window, const QString& name) {
    for (int i = 0; i < 200; ++i) {
        if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == name)
            return;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Tab);
    }
    qFatal("Tab never reaches %s", qPrintable(name));
}

// Waits until the keyboard focus is inside a window that has just shown.
void WaitForFocusIn(QWidget* window) {
    if (!QTest::qWaitFor([window] {
            const QWidget* focus = QApplication::focusWidget();
            return focus && focus->window() == window;
        }))
        qFatal("%s never takes the focus", qPrintable(window->objectName()));
}

// The name of the control with the focus, once one has it (the focus comes
// back to a window a moment after the dialog over it has closed).
QString Focused() {
    if (!QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }))
        qFatal("nothing takes the focus");
    return QApplication::focusWidget()->objectName();
}

// A key pressed on the control with the focus.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Focused();
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    TempConfig config;

private Q_SLOTS:
    void itemSettingsTabChain() {
        FakeHost host;
        ItemSettingDialog d(host.itemSetting(), host.window());
        Activate(&d);
        Find<QComboBox>(&d, QStringLiteral("cmbStyle"))->setFocus(Qt::TabFocusReason);
        QStringList expected = {"cmbStyle", "tabBar"};
        for (int row = 0; row < kItemCount; ++row) {
            for (const char* name :
                 {"chkItem", "lblFontName", "lblFontSize", "lblFontStyle", "picFontColor",
                  "txtUpperLineStartPoi", "txtLeftLineStartPoi", "cmdCommonItem"})
                expected << QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(row);
        }
        // Tab stops at the checked button of each pair of options.
        expected << "optCuttingLine_0"
                 << "cmbCuttingLine"
                 << "optRuledLine_0"
                 << "cmbRuledLine"
                 << "chkSettingDefault"
                 << "cmdHelp"
                 << "cmdCorrect"
                 << "cmdDecision"
                 << "cmdCancel"
                 << "cmdUpdate";
        const QStringList chain = TabChain(&d);
        if (chain != expected)
            qWarning() << chain;
        QCOMPARE(chain, expected);
    }

    // Font and colour changed with keys only: Tab to the cell, Space or
    // Enter opens its chooser.
    void fontAndColourFromTheKeyboard() {
        FakeHost host;
        ItemSettingDialog d(host.itemSetting(), host.window());
        Activate(&d);
        Find<QComboBox>(&d, QStringLiteral("cmbStyle"))->setFocus(Qt::TabFocusReason);
        TabTo(&d, QStringLiteral("lblFontSize_1"));
        QString opened;
        WhenModalShows([&](QWidget* font) {
            opened = font->windowTitle();
            WaitForFocusIn(font);
            Key(Qt::Key_S, Qt::AltModifier); // サイズ(&S)
            QTest::keyClicks(QApplication::focusWidget(), "16");
            Key(Qt::Key_Return);
        });
        Key(Qt::Key_Space);
        QCOMPARE(opened, QStringLiteral("フォントの指定"));
        // The offscreen platform activates no window by itself when a dialog
        // closes; the dialog's focus comes back with its activation.
        d.activateWindow();
        WaitForFocusIn(&d);
        QCOMPARE(Find<QLabel>(&d, QStringLiteral("lblFontSize_1"))->text(), QStringLiteral("16"));
        QCOMPARE(Focused(), QStringLiteral("lblFontSize_1"));

        TabTo(&d, QStringLiteral("picFontColor_1"));
        WhenModalShows([&](QWidget* colour) {
            opened = colour->windowTitle();
            WaitForFocusIn(colour);
            QVERIFY(qobject_cast<QColorDialog*>(colour));
            Key(Qt::Key_Escape);
        });
        Key(Qt::Key_Return);
        QCOMPARE(opened, QStringLiteral("色の設定"));
        d.activateWindow();
        WaitForFocusIn(&d);
        QVERIFY(d.isVisible()); // Enter opened the chooser, it did not press 確定

        Key(Qt::Key_Tab); // to the upper offset, whose value is selected
        QTest::keyClicks(QApplication::focusWidget(), "25");
        Key(Qt::Key_Return); // 確定
        QVERIFY(!d.isVisible());
        QCOMPARE(host.sheetData.Attributes[0].FontSize[1], 16.0f);
        QCOMPARE(host.sheetData.Attributes[0].UpperLineStartPoi[1], 25.0f);
    }

    // The font dialog's chain runs down each column, box and list, then to
    // the buttons; Alt+Y lands on the style list, where the arrows choose.
    void fontDialogChain() {
        dialogs::FontDialog dialog({QStringLiteral("ＭＳ Ｐゴシック"), 12.0f, 0}, nullptr);
        Activate(&dialog);
        Find<QLineEdit>(&dialog, QStringLiteral("txtFontName"))->setFocus(Qt::TabFocusReason);
        QCOMPARE(TabChain(&dialog),
                 (QStringList{"txtFontName", "lstFontName", "lstFontStyle", "txtFontSize",
                              "lstFontSize", "cmdOk", "cmdCancel"}));
        Key(Qt::Key_Y, Qt::AltModifier);
        QCOMPARE(Focused(), QStringLiteral("lstFontStyle"));
        Key(Qt::Key_Down);
        QCOMPARE(Find<QLineEdit>(&dialog, QStringLiteral("txtFontStyle"))->text(),
                 QStringLiteral("斜体"));
        QCOMPARE(dialog.choice().style, 1);
    }

    // The grid spacing: Tab reaches the spin button, whose keys step by one
    // and page by ten, stopping at 0 and 100 with a beep.
    void gridSpacingKeys_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("beeps");
        QTest::newRow("Up and Down")
            << 10 << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Down} << 11 << 0;
        QTest::newRow("PageUp, PageDown")
            << 10 << QList<int>{Qt::Key_PageUp, Qt::Key_PageUp} << 30 << 0;
        QTest::newRow("a page stops at 100, then beeps")
            << 95 << QList<int>{Qt::Key_PageUp, Qt::Key_PageUp} << 100 << 1;
        QTest::newRow("a page stops at 0, then beeps")
            << 4 << QList<int>{Qt::Key_PageDown, Qt::Key_Down} << 0 << 1;
    }
    void gridSpacingKeys() {
        QFETCH(int, from);
        QFETCH(QList<int>, keys);
        QFETCH(int, shown);
        QFETCH(int, beeps);
        FakeHost host;
        GridSettings grid;
        grid.spacingMm = from;
        GridSettings saved;
        GridSettingDialog d(
            grid, host.promptData, [&](const GridSettings& g) { saved = g; }, {}, host.window());
        Activate(&d);
        Find<QCheckBox>(&d, QStringLiteral("chkShowGridLine"))->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("spnGridLineSpase"));
        for (const int key : keys)
            Key(Qt::Key(key));
        QCOMPARE(Find<QLabel>(&d, QStringLiteral("lblGridLineSpaseField"))->text().toInt(), shown);
        QCOMPARE(host.promptData.beeps, beeps);
        Key(Qt::Key_Return); // 確定
        QCOMPARE(saved.spacingMm, shown);
        QCOMPARE(TabChainOfGrid(host),
                 (QStringList{"chkShowGridLine", "spnGridLineSpase", "lblGridLineColorField",
                              "cmdGridLineColor", "cmdDecision", "cmdCancel"}));
    }

    // The correction is changed with keys only: the arrows of both spin
    // buttons, pages of ten stopping at 30, Enter for 確定.
    void correctionFromTheKeyboard() {
        FakeHost host;
        host.sheetData.PosCorrectX = 25;
        OpenDialogOver<PosCorrectDialog, &FakeHost::posCorrect> open(host);
        PosCorrectDialog& d = open.dialog;
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(Focused(), QStringLiteral("SpnXPos"));
        Key(Qt::Key_Right);
        Key(Qt::Key_Up);
        Key(Qt::Key_Left);   // 26
        Key(Qt::Key_PageUp); // 30, not 36
        QCOMPARE(Find<QLineEdit>(&d, QStringLiteral("txtXPos"))->text(), QStringLiteral("30"));
        Key(Qt::Key_PageUp);
        QCOMPARE(host.promptData.beeps, 1);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("SpnYPos"));
        Key(Qt::Key_Up);       // the print moves up: -1
        Key(Qt::Key_PageDown); // +10
        Key(Qt::Key_Down);     // +1
        QCOMPARE(Find<QLineEdit>(&d, QStringLiteral("txtYPos"))->text(), QStringLiteral("10"));
        QCOMPARE(TabChain(&d), (QStringList{"SpnYPos", "txtYPos", "chkCorrectDefault", "cmdHelp",
                                            "cmdCancel", "cmdDecision", "SpnXPos", "txtXPos"}));
        Key(Qt::Key_Tab); // back on SpnYPos
        Key(Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(host.sheetData.PosCorrectX, 30);
        QCOMPARE(host.sheetData.PosCorrectY, 10);
    }

    // A 60-character item shows its start, the cursor before it, when the
    // dialog opens and when its tab is chosen again.
    void longTextShowsItsStart() {
        FakeHost host;
        const QString item =
            QStringLiteral("№1-1 ") + QString(50, QChar(u'テ')) + QStringLiteral("カンマ№1");
        host.sheetData.Texts[0].set(0, item.left(60));
        host.sheetData.Texts[1].set(0, item.left(60));
        OpenDialogOver<TextEditDialog, &FakeHost::textEdit> open(host);
        TextEditDialog& d = open.dialog;
        auto* box = Find<QLineEdit>(&d, QStringLiteral("txtItemEdit_0"));
        QCOMPARE(box->cursorPosition(), 0);
        // The start is in view.
        QVERIFY(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < box->width() / 4);
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        Key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(d.currentLabel(), 1);
        QCOMPARE(box->text(), item.left(60));
        QCOMPARE(box->cursorPosition(), 0);
    }

private:
    static QStringList TabChainOfGrid(FakeHost& host) {
        GridSettingDialog d(GridSettings{}, host.promptData, {}, {}, host.window());
        Activate(&d);
        Find<QCheckBox>(&d, QStringLiteral("chkShowGridLine"))->setFocus(Qt::TabFocusReason);
        return TabChain(&d);
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
