// The dialogs on a 640 x 480 screen: every dialog lies on the screen, and
// every button of it can be reached with Tab and then shows on the screen.
#include "dialog_fixture.h"
#include "ui/dialogs/grid_dialog.h"
#include "ui/dialogs/item_setting_dialog.h"
#include "ui/dialogs/pos_correct_dialog.h"
#include "ui/dialogs/text_edit_dialog.h"
#include "window_placement/placement.h"

#include <QPushButton>
#include <QScreen>

using namespace torvan;
using namespace torvan::test;

namespace {

// What of a control the user sees: its rectangle on the screen, cut by every
// widget around it that clips it.
QRect VisiblePart(const QWidget* control) {
    QRect seen(control->mapToGlobal(QPoint(0, 0)), control->size());
    for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        seen &= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return seen;
}

void CheckEveryButtonReachable(QWidget* dialog) {
    const QRect screen = dialog->screen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(640, 480));
    QVERIFY2(screen.contains(FrameRectOf(dialog)), qPrintable(dialog->objectName()));
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    QVERIFY(!buttons.isEmpty());
    for (QPushButton* button : buttons) {
        if (!button->isVisibleTo(dialog))
            continue;
        int presses = 0;
        while (QApplication::focusWidget() != button && presses++ < 200)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(button->hasFocus(), qPrintable(button->objectName()));
        const QRect seen = VisiblePart(button);
        QVERIFY2(seen.size() == button->size() && screen.contains(seen),
                 qPrintable(dialog->objectName() + QLatin1Char(' ') + button->objectName()));
    }
}

} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT
    TempConfig config;

private Q_SLOTS:
    void initTestCase() { SetAssumedFrameMargins(QMargins(4, 24, 4, 4)); }
    void cleanupTestCase() { SetAssumedFrameMargins(std::nullopt); }

    // 545 x 530 with its frame: taller than the screen. Its controls scroll,
    // the bottom row of buttons too.
    void itemSettings() {
        FakeHost host;
        host.settings().view().itemSettingPos = {1500, 1200};
        ItemSettingDialog d(host.itemSetting(), host.window());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.findChild<QWidget*>(QStringLiteral("dialogScroll")));
        CheckEveryButtonReachable(&d);
        Find<QPushButton>(&d, QStringLiteral("cmdUpdate"))->click();
        QCOMPARE(host.refreshes, 1); // still the same dialog behind the scrolling
    }

    // The dialogs that fit stay as they are, moved up onto the screen.
    void dialogsThatFit() {
        FakeHost host;
        host.settings().view().textEditPos = {6000, 6000}; // would hang below the screen
        TextEditDialog text(host.textEdit(), host.window());
        text.show();
        QVERIFY(QTest::qWaitForWindowExposed(&text));
        QVERIFY(!text.findChild<QWidget*>(QStringLiteral("dialogScroll")));
        CheckEveryButtonReachable(&text);

        PosCorrectDialog correct(host.posCorrect(), host.window());
        correct.show();
        QVERIFY(QTest::qWaitForWindowExposed(&correct));
        CheckEveryButtonReachable(&correct);

        GridSettingDialog grid(GridSettings{}, host.promptData, {}, {}, host.window());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        CheckEveryButtonReachable(&grid);
    }
};

QTEST_MAIN(TestSmallScreen)
#include "test_small_screen.moc"
