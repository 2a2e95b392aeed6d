/*
 * Runs the main window: it holds the sheet, draws it into a backing image for the sheet view, and
 * passes commands from menus, toolbar, popup and F1 to the objects that carry them out. The
 * constructor makes those objects and the widgets; Start must follow, as it reads the stored
 * values, places the window, draws the sheet and shows it. Zoom, grid and dialog places live in
 * the view values of the settings, which drawing and dialogs share. The close box, a session end
 * and a termination signal go through one ExitPath, which calls back into this class to ask and to
 * store.
 */
#include "ui/main/main_window.h"

#include "files/commands/text_list_commands.h"
#include "model/stock_catalogue.h"
#include "model/window_state.h"
#include "render/preview.h"
#include "ui/common/qt_prompt.h"
#include "ui/dialogs/editing_dialogs.h"
#include "ui/dialogs/grid_dialog.h"
#include "ui/dialogs/text_import_dialog.h"
#include "ui/help/help_viewer.h"
#include "ui/main/about_box.h"
#include "ui/main/application.h"
#include "ui/main/exit_path.h"
#include "ui/main/qt_file_dialogs.h"
#include "ui/main/qt_label_chooser.h"
#include "ui/main/sheet_view.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QWindow>

#include <algorithm>

namespace torvan {

namespace {

// Both limits are in twips, 1440 to the inch. At 96 dpi that is 15 twips a pixel, so the window is
// at least 200 pixels high and about 333 wide.
constexpr int kMinimumHeight = 3000;
constexpr int kMinimumWidth = 5000;

} // namespace

// services.store must be set, as it is dereferenced at once. A null prompt or fileDialogs and an
// empty endProgram are replaced by defaults made here; a prompt or fileDialogs object passed in
// stays the caller's and must outlive its use by this window.
MainWindow::MainWindow(const MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent), store_(*services.store), settings_(store_),
      endProgram_(services.endProgram), helpFolder_(services.helpFolder) {
    setObjectName(QStringLiteral("frmMain"));
    InitUiResources();
    if (services.prompt) {
        prompt_ = services.prompt;
    } else {
        ownPrompt_ = std::make_unique<QtPrompt>(this);
        prompt_ = ownPrompt_.get();
    }
    if (services.fileDialogs) {
        dialogs_ = services.fileDialogs;
    } else {
        ownDialogs_ = std::make_unique<QtFileDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    if (!endProgram_)
        endProgram_ = [] { QCoreApplication::exit(0); };
    // Made after the prompt and the file dialogs are settled, because both pointers are
    // dereferenced here.
    commands_ =
        std::make_unique<FileCommands>(sheet_, working_, settings_, *prompt_, *dialogs_, *this);
    printer_ = std::make_unique<ModulePrinter>(helpFolder_, this);
    labelChooser_ = std::make_unique<QtLabelChooser>(this);
    pdfDialog_ = std::make_unique<QtPdfFileDialog>(this);
    // The one ModulePrinter fills two parameters, so printer_ has to exist before this line.
    printCommands_ = std::make_unique<PrintCommands>(*printer_, *prompt_, *printer_);
    help_ = std::make_unique<HelpHost>(helpFolder_, *prompt_, this);
    // The steps reach the other members through this when they run, not now. ExitPath decides
    // their order: the question first, then the storing, then the end of the program.
    exit_ = std::make_unique<ExitPath>(ExitPath::Steps{
        .askAboutUnsavedChanges = [this] { return confirmExit(); },
        .keepUnsavedChangesUnasked = [this] { commands_->KeepUnsavedChangesUnasked(); },
        // An editing dialog's changes not yet written back count as changes.
        .sheetModified = [this] { return sheet_.isModified() || HasUnappliedEdits(this); },
        .storeValues = [this] { storeExitValues(); },
        .endProgram = [this] { endProgram_(); }});
    // The design rectangle, until the start-up applies the stored one.
    PlaceTwips(this, kMainDesignRect.left(), kMainDesignRect.top(), kMainDesignRect.width(),
               kMainDesignRect.height());
    // Gives exitValues a usable frame even if the window is never shown in its normal state.
    normalFrame_ = geometry();
    buildWidgets();
    buildMenus();
    // A session end reported by the desktop arrives here and not as a close event of this window's
    // own, so it needs its own way into the exit path.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWidgets() {
    sheetView_ = new SheetView(surface_, this);
    setCentralWidget(sheetView_);
    connect(sheetView_, &SheetView::popupRequested, this, &MainWindow::MainPaperPopupMenu);
    connect(sheetView_, &SheetView::editRequested, this,
            [this] { OpenTextEditDialog(textEditContext(), this); });

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, toolbar_);
    toolbar_->hide(); // hidden in the design; the layout shows it

    // A shortcut of its own, because the help contents entry in the menu table carries no key.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setObjectName(QStringLiteral("helpKey"));
    connect(f1, &QShortcut::activated, this, &MainWindow::cmdHelpContents);
}

// Menu bar and popup entries end in runCommand, the zoom items in SelectZoom. The toolbar's
// buttons are added later, by MainToolBarSetup.
void MainWindow::buildMenus() {
    actions_ = std::make_unique<MainActions>(
        menuBar(), this, [this](MainCommand command) { runCommand(command); },
        [this](ZoomType zoom) { SelectZoom(zoom); });
}

void MainWindow::MainToolBarSetup() {
    actions_->fillToolBar(toolbar_);
}

// To be called once, after the constructor and before a file is opened. The order matters: the
// settings version is checked before the values are read, and the values are read before the
// placement, zoom and drawing that use them.
void MainWindow::Start() {
    ClearSheet(sheet_, working_);
    {
        // Sizes handed to the settings check, the screen's in twips: at 96 dpi a width of 1920
        // pixels becomes 28800. Without a primary screen the screen field keeps its default.
        FirstRunGeometry geometry;
        geometry.textEditDialog = TextEditDialog::kDesignSize;
        geometry.itemSettingDialog = ItemSettingDialog::kDesignSize;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize pixels = screen->geometry().size();
            geometry.screen = QSize(qRound(PixelsToTwips(pixels.width())),
                                    qRound(PixelsToTwips(pixels.height())));
        }
        settings_.CheckSettingsVersion(sheet_, geometry);
    }
    LogRefusedStore(settings_.storeRefusal(), LabelSettings::application());
    settings_.ReadStartupValues(sheet_);
    layoutEnabled_ = true;
    // Reading the start-up values is no change by the user, so the sheet begins unmodified.
    sheet_.Modified = kFalse;
    MainToolBarSetup();
    // Placing the window can send resize events, and those call LayoutMainWindow. With the flag
    // off it returns at once, so the stored size is not altered halfway.
    layoutEnabled_ = false;
    ApplyStoredPlacement();
    layoutEnabled_ = true;
    ViewValues& view = settings_.view();
    ApplyWindowState(view.mainWindowState);
    // A zoom type out of range (a store edited by hand) shows 75 %.
    actions_->zoomItems()[ZoomNumber(view.mainViewZoomType)]->setChecked(true);
    ApplyLabelCount(sheet_);
    RefreshSheetView();
    // Records what is on the surface, so that choosing this same zoom later does not draw the
    // sheet again.
    drawnZoomType_ = view.mainViewZoomType;
    setCaption(SheetCaption(sheet_));
    // As a form after its load event, the window appears once the start-up
    // has ended: drawn, placed and captioned.
    ShowStartedWindow();
}

