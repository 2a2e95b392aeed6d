// A plain Qt Widgets main window with what any window of TORVAN-K's kind
// has and a bare window has not: a menu bar with Japanese captions, a
// toolbar of eight pictures and an empty client area, and nothing else. The start-up
// benchmark measures it beside the bare window, to show what such a window
// costs by itself. Without arguments it prints how long it took from main()
// to the first paint and ends; with --stay it stays open until it is closed.

#include "first_paint_window.h"

#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

namespace {

// The menus of the label printer, a title and up to three entries each.
const char* const kMenus[][4] = {
    {"ﾌｧｲﾙ(&F)", "レーベルファイルを新規に作成する(&N)", "レーベルファイルを開く(&O)...",
     "Torvane の終了(&X)"},
    {"入力(&I)", "項目の入力(&I)...", nullptr, nullptr},
    {"その他(&O)", "項目の設定(&S)...", "位置の補正(&C)...", "グリッドの設定(&G)..."},
    {"印刷(&P)", "プリンタの設定(&S)...", "印刷(&P)", nullptr},
    {"ﾍﾙﾌﾟ(&H)", "目次(&C)", "キーワードで検索(&S)...", "バージョン情報(&A)..."},
};

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    const bool stay = app.arguments().contains(QStringLiteral("--stay"));
    FirstPaintWindow window("bench_menu_window", stay, clock);
    for (const auto& entries : kMenus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(entries[0]));
        for (int i = 1; i < 4; ++i) {
            if (entries[i])
                menu->addAction(QString::fromUtf8(entries[i]));
        }
    }
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setIconSize(QSize(24, 24));
    // Pictures drawn here, so that no file is read for them.
    for (int i = 0; i < 8; ++i) {
        QPixmap picture(24, 24);
        picture.fill(QColor::fromHsv(i * 45, 160, 200));
        toolbar->addAction(QIcon(picture), QStringLiteral("tip"));
    }
    window.setCentralWidget(new QWidget);
    window.resize(466, 400);
    window.show();
    return QApplication::exec();
}
