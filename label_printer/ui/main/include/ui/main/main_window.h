#pragma once
// frmMain, the label printer's only top-level window: the sheet view
// (ui/main/sheet_view.h) under the menu bar and the toolbar, built from the
// table of commands (ui/main/main_actions.h); the start-up sequence, the
// layout, the zoom, the redraw, the commands, the help viewer's lifetime,
// and the one exit path.

#include "files/commands/file_commands.h"
#include "model/label_sheet.h"
#include "model/zoom.h"
#include "render/commands/print_commands.h"
#include "render/screen_surface.h"
#include "settings/label_settings.h"
#include "ui/dialogs/item_setting_dialog.h"
#include "ui/dialogs/pos_correct_dialog.h"
#include "ui/dialogs/text_edit_dialog.h"
#include "ui/main/help_host.h"
#include "ui/main/main_actions.h"
#include "ui/main/print_module.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QToolBar;
class QSessionManager;

namespace torvan {

class HelpViewer;
class SheetView;
class ExitPath;

// What the main window is given from outside: the store, and for tests the
// message boxes, the file dialogs and the program's end.
struct MainWindowServices {
    SettingsStore* store = nullptr;     // required
    UserPrompt* prompt = nullptr;       // nullptr: Qt message boxes
    FileDialogs* fileDialogs = nullptr; // nullptr: Qt file dialogs
    // Ends the program after the exit path; the default quits the event loop.
    std::function<void()> endProgram;
    // Where the help file and the print module are looked for; empty:
    // relative to the executable (ui/help/help_file.h, ui/main/print_module.h).
    QString helpFolder;
};

class MainWindow final : public QMainWindow, public CaptionOwner {
    Q_OBJECT
public:
    explicit MainWindow(const MainWindowServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load event: the start-up sequence, ending with the window shown in
    // its stored state.
    void Start();

    // The redraw that every command calls after changing the sheet.
    void RefreshSheetView();
    void LayoutMainWindow();
    void SelectZoom(ZoomType zoom);
    void MainToolBarSetup();
    // Shows the popup menu horizontally centred on a global point.
    void MainPaperPopupMenu(const QPoint& globalPos);
    void ShowHelp(HelpCommand command, int data);
    void OpenAboutBox();
    void OpenGridSettingDialog();
    // The system's session end: the exit path, asked with the session
    // manager's leave to interact. False when the session end must be
    // cancelled (the user cancelled, or a modified sheet could not be asked
    // about).
    bool EndSession(bool mayInteract);
    // SIGTERM, SIGHUP or SIGINT: the exit path. With mayAsk the question about a
    // modified sheet is asked as on every exit, and Cancel keeps the program
    // running; without it (no window can be shown) the question takes its
    // default answer as far as that needs no dialog. Then the view is stored
    // and the program ends. Nothing while an exit is already under way.
    void EndOnTerminationSignal(bool mayAsk);

    LabelSheet& sheet() { return sheet_; }
    LabelSettings& settings() { return settings_; }
    // The help viewer at a topic of the help file (11, 13, 14).
    void showHelpTopic(int topic) { ShowHelp(HelpCommand::Context, topic); }

    FileCommands& fileCommands() { return *commands_; }
    double zoomFactor() const { return zoomFactor_; }
    // None before the first redraw.
    std::optional<ZoomType> drawnZoomType() const { return drawnZoomType_; }
    ZoomType checkedZoomType() const;
    // How many times the sheet was drawn since start (for the tests of the
    // redraw rules).
    int redrawCount() const { return redrawCount_; }
    const ScreenSurface& surface() const { return surface_; }
    // The open help viewer, or nullptr.
    HelpViewer* helpViewer() const;

    // The Open command without its dialog, for a file named on the command
    // line (FileCommands::OpenPath); the sheet is redrawn when it was read.
    bool OpenLabelFile(const QString& path);

    // CaptionOwner
    QString caption() const override;
    void setCaption(const QString& caption) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The toolbar cannot be hidden through a context menu.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    // After a command replaced the sheet: RefreshSheetView, then
    // DrawnZoomType := MainViewZoomType.
    void redrawSheet();
    // After New or Open: redrawSheet, and the labels chosen for printing are
    // forgotten.
    void sheetReplaced();
    // What the exit path stores about this window.
    ExitValues exitValues() const;
    void closeHelp();

    // What each editing dialog works on and asks of this window.
    TextEditContext textEditContext();
    ItemSettingContext itemSettingContext();
    PosCorrectContext posCorrectContext();

    void buildWidgets();
    void buildMenus();
    // A command of the menus, the toolbar or the popup.
    void runCommand(MainCommand command);
    void ApplyStoredPlacement();
    void rememberNormalFrame();
    void ApplyWindowState(int state);
    void ShowStartedWindow();
    void drawSheet();
    void focusSheet();
    // The exit's store write; a failure goes to the log.
    void storeExitValues();
    // The exit's question about unsaved changes, which an editing dialog's
    // unapplied changes count among: Yes writes them into the sheet (as 更新
    // does) before saving. False keeps the program.
    bool confirmExit();
    void commitData(QSessionManager& manager);

    // Commands (menu, toolbar, popup)
    void cmdNew();
    void cmdOpen();
    void cmdSave();
    void cmdSaveAs();
    void cmdTextImport();
    void cmdTextExport();
    void cmdExit();
    void cmdInput();
    void cmdItem();
    void cmdCorrect();
    void cmdPrint();
    void cmdPrinterSetup();
    void cmdPrintChosenLabels();
    void cmdExportPdf();
    void cmdPrintCalibration();
    void cmdHelpContents();
    void cmdHelpSearch();
    void cmdAbout();
    void cmdGrid();

    SettingsStore& store_;
    LabelSettings settings_;
    LabelSheet sheet_;
    WorkingSheet working_;
    std::unique_ptr<UserPrompt> ownPrompt_;
    UserPrompt* prompt_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    FileDialogs* dialogs_;
    std::unique_ptr<FileCommands> commands_;
    // The printer and its setup, from the print module on first use.
    std::unique_ptr<ModulePrinter> printer_;
    std::unique_ptr<LabelChooser> labelChooser_;
    std::unique_ptr<PdfFileDialog> pdfDialog_;
    std::unique_ptr<PrintCommands> printCommands_;
    ScreenSurface surface_;
    std::function<void()> endProgram_;
    QString helpFolder_;

    SheetView* sheetView_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::unique_ptr<MainActions> actions_;

    double zoomFactor_ = 0.75;
    std::optional<ZoomType> drawnZoomType_;
    bool layoutEnabled_ = false;
    bool inLayout_ = false;
    // The frame rectangle of the normal window, last seen (pixels).
    QRect normalFrame_;
    int redrawCount_ = 0;
    std::unique_ptr<ExitPath> exit_;
    // Last, so that the help viewer goes first.
    std::unique_ptr<HelpHost> help_;
};

} // namespace torvan