// The stored values are twips and the window works in pixels: at 96 dpi a left of 1500 becomes
// 100. The lambda holds the frame by value, so it can still run after this method has returned.
void MainWindow::ApplyStoredPlacement() {
    const WindowRect& pos = settings_.view().mainPos;
    const QRect frame(TwipsToPixels(double(pos.left)), TwipsToPixels(double(pos.top)),
                      TwipsToPixels(double(pos.width)), TwipsToPixels(double(pos.height)));
    // The stored rectangle is the frame's. One on a monitor that is gone, one
    // from a larger screen or one edited by hand comes wholly onto a screen,
    // no larger than it.
    PlaceNowAndWhenFramed(this, [this, frame] {
        // Starts from the stored frame in each run, not from the result of an earlier one, so
        // corrections do not add up.
        normalFrame_ = KeepOnScreen(frame, true);
        PlaceFrame(this, normalFrame_);
    });
}

// Called on each move and resize. A maximised or minimised window is left out, so normalFrame_
// keeps the last normal frame for exitValues to store.
void MainWindow::rememberNormalFrame() {
    if (isVisible() && IsInNormalState(this))
        normalFrame_ = FrameRectOf(this);
}

void MainWindow::ApplyWindowState(int state) {
    // Recorded now, shown when the start-up ends and the window appears.
    setWindowState(WindowStateOfCode(state));
}

