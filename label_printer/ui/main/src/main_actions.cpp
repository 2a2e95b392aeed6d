/*
 * Builds the menu bar, the popup menu and the toolbar from one table of commands. The constructor
 * goes through the table twice, first for the menu bar, keeping one slot per row, then for the
 * popup. fillToolBar goes through it again and ties each button to the menu bar action of the same
 * row, so a click ends in the same callback as the menu entry. Zoom items call a callback of their
 * own. The connections capture this object, so it must live as long as its actions can be
 * triggered.
 */
#include "ui/main/main_actions.h"

#include "ui/main/application.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <iterator>

namespace torvan {

namespace {

struct MenuTitle {
    const char* name;
    const char* title;
};

// The menu bar's menus, left to right.
constexpr MenuTitle kMenus[] = {
    {"mnuFile", "ﾌｧｲﾙ(&F)"},  {"mnuInput", "入力(&I)"}, {"mnuOther", "その他(&O)"},
    {"mnuPrint", "印刷(&P)"}, {"mnuHelp", "ﾍﾙﾌﾟ(&H)"},
};

// Used as an index into kMenus and into the constructor's menus array, so the order must match
// kMenus: Print is 3, the place of mnuPrint.
enum Menu { File, Input, Other, Print, Help };

// One row per entry of the menu bar, in its order. An entry with a popup
// name is also in the popup menu, in the same order (the first is the
// popup's default, shown bold); one with a toolbar key also has a button,
// in the same order, with a separator before the first button of each menu.
struct CommandRow {
    Menu menu;
    const char* lineBefore; // the separator before the entry in its menu
    const char* name;
    const char* caption;
    QKeyCombination key; // Qt::Key_unknown: none
    // Not used when zoomMenu is set: such a row becomes a submenu and no action is connected to
    // this command.
    MainCommand command;
    bool zoomMenu = false; // the zoom submenu, not a command
    const char* popupLineBefore = nullptr;
    const char* popupName = nullptr;
    const char* toolKey = nullptr;
    const char* toolTip = nullptr;
};

constexpr QKeyCombination kNoKey(Qt::Key_unknown);

// A row's position is also its index in entries_. The rows of one menu should stay together, or
// the toolbar, which compares neighbouring buttons, puts in extra separators.
const CommandRow kRows[] = {
    {File, nullptr, "mnuFileNewFile", "レーベルファイルを新規に作成する(&N)", kNoKey,
     MainCommand::NewFile, false, nullptr, nullptr, "NewFile",
     "レーベルファイルを新規に作成します"},
    {File, nullptr, "mnuFileOpen", "レーベルファイルを開く(&O)...", Qt::CTRL | Qt::Key_O,
     MainCommand::Open, false, nullptr, nullptr, "OpenFile", "レーベルファイルを開きます"},
    {File, nullptr, "mnuFileSave", "レーベルファイルの上書き保存(&S)...", Qt::CTRL | Qt::Key_S,
     MainCommand::Save, false, nullptr, nullptr, "SaveFile", "レーベルファイルを上書き保存します"},
    {File, nullptr, "mnuFileUpdate", "名前を付けてレーベルファイルの保存(&A)...",
     Qt::CTRL | Qt::Key_A, MainCommand::SaveAs},
    {File, "mnuFileTextLine", "mnuFileTextImport", "テキストの読み込み(&R)...", kNoKey,
     MainCommand::TextImport},
    {File, nullptr, "mnuFileTextExport", "テキストの書き出し(&W)...", kNoKey,
     MainCommand::TextExport},
    {File, "mnuFileLine1", "mnuFileExit", "Torvane の終了(&X)", kNoKey, MainCommand::Exit},
    {Input, nullptr, "mnuInputGrid", "項目の入力(&I)...", Qt::CTRL | Qt::Key_I, MainCommand::Input,
     false, nullptr, "mnuPM_PeperInputGrid", "Input", "項目の入力ウインドウを開きます"},
    {Other, nullptr, "mnuOtherItem", "項目の設定(&S)...", kNoKey, MainCommand::Item, false,
     "mnuPopUpLine1", "mnuPM_PeperItem", "Item", "項目の設定ウインドウを開きます"},
    {Other, nullptr, "mnuOtherCorrect", "位置の補正(&C)...", kNoKey, MainCommand::Correct, false,
     nullptr, "mnuPM_PeperCorrect", "Correct", "位置の補正ウインドウを開きます"},
    {Other, "mnuOtherLine1", "mnuOtherZoom", "倍率の設定(&Z)", kNoKey, MainCommand::Input, true,
     nullptr, "mnuPM_PeperZoom"},
    {Other, nullptr, "mnuOtherGridLine", "グリッドの設定(&G)...", kNoKey, MainCommand::Grid},
    {Print, nullptr, "mnuPrintSetting", "プリンタの設定(&S)...", kNoKey, MainCommand::PrinterSetup},
    {Print, nullptr, "mnuPrintPrint", "印刷(&P)", Qt::CTRL | Qt::Key_P, MainCommand::Print, false,
     "mnuPopUpLine2", "mnuPM_PeperPrint", "Print", "印刷を開始します"},
    // The commands of this program beyond the two of the print menu.
    {Print, "mnuPrintLine1", "mnuPrintChosen", "ラベルを選んで印刷(&L)...", kNoKey,
     MainCommand::PrintChosenLabels},
    {Print, nullptr, "mnuPrintCalibration", "位置合わせ用紙の印刷(&T)...", kNoKey,
     MainCommand::PrintCalibration},
    {Print, nullptr, "mnuPrintPdf", "PDF ファイルに出力(&D)...", kNoKey, MainCommand::ExportPdf},
    {Help, nullptr, "mnuHelpCommand", "目次(&C)", kNoKey, MainCommand::HelpContents},
    {Help, nullptr, "mnuHelpSerh", "キーワードで検索(&S)...", kNoKey, MainCommand::HelpSearch},
    // The toolbar's "Help" button opens the About box, not the help contents.
    {Help, "mnuHelpLine1", "mnuHelpAbout", "バージョン情報(&A)...", kNoKey, MainCommand::About,
     false, nullptr, nullptr, "Help", "ヘルプを表示します"},
};

struct ZoomEntry {
    const char* caption;
    const char* popupCaption;
    Qt::Key key;
};

// The zoom types 0-3 in order.
constexpr ZoomEntry kZoomEntries[] = {
    {" 50㌫(&1)", "50㌫", Qt::Key_F5},
    {" 75㌫(&2)", "75㌫", Qt::Key_F6},
    {"100㌫(&3)", "100㌫", Qt::Key_F7},
    {"200㌫(&4)", "200㌫", Qt::Key_F8},
};

// Must be called before the entry is added, since the separator goes to the end of the menu. A
// null name adds none.
void AddSeparator(QMenu* menu, const char* name) {
    if (name)
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

QMenu* AddNamedMenu(QMenu* parent, const char* name, const QString& title) {
    QMenu* menu = parent->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

MainActions::MainActions(QMenuBar* menuBar, QWidget* owner, RunCommand run, SelectZoom selectZoom)
    : owner_(owner), run_(std::move(run)), selectZoom_(std::move(selectZoom)) {
    // Each menu is made before its first entry, as the bar shows them.
    QMenu* menus[std::size(kMenus)] = {};
    // Makes a menu the first time a row asks for it, so the order in the bar comes from the rows;
    // later rows get the same menu back.
    const auto menuOf = [&](Menu which) {
        if (!menus[which]) {
            const MenuTitle& title = kMenus[which];
            menus[which] = menuBar->addMenu(QString::fromUtf8(title.title));
            menus[which]->setObjectName(QString::fromLatin1(title.name));
            menus[which]->menuAction()->setObjectName(QString::fromLatin1(title.name));
        }
        return menus[which];
    };
    // The popup passes false for withKey: the same shortcut on two actions of one window can be
    // ambiguous to Qt, which then triggers neither.
    const auto addEntry = [this](QMenu* menu, const char* name, const CommandRow& row,
                                 bool withKey) {
        QAction* action = menu->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(QString::fromLatin1(name));
        if (withKey && row.key.key() != Qt::Key_unknown)
            action->setShortcut(QKeySequence(row.key));
        const MainCommand command = row.command;
        QObject::connect(action, &QAction::triggered, owner_, [this, command] { run_(command); });
        return action;
    };
    for (const CommandRow& row : kRows) {
        QMenu* menu = menuOf(row.menu);
        AddSeparator(menu, row.lineBefore);
        if (row.zoomMenu) {
            buildZoomMenu(AddNamedMenu(menu, row.name, QString::fromUtf8(row.caption)), false);
            // The submenu has no command action to keep; the null holds its place so that
            // entries_[i] still belongs to kRows[i]. fillToolBar does not reach it, as the zoom
            // row has no toolKey.
            entries_.push_back(nullptr);
        } else {
            entries_.push_back(addEntry(menu, row.name, row, true));
        }
    }

    // The popup menu's root; it never shows in the menu bar.
    popup_ = new QMenu(QStringLiteral("PM_Peper"), owner);
    popup_->setObjectName(QStringLiteral("mnuPM_Peper"));
    for (const CommandRow& row : kRows) {
        if (!row.popupName)
            continue;
        AddSeparator(popup_, row.popupLineBefore);
        if (row.zoomMenu) {
            QMenu* zoom = AddNamedMenu(popup_, row.popupName, QString::fromUtf8(row.caption));
            buildZoomMenu(zoom, true);
            zoom->menuAction()->setVisible(false); // nothing shows it
            continue;
        }
        QAction* action = addEntry(popup_, row.popupName, row, false);
        // Null until the first popup row has set it, so just one action turns bold:
        // mnuPM_PeperInputGrid, from the first row with a popupName.
        if (!popup_->defaultAction()) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            popup_->setDefaultAction(action);
        }
    }
}

// Fills the given menu with the four zoom types and returns it. The menu bar's items are
// checkable, have shortcuts and are kept in zoomItems_; the popup's items just report the choice,
// so the current zoom is marked in one place.
QMenu* MainActions::buildZoomMenu(QMenu* zoom, bool inPopup) {
    QActionGroup* group = nullptr;
    if (!inPopup) {
        group = new QActionGroup(owner_);
        group->setExclusive(true);
    }
    for (int i = 0; i < 4; ++i) {
        const ZoomEntry& entry = kZoomEntries[i];
        QAction* item =
            zoom->addAction(QString::fromUtf8(inPopup ? entry.popupCaption : entry.caption));
        // Captured by value, since i has moved on by the time the item is triggered; i = 2 gives
        // the type captioned 100㌫.
        const auto type = ZoomType(i);
        QObject::connect(item, &QAction::triggered, owner_, [this, type] { selectZoom_(type); });
        if (inPopup) {
            item->setObjectName(QStringLiteral("mnuPM_PeperZoomItem_%1").arg(i));
            continue;
        }
        item->setObjectName(QStringLiteral("mnuOtherZoomItem_%1").arg(i));
        item->setCheckable(true);
        item->setShortcut(QKeySequence(entry.key));
        group->addAction(item);
        zoomItems_[i] = item;
    }
    return zoom;
}

void MainActions::fillToolBar(QToolBar* toolbar) const {
    // Without this a second call would add the buttons again.
    toolbar->clear();
    const CommandRow* previous = nullptr;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const CommandRow& row = kRows[i];
        if (!row.toolKey)
            continue;
        // previous is the last row that got a button, not the last row looked at. It is null at
        // the first button, so that one has a separator before it too; the table as it stands
        // gives five separators, one for each menu.
        if (!previous || previous->menu != row.menu)
            toolbar->addSeparator();
        previous = &row;
        const QString key = QString::fromLatin1(row.toolKey);
        const QString tip = QString::fromUtf8(row.toolTip);
        QAction* action = toolbar->addAction(ToolbarIcon(key), tip);
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(tip);
        action->setStatusTip(tip);
        // Goes through the menu entry instead of calling run_ here, so a button does just what its
        // entry does.
        QObject::connect(action, &QAction::triggered, entries_[i], &QAction::trigger);
    }
}

} // namespace torvan
