#pragma once
// The commands of the main window in one table, from which the menu bar,
// the popup menu mnuPM_Peper and the toolbar Toolbar1 are built: each
// caption, key and toolbar picture is written once. Every entry carries its
// menu name as object name; the popup's entries are actions of their own
// (mnuPM_Peper...), and each toolbar button triggers the menu entry it
// stands for.

#include "model/zoom.h"

#include <QObject>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace torvan {

enum class MainCommand {
    NewFile,
    Open,
    Save,
    SaveAs,
    TextImport,
    TextExport,
    Exit,
    Input,
    Item,
    Correct,
    Grid,
    PrinterSetup,
    Print,
    PrintChosenLabels,
    PrintCalibration,
    ExportPdf,
    HelpContents,
    HelpSearch,
    About,
};

class MainActions {
public:
    using RunCommand = std::function<void(MainCommand)>;
    using SelectZoom = std::function<void(ZoomType)>;

    // Fills the menu bar and builds the popup menu over owner; run is called
    // with an entry's command, selectZoom with a zoom entry's zoom.
    MainActions(QMenuBar* menuBar, QWidget* owner, RunCommand run, SelectZoom selectZoom);

    // The popup menu; it never shows in the menu bar, and its zoom submenu
    // is hidden.
    QMenu* popup() const { return popup_; }
    // The menu bar's zoom entries mnuOtherZoomItem_0 to _3, checkable.
    const std::array<QAction*, 4>& zoomItems() const { return zoomItems_; }

    // MainToolBarSetup: the toolbar's buttons anew, each with its picture,
    // its key as object name and data, and its tool tip.
    void fillToolBar(QToolBar* toolbar) const;

private:
    QMenu* buildZoomMenu(QMenu* parent, bool inPopup);

    QWidget* owner_;
    RunCommand run_;
    SelectZoom selectZoom_;
    QMenu* popup_ = nullptr;
    std::array<QAction*, 4> zoomItems_{};
    // The menu bar's entry of each row of the table (nullptr for the zoom
    // submenu).
    std::vector<QAction*> entries_;
};

} // namespace torvan