void MainWindow::ShowStartedWindow() {
    show();
    // The central widget has its size now: lay out for it.
    if (layout())
        layout()->activate();
    LayoutMainWindow();
    focusSheet();
}

void MainWindow::RefreshSheetView() {
    // The sheet is drawn into the backing image with its repaints held back,
    // so it never shows half drawn.
    sheetView_->paper()->setUpdatesEnabled(false);
    // Must come before the layout and the drawing, which both multiply the sheet's extent by this
    // factor. drawnZoomType_ is not touched here; callers that may have changed the zoom set it
    // themselves.
    zoomFactor_ = ZoomFactorOf(settings_.view().mainViewZoomType);
    LayoutMainWindow();
    drawSheet();
    sheetView_->paper()->setUpdatesEnabled(true);
    sheetView_->paper()->update();
    sheetView_->describe(DescribeSheet(sheet_, zoomFactor_));
    focusSheet();
}

// Redraws the whole sheet into surface_ without painting the widget itself. If the label style
// gives no positive extent, the image keeps its previous size and the drawing still runs.
void MainWindow::drawSheet() {
    const SheetExtent extent = StockSheetExtent(sheet_.LabelStyle);
    if (extent.width > 0 && extent.height > 0) {
        surface_.resize(extent.width * zoomFactor_, extent.height * zoomFactor_, TwipsPerPixel(),
                        devicePixelRatioF());
    }
    // Taken anew at each drawing, so a changed palette shows from the next redraw on.
    surface_.setPalette(sheetView_->paper()->palette());
    PreviewOptions options;
    options.zoomFactor = zoomFactor_;
    options.zoomType = settings_.view().mainViewZoomType;
    options.grid = settings_.view().grid;
    RedrawSheet(surface_, sheet_, options);
    ++redrawCount_;
}

void MainWindow::LayoutMainWindow() {
    if (!layoutEnabled_ || inLayout_)
        return;
    // The resize below sends a resize event that calls this method again; the flag turns that
    // inner call away. There is no early return after this point, so the flag is always cleared at
    // the end.
    inLayout_ = true;
    // Each step stands alone: one that cannot be done leaves the next ones.
    if (IsInNormalState(this)) {
        // Each side is raised separately. At 96 dpi a window of 400 by 150 pixels becomes 400 by
        // 200. Maximised and minimised windows are not resized.
        QSize size = this->size();
        size.setHeight(std::max(size.height(), TwipsToPixels(double(kMinimumHeight))));
        size.setWidth(std::max(size.width(), TwipsToPixels(double(kMinimumWidth))));
        if (size != this->size())
            resize(size);
    }
    const SheetExtent extent = StockSheetExtent(sheet_.LabelStyle);
    if (extent.width > 0 && extent.height > 0) {
        sheetView_->sizeSheet(extent.width * zoomFactor_, extent.height * zoomFactor_);
    }
    actions_->popup()->menuAction()->setVisible(false);
    toolbar_->show();
    // The client area starts below the toolbar: its top is T.
    sheetView_->placeScrollBars();
    focusSheet();
    inLayout_ = false;
}

// Reads the zoom from the check marks in the menu bar. Before Start has checked an item there is
// none, and the stored type is returned.
ZoomType MainWindow::checkedZoomType() const {
    for (int i = 0; i < 4; ++i) {
        if (actions_->zoomItems()[i]->isChecked())
            return ZoomType(i);
    }
    return settings_.view().mainViewZoomType;
}

// Sets the check marks itself, because a choice may come from the popup, whose items are not
// checkable. The sheet is drawn again only if the type differs from the one last drawn.
void MainWindow::SelectZoom(ZoomType zoom) {
    for (int i = 0; i < 4; ++i)
        actions_->zoomItems()[i]->setChecked(i == ZoomNumber(zoom));
    ViewValues& view = settings_.view();
    view.mainWindowState = WindowStateCode(windowState());
    view.mainViewZoomType = checkedZoomType();
    if (view.mainViewZoomType != drawnZoomType_) {
        RefreshSheetView();
        drawnZoomType_ = view.mainViewZoomType;
    }
    focusSheet();
}

