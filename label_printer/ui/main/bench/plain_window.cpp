// The floor of the start-up benchmark (scripts/bench-startup.sh): a plain
// main window of TORVAN-K's kind without any of TORVAN-K's own work. The
// program is prepared exactly as TORVAN-K is (one malloc arena, Japanese
// conventions, the font configuration read in the background, the
// program's style, Qt's Japanese translations, the font substitutions and
// the interface font, the same image formats and no other), and its window
// has TORVAN-K's size, menu bar captions and toolbar pictures, and an empty
// client area: no sheet, no settings store, no document. It stays open
// until it is closed or ended.

#include "ui/application.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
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

// TORVAN-K's toolbar: its pictures, and separators (nullptr) where it has them.
const char* const kToolbarPictures[] = {nullptr, "NewFile", "OpenFile", "SaveFile", nullptr,
                                        "Input", nullptr,   "Item",     "Correct",  nullptr,
                                        "Print", nullptr,   "Help"};

} // namespace

int main(int argc, char* argv[]) {
    torvan::UseOneMallocArena();
    torvan::ReturnLargeBlocks();
    torvan::UseJapaneseConventions();
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    torvan::FontConfigurationReader fontConfiguration;
    QApplication app(argc, argv);
    torvan::PrepareApplication(app);
    app.setQuitOnLastWindowClosed(true);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("startup_plain_window"));
    for (const auto& entries : kMenus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(entries[0]));
        for (int i = 1; i < 4; ++i) {
            if (entries[i])
                menu->addAction(QString::fromUtf8(entries[i]));
        }
    }
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(24, 24));
    for (const char* key : kToolbarPictures) {
        if (key)
            toolbar->addAction(torvan::ToolbarIcon(QString::fromLatin1(key)),
                               QStringLiteral("tip"));
        else
            toolbar->addSeparator();
    }
    window.setCentralWidget(new QWidget);
    window.resize(466, 400);
    window.show();
    return QApplication::exec();
}
