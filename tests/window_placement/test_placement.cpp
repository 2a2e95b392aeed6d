// Placing dialogs: centred over the owner, kept on the screen.
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

using namespace torvan;

class TestPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void centred_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("dialog");
        QTest::addColumn<QPoint>("expected");
        const QSize d(2895, 2550);
        QTest::newRow("centred") << QRect(1000, 1000, 7000, 6000) << d << QPoint(3052, 2725);
        QTest::newRow("past the right edge")
            << QRect(14000, 1000, 7000, 6000) << d << QPoint(14400 - 2895, 2725);
        QTest::newRow("past the bottom edge")
            << QRect(1000, 9000, 7000, 6000) << d << QPoint(3052, 10800 - 2550);
        QTest::newRow("left of the screen") << QRect(-6000, -5000, 7000, 6000) << d << QPoint(0, 0);
        // 2.5 rounds to 2, 3.5 to 4: halves go to even.
        QTest::newRow("half to even") << QRect(0, 0, 5, 7) << QSize(0, 0) << QPoint(2, 4);
    }
    void centred() {
        QFETCH(QRect, owner);
        QFETCH(QSize, dialog);
        QFETCH(QPoint, expected);
        QCOMPARE(CentredOverOwner(owner, dialog, QSize(14400, 10800)), expected);
    }

    void roundingStaysIn16Bits() {
        QCOMPARE(RoundHalfEven16(40000.0), 32767);
        QCOMPARE(RoundHalfEven16(-40000.0), -32768);
        QCOMPARE(RoundHalfEven16(-2.5), -2);
    }

    void twipsAt96Dpi() {
        QCOMPARE(TwipsPerPixel(), 15.0);
        QCOMPARE(TwipsToPixels(7000.0), 467);
        QCOMPARE(PixelsToTwips(10), 150.0);
    }

    void lostWindowsComeBack() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect onScreen(screen.x() + 10, screen.y() + 10, 400, 300);
        QCOMPARE(KeepOnSomeScreen(onScreen), onScreen);
        const QRect partly(screen.right() - 50, screen.y() + 10, 400, 300);
        QCOMPARE(KeepOnSomeScreen(partly), partly);
        const QRect lost(screen.right() + 5000, screen.bottom() + 5000, 400, 300);
        const QRect moved = KeepOnSomeScreen(lost);
        QCOMPARE(moved.size(), lost.size());
        QVERIFY(screen.contains(moved.center()));
    }
};

QTEST_MAIN(TestPlacement)
#include "test_placement.moc"