void MainWindow::focusSheet() {
    sheetView_->focusPaper();
}

// Centres the menu under the pointer: for a width of 200 and a click at x = 500 its left edge is
// at 400. popup() returns at once, and the chosen entry runs later through its action.
void MainWindow::MainPaperPopupMenu(const QPoint& globalPos) {
    QMenu* popup = actions_->popup();
    const int width = popup->sizeHint().width();
    popup->popup(QPoint(globalPos.x() - width / 2, globalPos.y()));
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    rememberNormalFrame();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    rememberNormalFrame();
    // Resizing only lays out; the sheet repaints from its backing image.
    LayoutMainWindow();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Coming back from maximised or minimised makes the minimum size apply again, which
    // LayoutMainWindow skips in those states.
    if (event->type() == QEvent::WindowStateChange)
        LayoutMainWindow();
}

QString MainWindow::caption() const {
    return windowTitle();
}

void MainWindow::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

// Unlike RefreshSheetView this also records the drawn zoom type, so SelectZoom knows what is on
// the surface.
void MainWindow::redrawSheet() {
    RefreshSheetView();
    drawnZoomType_ = settings_.view().mainViewZoomType;
}

// The reverse of ApplyStoredPlacement: pixels become twips, so at 96 dpi a left of 100 is stored
// as 1500. The window state is kept beside the normal frame, so a maximised window still has a
// frame to return to.
ExitValues MainWindow::exitValues() const {
    // The frame of the normal window: as it is now, or as it was last seen
    // before the window was maximised or minimised.
    QRect normal = normalFrame_;
    if (isVisible() && IsInNormalState(this))
        normal = FrameRectOf(this);
    const double tpp = TwipsPerPixel();
    ExitValues values;
    values.mainPos.left = float(normal.x() * tpp);
    values.mainPos.top = float(normal.y() * tpp);
    values.mainPos.height = float(normal.height() * tpp);
    values.mainPos.width = float(normal.width() * tpp);
    values.windowState = WindowStateCode(windowState());
    values.zoomType = checkedZoomType();
    return values;
}

HelpViewer* MainWindow::helpViewer() const {
    return help_->viewer();
}

void MainWindow::ShowHelp(HelpCommand command, int data) {
    help_->show(command, data);
}

// Quit closes an open viewer and never opens one; the 0 is not used.
void MainWindow::closeHelp() {
    ShowHelp(HelpCommand::Quit, 0);
}

void MainWindow::OpenAboutBox() {
    AboutBox box(settings_.view().aboutAppVersion, this);
    box.exec();
}

// Made anew for each opening of the dialog. Its callbacks capture this window, so the context must
// not be used after the window is gone.
TextEditContext MainWindow::textEditContext() {
    return {.sheet = sheet_,
            .working = working_,
            .place = settings_.view().textEditPos,
            .prompt = *prompt_,
            .markModified = [this] { MarkModified(sheet_, *this); },
            .refreshSheetView = [this] { RefreshSheetView(); },
            .showHelpTopic = [this](int topic) { showHelpTopic(topic); }};
}

// openPosCorrection takes the owner from its caller, so the correction dialog can open over the
// item dialog instead of the main window.
ItemSettingContext MainWindow::itemSettingContext() {
    return {
        .sheet = sheet_,
        .working = working_,
        .place = settings_.view().itemSettingPos,
        .prompt = *prompt_,
        .markModified = [this] { MarkModified(sheet_, *this); },
        .refreshSheetView = [this] { RefreshSheetView(); },
        .saveDefaultSheet = [this](const LabelSheet& sheet) { settings_.SaveDefaultSheet(sheet); },
        .showHelpTopic = [this](int topic) { showHelpTopic(topic); },
        .openPosCorrection =
            [this](QWidget* owner) { OpenPosCorrectDialog(posCorrectContext(), owner); }};
}

