// The main window on real widgets: start-up, placement, layout, zoom, the
// menu tree, the toolbar, the popup menu, the caption, the focus and the
// exit path.

#include "files/commands/file_commands.h"
#include "files/label_file.h"
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "render/preview.h"
#include "temp_config.h"
#include "ui/main/application.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"
#include "window_test_main.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using namespace torvan;
using namespace torvan::test;

namespace {

QRect Pixels(double left, double top, double width, double height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

// One line per menu entry, in tree order: name, caption, shortcut.
struct MenuLine {
    QString name;
    QString caption;
    QString shortcut;
    bool operator==(const MenuLine&) const = default;
};

void WalkMenu(const QList<QAction*>& actions, QList<MenuLine>& out) {
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            out.append({a->objectName(), QStringLiteral("-"), QString()});
            continue;
        }
        out.append({a->objectName(), a->text(), a->shortcut().toString()});
        if (a->menu())
            WalkMenu(a->menu()->actions(), out);
    }
}

} // namespace

namespace QTest {
template <> char* toString(const MenuLine& line) {
    return qstrdup(
        QStringLiteral("%1 \"%2\" %3").arg(line.name, line.caption, line.shortcut).toUtf8());
}
} // namespace QTest

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init() { EraseStore(); }

    void firstStart() {
        MainWindowFixture f;
        QCOMPARE(StoredKeyCount(), 226);
        // 7000 x 6000 at the place computed from the design size.
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        const double left = PixelsToTwips(screen.width()) / 2 - 6795 / 2.0;
        const double top = PixelsToTwips(screen.height()) / 2 - 5310 / 2.0;
        QCOMPARE(f.w().frameGeometry(), Pixels(left, top, 7000, 6000));
        QVERIFY(!f.w().isMaximized());
        QVERIFY(f.action(QStringLiteral("mnuOtherZoomItem_1"))->isChecked());
        QCOMPARE(f.w().zoomFactor(), 0.75);
        QCOMPARE(f.w().drawnZoomType(), std::optional(ZoomType::Percent75));
        QCOMPARE(f.w().windowTitle(), QStringLiteral("無題 - Torvane for Win"));
        // The factory default sheet on its B5 stock, drawn: the green band.
        QCOMPARE(f.w().sheet().LabelStyle, DefaultStockName());
        QCOMPARE(f.w().sheet().LabelCount, int16_t(11));
        QCOMPARE(f.paper()->size(),
                 QSize(TwipsToPixels(10319 * 0.75), TwipsToPixels(14572 * 0.75)));
        const QImage image = f.w().surface().image();
        const QPoint inBand(TwipsToPixels(1077 * 0.75), TwipsToPixels(7000 * 0.75));
        QCOMPARE(image.pixelColor(inBand * image.devicePixelRatio()), QColor(0, 192, 0));
        QCOMPARE(f.paper()->pos(), QPoint(TwipsToPixels(630.0), TwipsToPixels(630.0)));
        QVERIFY(f.child<QToolBar>(QStringLiteral("Toolbar1"))->isVisible());
    }

    // A maximised window with another zoom comes back maximised over its
    // restored rectangle, with that zoom checked and drawn.
    void secondStartRestoresMaximisedWindowAndZoom() {
        QRect normal;
        {
            MainWindowFixture f;
            f.w().setGeometry(QRect(40, 50, 500, 420));
            normal = f.w().geometry();
            f.w().showMaximized();
            QTRY_VERIFY(f.w().isMaximized());
            f.action(QStringLiteral("mnuOtherZoomItem_3"))->trigger();
            QVERIFY(f.w().close());
            QCOMPARE(f.ended, 1);
        }
        QCOMPARE(StoreKey(QStringLiteral("MainWindowState")), QStringLiteral("2"));
        QCOMPARE(StoreKey(QStringLiteral("MainViewZoomType")), QStringLiteral("3"));
        const QString mainPos = StoreKey(QStringLiteral("MainPos"));
        {
            MainWindowFixture g;
            QTRY_VERIFY(g.w().isMaximized());
            QVERIFY(g.action(QStringLiteral("mnuOtherZoomItem_3"))->isChecked());
            QCOMPARE(g.w().zoomFactor(), 2.0);
            QCOMPARE(g.paper()->width(), TwipsToPixels(10319 * 2.0));
            // Closed while still maximised, it keeps the restored rectangle.
            QVERIFY(g.w().close());
        }
        QCOMPARE(StoreKey(QStringLiteral("MainPos")), mainPos);
        MainWindowFixture h;
        QTRY_VERIFY(h.w().isMaximized());
        h.w().showNormal();
        QTRY_COMPARE(h.w().geometry(), normal);
    }

    // The stored rectangle is the window's frame, kept wholly on a screen
    // and no larger than its available area: one on a monitor that is gone,
    // one from a larger screen, one edited by hand to a huge size. What the
    // exit writes back is the rectangle the window then had.
    void storedRectangleKeptOnScreen_data() {
        QTest::addColumn<QString>("mainPos");
        QTest::addColumn<QRect>("expected"); // x or y -1: meets the far edge
        QTest::newRow("on the screen")
            << QStringLiteral("300,450,6000,7000") << Pixels(300, 450, 7000, 6000);
        QTest::newRow("right of every screen")
            << QStringLiteral("90000,450,6000,7000") << QRect(-1, 30, 467, 400);
        QTest::newRow("above every screen")
            << QStringLiteral("300,-40000,6000,7000") << QRect(20, 0, 467, 400);
        QTest::newRow("huge") << QStringLiteral("0,0,1000000,1000000") << QRect(0, 0, 0, 0);
    }
    void storedRectangleKeptOnScreen() {
        QFETCH(QString, mainPos);
        QFETCH(QRect, expected);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        if (expected.isNull())
            expected = area;
        if (expected.x() == -1)
            expected.moveRight(area.right());
        expected.translate(0, area.top());
        { MainWindowFixture first; } // creates the store
        WriteStoreKey(QStringLiteral("MainPos"), mainPos);
        MainWindowFixture f;
        QCOMPARE(f.w().frameGeometry(), expected);
        QVERIFY(f.w().close());
        QCOMPARE(StoreKey(QStringLiteral("MainPos")), QStringLiteral("%1,%2,%3,%4")
                                                          .arg(PixelsToTwips(expected.x()))
                                                          .arg(PixelsToTwips(expected.y()))
                                                          .arg(PixelsToTwips(expected.height()))
                                                          .arg(PixelsToTwips(expected.width())));
    }

    // MainPos is the frame's rectangle: with a frame of 4 px borders and a
    // 25 px title bar, the first run's frame lies where the first-run values
    // say, the client area inside it, and an exit without a change writes
    // the same rectangle back.
    void mainPosIsTheFrame() {
        SetAssumedFrameMargins(QMargins(4, 25, 4, 4));
        auto storedFrame = [] {
            const QStringList v = StoreKey(QStringLiteral("MainPos")).split(QLatin1Char(','));
            return Pixels(v[0].toDouble(), v[1].toDouble(), v[3].toDouble(), v[2].toDouble());
        };
        MainWindowFixture f;
        const QRect frame = storedFrame();
        QCOMPARE(frame.size(), Pixels(0, 0, 7000, 6000).size());
        QCOMPARE(FrameRectOf(&f.w()), frame);
        QCOMPARE(f.w().geometry(), frame.marginsRemoved(QMargins(4, 25, 4, 4)));
        QVERIFY(f.w().close());
        SetAssumedFrameMargins(std::nullopt);
        QCOMPARE(storedFrame(), frame);
    }

    // Stored window states and zooms, also values a hand-edited store may
    // hold: a zoom out of range shows 75 %, a state out of range a normal
    // window.
    void storedStateAndZoom_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<int>("windowState");
        QTest::addColumn<int>("checkedZoom");
        QTest::newRow("normal, 50") << "0"
                                    << "0" << int(Qt::WindowNoState) << 0;
        QTest::newRow("minimised, 100") << "1"
                                        << "2" << int(Qt::WindowMinimized) << 2;
        QTest::newRow("zoom out of range") << "0"
                                           << "7" << int(Qt::WindowNoState) << 1;
        QTest::newRow("state out of range") << "9"
                                            << "3" << int(Qt::WindowNoState) << 3;
    }
    void storedStateAndZoom() {
        QFETCH(QString, state);
        QFETCH(QString, zoom);
        QFETCH(int, windowState);
        QFETCH(int, checkedZoom);
        { MainWindowFixture first; }
        WriteStoreKey(QStringLiteral("MainWindowState"), state);
        WriteStoreKey(QStringLiteral("MainViewZoomType"), zoom);
        MainWindowFixture f(nullptr, false);
        f.w().Start();
        QCOMPARE(int(f.w().windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)),
                 windowState);
        QCOMPARE(ZoomNumber(f.w().checkedZoomType()), checkedZoom);
        QCOMPARE(f.w().drawnZoomType(), std::optional(ZoomType(checkedZoom)));
        QCOMPARE(f.w().zoomFactor(), ZoomFactorOf(ZoomType(checkedZoom)));
    }

    void shrinkingSnapsToTheMinimumSize() {
        MainWindowFixture f;
        f.w().resize(60, 40);
        QTRY_COMPARE(f.w().size(), QSize(TwipsToPixels(5000.0), TwipsToPixels(3000.0)));
        // Only the height is raised when the width is big enough.
        f.w().resize(600, 40);
        QTRY_COMPARE(f.w().size(), QSize(600, TwipsToPixels(3000.0)));
    }

    // The scroll bars cover the desk beyond the window; both values move the
    // sheet and the desk together.
    void scrollingMovesSheetAndDesk() {
        MainWindowFixture f;
        auto* h = f.child<QScrollBar>(QStringLiteral("hscView"));
        auto* v = f.child<QScrollBar>(QStringLiteral("vscView"));
        QWidget* desk = f.child(QStringLiteral("picForm"));
        QWidget* client = f.w().centralWidget();
        QCOMPARE(v->pageStep(), 1000);
        QCOMPARE(v->singleStep(), 100);
        QCOMPARE(v->maximum(),
                 qRound(PixelsToTwips(desk->height()) - PixelsToTwips(client->height()) +
                        PixelsToTwips(h->height())));
        v->setValue(1500);
        h->setValue(300);
        QCOMPARE(desk->pos(), QPoint(TwipsToPixels(-300.0), TwipsToPixels(-1500.0)));
        QCOMPARE(f.paper()->pos(), QPoint(TwipsToPixels(330.0), TwipsToPixels(-870.0)));
        // A resize lays out again and keeps them together.
        f.w().resize(f.w().width() + 30, f.w().height() + 30);
        QTRY_COMPARE(f.paper()->pos() - desk->pos(),
                     QPoint(TwipsToPixels(630.0), TwipsToPixels(630.0)));
    }

    // With both scroll bars at their maximum the far corner of the desk lies
    // inside the visible part of the window, at every zoom and also in the
    // smallest window, where a scroll range no longer fits 16 bits.
    void wholeSheetIsReachable_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QSize>("size");
        for (int zoom = 0; zoom < 4; ++zoom) {
            for (const QSize size : {QSize(0, 0), QSize(900, 260), QSize(1400, 1000)}) {
                QTest::addRow("zoom %d, %dx%d", zoom, size.width(), size.height()) << zoom << size;
            }
        }
    }
    void wholeSheetIsReachable() {
        QFETCH(int, zoom);
        QFETCH(QSize, size);
        MainWindowFixture f;
        f.w().sheet().LabelStyle = StockNames().at(0); // A4
        ApplyLabelCount(f.w().sheet());
        f.w().resize(size.isEmpty() ? QSize(60, 40) : size);
        QTRY_VERIFY(f.w().size() != QSize(60, 40));
        f.w().SelectZoom(ZoomType(zoom));
        f.w().RefreshSheetView();
        auto* h = f.child<QScrollBar>(QStringLiteral("hscView"));
        auto* v = f.child<QScrollBar>(QStringLiteral("vscView"));
        QWidget* desk = f.child(QStringLiteral("picForm"));
        h->setValue(h->maximum());
        v->setValue(v->maximum());
        // One pixel of rounding either way.
        QVERIFY2(desk->geometry().bottom() <= v->geometry().bottom() + 1,
                 qPrintable(QStringLiteral("desk bottom %1, visible bottom %2")
                                .arg(desk->geometry().bottom())
                                .arg(v->geometry().bottom())));
        QVERIFY(desk->geometry().right() <= h->geometry().right() + 1);
        // A desk taller or wider than the window scrolls exactly to its edge.
        if (v->maximum() > 0)
            QVERIFY(desk->geometry().bottom() >= v->geometry().bottom() - 1);
        if (h->maximum() > 0)
            QVERIFY(desk->geometry().right() >= h->geometry().right() - 1);
    }

    // The wheel over the sheet or the desk scrolls: vertically, with Shift
    // horizontally, by the desktop's lines of small changes per notch, fine
    // wheels' parts of a notch added up; never beyond the bars' ends.
    void wheelScrollsTheSheet() {
        MainWindowFixture f;
        f.w().sheet().LabelStyle = StockNames().at(0); // A4
        ApplyLabelCount(f.w().sheet());
        f.w().resize(400, 300);
        f.w().SelectZoom(ZoomType::Percent200);
        f.w().RefreshSheetView();
        auto* h = f.child<QScrollBar>(QStringLiteral("hscView"));
        auto* v = f.child<QScrollBar>(QStringLiteral("vscView"));
        QVERIFY(h->maximum() > 0 && v->maximum() > 0);
        QWidget* paper = f.child(QStringLiteral("picPaper"));
        QWidget* desk = f.child(QStringLiteral("picForm"));
        const auto turn = [](QWidget* over, int eighths, Qt::KeyboardModifiers modifiers,
                             bool sideways = false) {
            const QPoint at = over->rect().center();
            const QPoint delta = sideways ? QPoint(eighths, 0) : QPoint(0, eighths);
            QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(over, &wheel);
        };
        const int step = QApplication::wheelScrollLines() * v->singleStep();
        const QPoint deskAt = desk->pos();

        turn(paper, -120, Qt::NoModifier); // towards the user: down
        QCOMPARE(v->value(), step);
        QCOMPARE(h->value(), 0);
        QCOMPARE(desk->pos().y(), deskAt.y() - TwipsToPixels(double(step)));
        turn(desk, -240, Qt::NoModifier);
        QCOMPARE(v->value(), 3 * step);
        turn(paper, 120, Qt::NoModifier);
        QCOMPARE(v->value(), 2 * step);
        for (int i = 0; i < 4; ++i) // a fine wheel: four eighths of a notch
            turn(paper, -30, Qt::NoModifier);
        QCOMPARE(v->value(), 3 * step);

        turn(paper, -120, Qt::ShiftModifier);
        QCOMPARE(h->value(), step);
        QCOMPARE(v->value(), 3 * step);
        turn(paper, -120, Qt::NoModifier, true); // a sideways wheel
        QCOMPARE(h->value(), 2 * step);

        turn(paper, 120 * 1000, Qt::NoModifier);
        QCOMPARE(v->value(), 0);
        turn(paper, -120 * 1000, Qt::ShiftModifier);
        QCOMPARE(h->value(), h->maximum());
    }

    // Each zoom entry redraws once when it changes the zoom and not at all
    // when it is already shown; F5-F8 reach the same entries.
    void zoomEntries_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("key");
        QTest::newRow("50") << 0 << 0.5 << int(Qt::Key_F5);
        QTest::newRow("75") << 1 << 0.75 << int(Qt::Key_F6);
        QTest::newRow("100") << 2 << 1.0 << int(Qt::Key_F7);
        QTest::newRow("200") << 3 << 2.0 << int(Qt::Key_F8);
    }
    void zoomEntries() {
        QFETCH(int, index);
        QFETCH(double, factor);
        QFETCH(int, key);
        MainWindowFixture f;
        f.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w()));
        const int before = f.w().redrawCount();
        QTest::keyClick(&f.w(), Qt::Key(key));
        QCOMPARE(f.w().redrawCount(), before + (index == 1 ? 0 : 1));
        QCOMPARE(f.w().zoomFactor(), factor);
        QCOMPARE(ZoomNumber(f.w().checkedZoomType()), index);
        QCOMPARE(f.paper()->size(),
                 QSize(TwipsToPixels(10319 * factor), TwipsToPixels(14572 * factor)));
        QCOMPARE(f.w().surface().image().size() / f.w().surface().image().devicePixelRatio(),
                 f.paper()->size());
        // The same entry again draws nothing.
        f.action(QStringLiteral("mnuOtherZoomItem_%1").arg(index))->trigger();
        QCOMPARE(f.w().redrawCount(), before + (index == 1 ? 0 : 1));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.action(QStringLiteral("mnuOtherZoomItem_%1").arg(i))->isChecked(),
                     i == index);
        QCOMPARE(QApplication::focusWidget(), f.paper());
    }

    void menuTree() {
        MainWindowFixture f;
        QList<MenuLine> lines;
        WalkMenu(f.w().menuBar()->actions(), lines);
        const QList<MenuLine> expected = {
            {"mnuFile", "ﾌｧｲﾙ(&F)", ""},
            {"mnuFileNewFile", "レーベルファイルを新規に作成する(&N)", ""},
            {"mnuFileOpen", "レーベルファイルを開く(&O)...", "Ctrl+O"},
            {"mnuFileSave", "レーベルファイルの上書き保存(&S)...", "Ctrl+S"},
            {"mnuFileUpdate", "名前を付けてレーベルファイルの保存(&A)...", "Ctrl+A"},
            {"mnuFileTextLine", "-", ""},
            {"mnuFileTextImport", "テキストの読み込み(&R)...", ""},
            {"mnuFileTextExport", "テキストの書き出し(&W)...", ""},
            {"mnuFileLine1", "-", ""},
            {"mnuFileExit", "Torvane の終了(&X)", ""},
            {"mnuInput", "入力(&I)", ""},
            {"mnuInputGrid", "項目の入力(&I)...", "Ctrl+I"},
            {"mnuOther", "その他(&O)", ""},
            {"mnuOtherItem", "項目の設定(&S)...", ""},
            {"mnuOtherCorrect", "位置の補正(&C)...", ""},
            {"mnuOtherLine1", "-", ""},
            {"mnuOtherZoom", "倍率の設定(&Z)", ""},
            {"mnuOtherZoomItem_0", " 50㌫(&1)", "F5"},
            {"mnuOtherZoomItem_1", " 75㌫(&2)", "F6"},
            {"mnuOtherZoomItem_2", "100㌫(&3)", "F7"},
            {"mnuOtherZoomItem_3", "200㌫(&4)", "F8"},
            {"mnuOtherGridLine", "グリッドの設定(&G)...", ""},
            {"mnuPrint", "印刷(&P)", ""},
            {"mnuPrintSetting", "プリンタの設定(&S)...", ""},
            {"mnuPrintPrint", "印刷(&P)", "Ctrl+P"},
            {"mnuPrintLine1", "-", ""},
            {"mnuPrintChosen", "ラベルを選んで印刷(&L)...", ""},
            {"mnuPrintCalibration", "位置合わせ用紙の印刷(&T)...", ""},
            {"mnuPrintPdf", "PDF ファイルに出力(&D)...", ""},
            {"mnuHelp", "ﾍﾙﾌﾟ(&H)", ""},
            {"mnuHelpCommand", "目次(&C)", ""},
            {"mnuHelpSerh", "キーワードで検索(&S)...", ""},
            {"mnuHelpLine1", "-", ""},
            {"mnuHelpAbout", "バージョン情報(&A)...", ""},
        };
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i], expected[i]);
        // The popup's root is no menu of the bar.
        auto* popup = f.child<QMenu>(QStringLiteral("mnuPM_Peper"));
        QVERIFY(popup);
        QCOMPARE(popup->title(), QStringLiteral("PM_Peper"));
        QVERIFY(!f.w().menuBar()->actions().contains(popup->menuAction()));
    }

    void toolbarButtons() {
        MainWindowFixture f;
        const QList<QAction*> actions = f.child<QToolBar>(QStringLiteral("Toolbar1"))->actions();
        const QList<QPair<QString, QString>> expected = {
            {"", ""},
            {"NewFile", "レーベルファイルを新規に作成します"},
            {"OpenFile", "レーベルファイルを開きます"},
            {"SaveFile", "レーベルファイルを上書き保存します"},
            {"", ""},
            {"Input", "項目の入力ウインドウを開きます"},
            {"", ""},
            {"Item", "項目の設定ウインドウを開きます"},
            {"Correct", "位置の補正ウインドウを開きます"},
            {"", ""},
            {"Print", "印刷を開始します"},
            {"", ""},
            {"Help", "ヘルプを表示します"},
        };
        QCOMPARE(actions.size(), expected.size());
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QAction* a = actions[i];
            if (expected[i].first.isEmpty()) {
                QVERIFY2(a->isSeparator(), qPrintable(QString::number(i)));
                continue;
            }
            QCOMPARE(a->data().toString(), expected[i].first);
            QCOMPARE(a->toolTip(), expected[i].second);
            QCOMPARE(a->statusTip(), expected[i].second);
            QVERIFY2(!a->icon().pixmap(24).isNull(), qPrintable(expected[i].first));
        }
    }

    // The pictures come from the files drawn at 1, 2 and 3 times the size:
    // on a high-DPI screen a button shows the larger file, not the small one
    // enlarged; a disabled button looks different; the program's icon has
    // every size that a window icon is sent in.
    void iconsAreSharpAtEveryScale() {
        for (const char* key :
             {"NewFile", "OpenFile", "SaveFile", "Input", "Item", "Correct", "Print", "Help"}) {
            const QIcon icon = ToolbarIcon(QString::fromLatin1(key));
            const QImage small = icon.pixmap(QSize(24, 24), 1.0).toImage();
            QCOMPARE(small.size(), QSize(24, 24));
            for (qreal ratio : {1.5, 2.0, 3.0}) {
                const QPixmap pixmap = icon.pixmap(QSize(24, 24), ratio);
                QCOMPARE(pixmap.size(), QSize(24, 24) * ratio);
                QCOMPARE(pixmap.devicePixelRatio(), ratio);
            }
            QImage sharp = icon.pixmap(QSize(24, 24), 2.0).toImage();
            sharp.setDevicePixelRatio(1);
            const QImage direct = icon.pixmap(QSize(48, 48), 1.0).toImage();
            QCOMPARE(sharp.convertToFormat(QImage::Format_ARGB32),
                     direct.convertToFormat(QImage::Format_ARGB32));
            QVERIFY2(sharp.convertToFormat(QImage::Format_ARGB32) !=
                         small.scaled(48, 48).convertToFormat(QImage::Format_ARGB32),
                     key);
            QVERIFY2(icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage() != small, key);
        }
        const QIcon program = ProgramIcon();
        const QList<QSize> sizes{{16, 16}, {32, 32}, {64, 64}, {128, 128}};
        QCOMPARE(program.availableSizes(), sizes);
        for (const QSize& size : sizes)
            QCOMPARE(program.pixmap(size).size(), size);
    }

    // The program's style draws as the platform's: the toolbar's extension
    // pictures, made late, are the style's own in both directions, and so
    // are the other pictures and the palette.
    void programStyleIsThePlatformStyle() {
        const std::unique_ptr<QStyle> style(CreateProgramStyle());
        QStyle* platform = QApplication::style();
        QCOMPARE(style->standardPalette(), platform->standardPalette());
        const auto image = [](const QIcon& icon) {
            return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            option.direction = direction;
            for (QStyle::StandardPixmap picture :
                 {QStyle::SP_ToolBarHorizontalExtensionButton,
                  QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_MessageBoxWarning}) {
                const QImage expected = image(platform->standardIcon(picture, &option));
                QVERIFY(!expected.isNull());
                QCOMPARE(image(style->standardIcon(picture, &option)), expected);
            }
        }
        QToolBar toolbar;
        toolbar.setStyle(style.get());
        QCOMPARE(image(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr,
                                           &toolbar)),
                 image(platform->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));
    }

    // The right button released on the desk or the sheet opens the popup,
    // horizontally centred on the pointer; the left button does not.
    void popupOnRightButtonRelease_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("sheet, right") << QStringLiteral("picPaper") << int(Qt::RightButton) << true;
        QTest::newRow("desk, right") << QStringLiteral("picForm") << int(Qt::RightButton) << true;
        QTest::newRow("sheet, left") << QStringLiteral("picPaper") << int(Qt::LeftButton) << false;
        QTest::newRow("desk, middle")
            << QStringLiteral("picForm") << int(Qt::MiddleButton) << false;
    }
    void popupOnRightButtonRelease() {
        QFETCH(QString, target);
        QFETCH(int, button);
        QFETCH(bool, opens);
        MainWindowFixture f;
        QWidget* widget = f.child(target);
        auto* popup = f.child<QMenu>(QStringLiteral("mnuPM_Peper"));
        const QPoint at(20, 20);
        QTest::mousePress(widget, Qt::MouseButton(button), {}, at);
        QVERIFY(!popup->isVisible()); // the press alone opens nothing
        QTest::mouseRelease(widget, Qt::MouseButton(button), {}, at);
        QCOMPARE(popup->isVisible(), opens);
        if (!opens)
            return;
        const QPoint pointer = widget->mapToGlobal(at);
        QVERIFY(qAbs(popup->geometry().center().x() - pointer.x()) <= 1 ||
                popup->geometry().left() == 0); // moved in at the screen's edge
        QStringList captions;
        for (QAction* a : popup->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions, (QStringList{"項目の入力(&I)...", "-", "項目の設定(&S)...",
                                        "位置の補正(&C)...", "倍率の設定(&Z)", "-", "印刷(&P)"}));
        QCOMPARE(popup->defaultAction()->objectName(), QStringLiteral("mnuPM_PeperInputGrid"));
        QVERIFY(popup->defaultAction()->font().bold());
        QAction* zoom = f.action(QStringLiteral("mnuPM_PeperZoom"));
        QVERIFY(!zoom->isVisible());
        for (QAction* a : zoom->menu()->actions())
            QVERIFY(!a->isCheckable());
        popup->close();
    }

    void popupZoomEntriesSelectZoom() {
        MainWindowFixture f;
        f.action(QStringLiteral("mnuPM_PeperZoomItem_2"))->trigger();
        QCOMPARE(f.w().zoomFactor(), 1.0);
        QVERIFY(f.action(QStringLiteral("mnuOtherZoomItem_2"))->isChecked());
    }

    // After a menu command the focus is back on the sheet.
    void focusReturnsToTheSheet() {
        MainWindowFixture f;
        f.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w()));
        f.child<QScrollBar>(QStringLiteral("hscView"))->setFocusPolicy(Qt::StrongFocus);
        for (const char* name : {"mnuFileNewFile", "mnuOtherZoomItem_3", "mnuOtherZoomItem_3"}) {
            f.child<QScrollBar>(QStringLiteral("hscView"))->setFocus();
            f.action(QString::fromLatin1(name))->trigger();
            QCOMPARE(QApplication::focusWidget(), f.paper());
        }
    }

    // The session end runs the exit path; it is cancelled when the user
    // cancels, or when a modified sheet may not be asked about.
    void sessionEnd_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("mayInteract");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<int>("questions");
        QTest::newRow("unmodified, no interaction") << false << false << 0 << true << 0;
        QTest::newRow("modified, no interaction") << true << false << 0 << false << 0;
        QTest::newRow("modified, Cancel")
            << true << true << int(PromptAnswer::Cancel) << false << 1;
        QTest::newRow("modified, No") << true << true << int(PromptAnswer::No) << true << 1;
    }
    void sessionEnd() {
        QFETCH(bool, modified);
        QFETCH(bool, mayInteract);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        QFETCH(int, questions);
        MainWindowFixture f;
        f.action(QStringLiteral("mnuOtherZoomItem_0"))->trigger();
        if (modified)
            MarkModified(f.w().sheet(), f.w());
        f.prompt.answers = {PromptAnswer(answer)};
        QCOMPARE(f.w().EndSession(mayInteract), goesOn);
        QCOMPARE(f.prompt.asked.size(), questions);
        QCOMPARE(f.ended, goesOn ? 1 : 0);
        QCOMPARE(StoreKey(QStringLiteral("MainViewZoomType")),
                 goesOn ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // SIGTERM and SIGHUP take the exit path. Where a window can be shown the
    // question is asked and Cancel keeps the program; where none can, the
    // question's default answer Yes saves a sheet that has a file, silently,
    // and an untitled one cannot be kept. The view is stored either way.
    void terminationSignal_data() {
        QTest::addColumn<bool>("mayAsk");
        QTest::addColumn<QString>("file"); // "" untitled, else a name in a temporary folder
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("saved");
        const int none = int(PromptAnswer::Ok);
        QTest::newRow("asked, Cancel")
            << true << "" << int(PromptAnswer::Cancel) << false << 1 << false;
        QTest::newRow("asked, No") << true << "" << int(PromptAnswer::No) << true << 1 << false;
        QTest::newRow("asked, Yes, saved")
            << true << "asked.dat" << int(PromptAnswer::Yes) << true << 1 << true;
        QTest::newRow("no window, untitled") << false << "" << none << true << 0 << false;
        QTest::newRow("no window, saved to its file")
            << false << "kept.dat" << none << true << 0 << true;
        QTest::newRow("no window, file cannot be written")
            << false << "missing/kept.dat" << none << true << 0 << false;
    }
    void terminationSignal() {
        QFETCH(bool, mayAsk);
        QFETCH(QString, file);
        QFETCH(int, answer);
        QFETCH(bool, ends);
        QFETCH(int, questions);
        QFETCH(bool, saved);
        QTemporaryDir folder;
        MainWindowFixture f;
        f.action(QStringLiteral("mnuOtherZoomItem_3"))->trigger();
        LabelSheet& sheet = f.w().sheet();
        sheet.Texts[0].set(0, QStringLiteral("残す"));
        if (!file.isEmpty()) {
            sheet.FilePath = folder.filePath(file);
            sheet.FileTitle = QFileInfo(file).fileName();
        }
        MarkModified(sheet, f.w());
        f.prompt.answers = {PromptAnswer(answer)};

        f.w().EndOnTerminationSignal(mayAsk);
        QCOMPARE(f.prompt.asked.size(), questions);
        QCOMPARE(f.ended, ends ? 1 : 0);
        QCOMPARE(StoreKey(QStringLiteral("MainViewZoomType")),
                 ends ? QStringLiteral("3") : QStringLiteral("1"));
        QCOMPARE(!sheet.isModified(), saved);
        if (!file.isEmpty())
            QCOMPARE(QFileInfo::exists(sheet.FilePath), saved);
        if (saved) {
            LabelSheet read;
            QVERIFY(ReadLabelFileReporting(read, sheet.FilePath, f.prompt));
            QCOMPARE(read.Texts[0].trimmed(0), QStringLiteral("残す"));
        }
        if (ends) {
            // A second signal once the program ends does nothing.
            f.w().EndOnTerminationSignal(mayAsk);
            QCOMPARE(f.ended, 1);
            QCOMPARE(f.prompt.asked.size(), questions);
        }
    }

    // A termination signal while an editing dialog holds what 更新 has not
    // written into the sheet yet: that counts as a change, so the question
    // comes. Cancel keeps the program and the dialog with it; No ends
    // without it; Yes writes it into the sheet and saves it. A dialog with
    // nothing unapplied asks nothing.
    void terminationSignalOverAnEditingDialog_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("saved");
        const QString text = QStringLiteral("frmTextEdit");
        const QString settings = QStringLiteral("frmItemSetting");
        const int none = int(PromptAnswer::Ok);
        QTest::newRow("typed text, Cancel")
            << text << true << int(PromptAnswer::Cancel) << 1 << false;
        QTest::newRow("typed text, No") << text << true << int(PromptAnswer::No) << 1 << false;
        QTest::newRow("typed text, Yes") << text << true << int(PromptAnswer::Yes) << 1 << true;
        QTest::newRow("text dialog, nothing typed") << text << false << none << 0 << false;
        QTest::newRow("a print flag, Cancel")
            << settings << true << int(PromptAnswer::Cancel) << 1 << false;
        QTest::newRow("a print flag, Yes")
            << settings << true << int(PromptAnswer::Yes) << 1 << true;
        QTest::newRow("settings dialog, nothing changed")
            << settings << false << none << 0 << false;
    }
    void terminationSignalOverAnEditingDialog() {
        QFETCH(QString, dialog);
        QFETCH(bool, change);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(bool, saved);
        const bool cancelled = answer == int(PromptAnswer::Cancel);
        QTemporaryDir folder;
        MainWindowFixture f;
        LabelSheet& sheet = f.w().sheet();
        sheet.FilePath = folder.filePath(QStringLiteral("open.dat"));
        sheet.FileTitle = QStringLiteral("open.dat");
        const int16_t flag = sheet.Attributes[0].PrintFlag[0];
        f.prompt.answers = {PromptAnswer(answer)};
        int asked = -1;
        bool open = false;
        bool sessionEndRefused = false;
        WhenModal(ModalNamed(dialog), [&](QWidget* modal) {
            if (change && dialog == QLatin1String("frmTextEdit")) {
                modal->findChild<QLineEdit*>(QStringLiteral("txtItemEdit_0"))
                    ->setText(QStringLiteral("未確定"));
            } else if (change) {
                modal->findChild<QCheckBox*>(QStringLiteral("chkItem_0"))->click();
            }
            // A session end without leave to ask is refused rather than
            // losing the change.
            if (change)
                sessionEndRefused = !f.w().EndSession(false);
            f.w().EndOnTerminationSignal(true);
            asked = int(f.prompt.asked.size());
            open = modal->isVisible();
            qobject_cast<QDialog*>(modal)->reject();
        });
        f.action(dialog == QLatin1String("frmTextEdit") ? QStringLiteral("mnuInputGrid")
                                                        : QStringLiteral("mnuOtherItem"))
            ->trigger();
        QCOMPARE(asked, questions);
        QCOMPARE(sessionEndRefused, change);
        QVERIFY(open);
        QCOMPARE(f.ended, cancelled ? 0 : 1);
        QCOMPARE(QFileInfo::exists(sheet.FilePath), saved);
        if (saved) {
            LabelSheet read;
            QVERIFY(ReadLabelFileReporting(read, sheet.FilePath, f.prompt));
            if (dialog == QLatin1String("frmTextEdit"))
                QCOMPARE(read.Texts[0].trimmed(0), QStringLiteral("未確定"));
            else
                QCOMPARE(read.Attributes[0].PrintFlag[0], int16_t(flag ? 0 : 1));
        }
    }

    // Every way of closing runs the one exit path: Cancel keeps the window
    // and stores nothing; No stores the window values and ends the program.
    void exitPath() {
        MainWindowFixture f;
        f.w().setGeometry(QRect(30, 60, 450, 390));
        f.action(QStringLiteral("mnuOtherZoomItem_2"))->trigger();
        const QString storedPos = StoreKey(QStringLiteral("MainPos"));
        MarkModified(f.w().sheet(), f.w());
        QVERIFY(f.w().windowTitle().endsWith(QStringLiteral("(更新)")));

        f.prompt.answers = {PromptAnswer::Cancel};
        f.action(QStringLiteral("mnuFileExit"))->trigger();
        QVERIFY(f.w().isVisible());
        QCOMPARE(f.ended, 0);
        QCOMPARE(f.prompt.asked.size(), 1);
        QCOMPARE(StoreKey(QStringLiteral("MainPos")), storedPos);

        f.prompt.answers = {PromptAnswer::No};
        const QRect frame = f.w().frameGeometry();
        QVERIFY(f.w().close()); // the close box
        QCOMPARE(f.ended, 1);
        QCOMPARE(f.prompt.asked.size(), 2);
        QCOMPARE(StoreKey(QStringLiteral("MainPos")), QStringLiteral("%1,%2,%3,%4")
                                                          .arg(PixelsToTwips(frame.x()))
                                                          .arg(PixelsToTwips(frame.y()))
                                                          .arg(PixelsToTwips(frame.height()))
                                                          .arg(PixelsToTwips(frame.width())));
        QCOMPARE(StoreKey(QStringLiteral("MainViewZoomType")), QStringLiteral("2"));
        QCOMPARE(StoreKey(QStringLiteral("MainWindowState")), QStringLiteral("0"));
    }
};

TORVAN_UI_TEST_MAIN(TestMainWindow)

#include "test_main_window.moc"
