// The floor of the start-up benchmark (scripts/bench-startup.sh): a plain
// main window of TORVAN-K's kind without any of TORVAN-K's own work. The
// program is prepared exactly as TORVAN-K is (one malloc arena, Japanese
// conventions, the font configuration read in the background, the
// program's style, Qt's Japanese translations, the font substitutions and
// the interface font, the same image formats and no other), and its window
// has TORVAN-K's size, its menu bar entry for entry with the shortcuts,
// its toolbar with the pictures and tips, and an empty client area: no sheet, no settings store, no
// document. It stays open until it is closed or ended.

#include "ui/main/application.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include <vector>

namespace {

struct Entry {
    const char* text; // nullptr: a separator
    QKeyCombination key = QKeyCombination();
};

// TORVAN-K's menu bar, entry for entry, with its shortcuts; the zoom
// submenu comes after the third entry of その他.
const char* const kMenuTitles[] = {"ﾌｧｲﾙ(&F)", "入力(&I)", "その他(&O)", "印刷(&P)", "ﾍﾙﾌﾟ(&H)"};
const std::vector<Entry> kMenuEntries[] = {
    {{"レーベルファイルを新規に作成する(&N)"},
     {"レーベルファイルを開く(&O)...", Qt::CTRL | Qt::Key_O},
     {"レーベルファイルの上書き保存(&S)...", Qt::CTRL | Qt::Key_S},
     {"名前を付けてレーベルファイルの保存(&A)...", Qt::CTRL | Qt::Key_A},
     {nullptr},
     {"テキストの読み込み(&R)..."},
     {"テキストの書き出し(&W)..."},
     {nullptr},
     {"Torvane の終了(&X)"}},
    {{"項目の入力(&I)...", Qt::CTRL | Qt::Key_I}},
    {{"項目の設定(&S)..."}, {"位置の補正(&C)..."}, {nullptr}, {"グリッドの設定(&G)..."}},
    {{"プリンタの設定(&S)..."},
     {"印刷(&P)", Qt::CTRL | Qt::Key_P},
     {nullptr},
     {"ラベルを選んで印刷(&L)..."},
     {"位置合わせ用紙の印刷(&T)..."},
     {"PDF ファイルに出力(&D)..."}},
    {{"目次(&C)"}, {"キーワードで検索(&S)..."}, {nullptr}, {"バージョン情報(&A)..."}},
};
constexpr int kZoomMenu = 2;
constexpr int kZoomMenuBefore = 3;

// TORVAN-K's toolbar: its pictures and tips, and separators (nullptr).
const char* const kToolbar[][2] = {
    {nullptr, nullptr},
    {"NewFile", "レーベルファイルを新規に作成します"},
    {"OpenFile", "レーベルファイルを開きます"},
    {"SaveFile", "レーベルファイルを上書き保存します"},
    {nullptr, nullptr},
    {"Input", "項目の入力ウインドウを開きます"},
    {nullptr, nullptr},
    {"Item", "項目の設定ウインドウを開きます"},
    {"Correct", "位置の補正ウインドウを開きます"},
    {nullptr, nullptr},
    {"Print", "印刷を開始します"},
    {nullptr, nullptr},
    {"Help", "ヘルプを表示します"},
};

void AddZoomMenu(QMenu* menu, QAction* before) {
    QMenu* zoom = new QMenu(QStringLiteral("倍率の設定(&Z)"), menu);
    menu->insertMenu(before, zoom);
    auto* group = new QActionGroup(zoom);
    const char* const captions[] = {" 50㌫(&1)", " 75㌫(&2)", "100㌫(&3)", "200㌫(&4)"};
    const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    for (int i = 0; i < 4; ++i) {
        QAction* item = zoom->addAction(QString::fromUtf8(captions[i]));
        item->setCheckable(true);
        item->setChecked(i == 1);
        item->setShortcut(QKeySequence(keys[i]));
        group->addAction(item);
    }
}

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
    for (int m = 0; m < 5; ++m) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(kMenuTitles[m]));
        for (const Entry& entry : kMenuEntries[m]) {
            if (!entry.text) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf8(entry.text));
            if (entry.key != QKeyCombination())
                action->setShortcut(QKeySequence(entry.key));
        }
        if (m == kZoomMenu)
            AddZoomMenu(menu, menu->actions().at(kZoomMenuBefore));
    }
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar->setIconSize(QSize(24, 24));
    for (const auto& button : kToolbar) {
        if (!button[0]) {
            toolbar->addSeparator();
            continue;
        }
        const QString tip = QString::fromUtf8(button[1]);
        QAction* action =
            toolbar->addAction(torvan::ToolbarIcon(QString::fromLatin1(button[0])), tip);
        action->setToolTip(tip);
        action->setStatusTip(tip);
    }
    window.setCentralWidget(new QWidget);
    window.resize(466, 400);
    window.show();
    return QApplication::exec();
}