PosCorrectContext MainWindow::posCorrectContext() {
    return {
        .sheet = sheet_,
        .mainWindow = this,
        .beep = [this] { prompt_->beep(); },
        .markModified = [this] { MarkModified(sheet_, *this); },
        .saveDefaultCorrection = [this](int x, int y) { settings_.SaveDefaultCorrection(x, y); },
        .showHelpTopic = [this](int topic) { showHelpTopic(topic); }};
}

void MainWindow::OpenGridSettingDialog() {
    GridSettingDialog dialog(
        settings_.view().grid, *prompt_,
        [this](const GridSettings& grid) { settings_.SaveGrid(grid); },
        [this] { RefreshSheetView(); }, this);
    dialog.exec();
}

// Called by ExitPath once the user has agreed or cannot be asked. The values are taken first,
// while the window still has its frame, and the help viewer is closed after that.
void MainWindow::storeExitValues() {
    const bool stored = commands_->StoreExitValues(exitValues());
    closeHelp();
    // Nobody is left to tell at exit; the log at least says why the window
    // comes back where it was (a refused store was named at start-up).
    if (!stored && settings_.storeRefusal() == StoreRefusal::None)
        qWarning("TORVAN-K: the window and view values were not stored in %s",
                 qPrintable(SettingsStore::location(LabelSettings::application())));
}

// run() returns true at once if the exit has already been made, and false while its question is
// still open, so a second close during the question is ignored. run() does not end the program
// itself, which is why endProgram_ follows here.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!exit_->run()) {
        event->ignore();
        focusSheet();
        return;
    }
    event->accept();
    endProgram_();
}

// True lets the exit go on. Without unapplied dialog edits the file commands put the question;
// with them it is asked here, since the sheet does not yet hold those edits.
bool MainWindow::confirmExit() {
    if (!HasUnappliedEdits(this))
        return commands_->ConfirmExit();
    switch (prompt_->ask(UnsavedChangesQuestion())) {
    case PromptAnswer::Yes:
        // The edits must reach the sheet before it is saved. If applying or saving fails, the
        // answer is false and the program stays open.
        return ApplyUnappliedEdits(this) && commands_->Save();
    case PromptAnswer::No:
        // Gives up the dialog's edits together with the sheet's own unsaved changes, with no
        // second question.
        return true;
    case PromptAnswer::Cancel:
    case PromptAnswer::Ok:
        break;
    }
    return false;
}

bool MainWindow::EndSession(bool mayInteract) {
    return exit_->endSession(mayInteract);
}

void MainWindow::EndOnTerminationSignal(bool mayAsk) {
    // Stayed means that the user was asked and the exit did not go on, so the focus returns to the
    // sheet. An ignored signal leaves it alone, as a question may be open.
    if (exit_->endOnTerminationSignal(mayAsk) == ExitPath::SignalOutcome::Stayed)
        focusSheet();
}

void MainWindow::commitData(QSessionManager& manager) {
    // allowsInteraction() asks the session manager for leave to show the question. release() gives
    // that leave back, so other programs can have their turn; cancel() stops the session end.
    if (EndSession(manager.allowsInteraction()))
        manager.release();
    else
        manager.cancel();
}

// Has no default case, so a compiler that checks enum switches can point out a command added
// without a handler.
void MainWindow::runCommand(MainCommand command) {
    switch (command) {
    case MainCommand::NewFile:
        return cmdNew();
    case MainCommand::Open:
        return cmdOpen();
    case MainCommand::Save:
        return cmdSave();
    case MainCommand::SaveAs:
        return cmdSaveAs();
    case MainCommand::TextImport:
        return cmdTextImport();
    case MainCommand::TextExport:
        return cmdTextExport();
    case MainCommand::Exit:
        return cmdExit();
    case MainCommand::Input:
        return cmdInput();
    case MainCommand::Item:
        return cmdItem();
    case MainCommand::Correct:
        return cmdCorrect();
    case MainCommand::Grid:
        return cmdGrid();
    case MainCommand::PrinterSetup:
        return cmdPrinterSetup();
    case MainCommand::Print:
        return cmdPrint();
    case MainCommand::PrintChosenLabels:
        return cmdPrintChosenLabels();
    case MainCommand::PrintCalibration:
        return cmdPrintCalibration();
    case MainCommand::ExportPdf:
        return cmdExportPdf();
    case MainCommand::HelpContents:
        return cmdHelpContents();
    case MainCommand::HelpSearch:
        return cmdHelpSearch();
    case MainCommand::About:
        return cmdAbout();
    }
}

