// Placing dialogs: centred over the owner, kept on the screen.
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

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

    // A frame kept on a screen: on the screen that holds most of it, no
    // larger than it when resizable, wholly on it where it fits, with its
    // title bar on it where it does not.
    void keptOnScreen_data() {
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("resizable");
        QTest::addColumn<QRect>("expected");
        const QList<QRect> small{QRect(0, 0, 640, 480)};
        const QList<QRect> two{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1024, 768)};
        const QList<QRect> panel{QRect(0, 30, 640, 450)};
        QTest::newRow("on the screen")
            << small << QRect(20, 30, 467, 400) << true << QRect(20, 30, 467, 400);
        // Stored on 1600 x 1200: only a corner would show on 640 x 480.
        QTest::newRow("from a larger screen")
            << small << QRect(573, 423, 467, 400) << true << QRect(173, 80, 467, 400);
        QTest::newRow("edited by hand to a huge size")
            << small << QRect(0, 0, 66667, 66667) << true << QRect(0, 0, 640, 480);
        QTest::newRow("a dialog taller than the screen")
            << small << QRect(100, 200, 551, 534) << false << QRect(89, 0, 551, 534);
        QTest::newRow("left of and above the screen")
            << small << QRect(-300, -200, 200, 100) << false << QRect(0, 0, 200, 100);
        QTest::newRow("below the screen's panel")
            << panel << QRect(10, 10, 200, 100) << false << QRect(10, 30, 200, 100);
        QTest::newRow("right of every screen: the primary one")
            << two << QRect(3000, 100, 400, 300) << false << QRect(880, 100, 400, 300);
        QTest::newRow("mostly on the second screen")
            << two << QRect(2000, 700, 400, 300) << false << QRect(1904, 468, 400, 300);
        QTest::newRow("across both, mostly on the first")
            << two << QRect(1000, 100, 400, 300) << false << QRect(880, 100, 400, 300);
    }
    void keptOnScreen() {
        QFETCH(QList<QRect>, areas);
        QFETCH(QRect, frame);
        QFETCH(bool, resizable);
        QFETCH(QRect, expected);
        QCOMPARE(KeptOnScreen(frame, areas, resizable), expected);
    }

    // The dialog's frame, not its client area, is centred over the owner's
    // frame and kept on the screen: a frame of 4 px borders and a 25 px
    // title bar.
    void centredByTheFrames() {
        const QMargins margins(4, 25, 4, 4);
        SetAssumedFrameMargins(margins);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QWidget owner;
        owner.setGeometry(screen.x() + 100, screen.y() + 100, 600, 400);
        QWidget dialog(&owner, Qt::Dialog);
        dialog.resize(200, 100);
        CentreOverOwner(&owner, &dialog);
        // Owner frame (96, 75) 608 x 429, dialog frame 208 x 129.
        QCOMPARE(FrameRectOf(&dialog), QRect(screen.x() + 296, screen.y() + 225, 208, 129));
        QCOMPARE(dialog.geometry(), QRect(screen.x() + 300, screen.y() + 250, 200, 100));

        // Near the bottom of the screen the frame's bottom edge meets it.
        owner.setGeometry(screen.x() + 100, screen.bottom() - 60, 600, 50);
        CentreOverOwner(&owner, &dialog);
        QCOMPARE(FrameRectOf(&dialog).bottom(), screen.bottom());
        QCOMPARE(dialog.geometry().bottom(), screen.bottom() - 4);

        CentreOnScreen(&dialog);
        QCOMPARE(FrameRectOf(&dialog).center(), screen.center());
        SetAssumedFrameMargins(std::nullopt);
        QCOMPARE(FrameMarginsOf(&dialog).source, FrameMargins::Source::Unknown);
    }
};

QTEST_MAIN(TestPlacement)
#include "test_placement.moc"