// Commands of the menus, the toolbar and the popup.
// Another sheet: drawn, and the labels chosen for printing on the last one
// forgotten.
void MainWindow::sheetReplaced() {
    redrawSheet();
    printCommands_->ForgetChosenLabels();
}

// False leaves the drawing and the chosen labels as they were. The program's start also calls
// this, after Start, with a file from the command line.
bool MainWindow::OpenLabelFile(const QString& path) {
    if (!commands_->OpenPath(path))
        return false;
    sheetReplaced();
    return true;
}

void MainWindow::cmdNew() {
    if (commands_->New())
        sheetReplaced();
    focusSheet();
}
void MainWindow::cmdOpen() {
    if (commands_->Open())
        sheetReplaced();
    focusSheet();
}
void MainWindow::cmdSave() {
    commands_->Save();
    focusSheet();
}
void MainWindow::cmdSaveAs() {
    commands_->SaveAs();
    focusSheet();
}

namespace {

// The import dialog of テキストの読み込み, over the main window.
class DialogPlacementChooser final : public TextPlacementChooser {
public:
    explicit DialogPlacementChooser(QWidget* owner) : owner_(owner) {}
    std::optional<CsvImportChoice> choosePlacement(const CsvReadResult& read,
                                                   int labelCount) override {
        return ChooseTextPlacement(read, labelCount, owner_);
    }

private:
    QWidget* owner_;
};

} // namespace

void MainWindow::cmdTextImport() {
    DialogPlacementChooser chooser(this);
    const TextImportOutcome outcome = ImportTexts(sheet_, *prompt_, *dialogs_, chooser, *this);
    // Drawn before the report is shown, so the new texts are already visible behind the message.
    // It is still the same sheet, so the labels chosen for printing are kept, unlike in
    // sheetReplaced.
    if (outcome.taken)
        redrawSheet();
    if (outcome.report)
        prompt_->ask(*outcome.report);
    focusSheet();
}
void MainWindow::cmdTextExport() {
    ExportTexts(sheet_, *prompt_, *dialogs_);
    focusSheet();
}
// close() raises the close event, so this entry asks and stores just as the close box does.
void MainWindow::cmdExit() {
    close();
}
void MainWindow::cmdInput() {
    OpenTextEditDialog(textEditContext(), this);
    focusSheet();
}
void MainWindow::cmdItem() {
    OpenItemSettingDialog(itemSettingContext(), this);
    focusSheet();
}
void MainWindow::cmdCorrect() {
    OpenPosCorrectDialog(posCorrectContext(), this);
    focusSheet();
}
void MainWindow::cmdPrint() {
    // Unlike the file commands, this one gives the focus back only when the print command returns
    // true. The zoom passed is the one checked in the menu.
    if (printCommands_->RunPrintCommand(sheet_, checkedZoomType()))
        focusSheet();
}
void MainWindow::cmdPrintChosenLabels() {
    if (printCommands_->RunChosenLabelsCommand(sheet_, checkedZoomType(), *labelChooser_))
        focusSheet();
}
void MainWindow::cmdExportPdf() {
    printCommands_->ExportPdf(sheet_, checkedZoomType(), *pdfDialog_);
    focusSheet();
}
void MainWindow::cmdPrintCalibration() {
    if (printCommands_->PrintCalibrationPage(sheet_, checkedZoomType()))
        focusSheet();
}
void MainWindow::cmdPrinterSetup() {
    printCommands_->ShowPrinterSetup();
    focusSheet();
}
// Also run by F1. The viewer opens if need be, and the focus then goes back to the sheet.
void MainWindow::cmdHelpContents() {
    ShowHelp(HelpCommand::Finder, 0);
    focusSheet();
}
void MainWindow::cmdHelpSearch() {
    ShowHelp(HelpCommand::Key, 0);
    focusSheet();
}
void MainWindow::cmdAbout() {
    OpenAboutBox();
    focusSheet();
}
void MainWindow::cmdGrid() {
    OpenGridSettingDialog();
    focusSheet();
}

} // namespace torvan
