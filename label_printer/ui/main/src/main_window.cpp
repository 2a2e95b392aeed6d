#include "ui/main/main_window.h"

#include "files/commands/text_list_commands.h"
#include "model/stock_catalogue.h"
#include "render/preview.h"
#include "ui/common/qt_prompt.h"
#include "ui/dialogs/editing_dialogs.h"
#include "ui/dialogs/grid_dialog.h"
#include "ui/dialogs/text_import_dialog.h"
#include "ui/main/about_box.h"
#include "ui/main/application.h"
#include "ui/main/help_module.h"
#include "ui/main/qt_file_dialogs.h"
#include "ui/main/qt_label_chooser.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSessionManager>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace torvan {

namespace {

constexpr int kDeskMargin = 630; // twips of desk around the sheet
constexpr int kMinimumHeight = 3000;
constexpr int kMinimumWidth = 5000;
constexpr int kScrollLargeChange = 1000;
constexpr int kScrollSmallChange = 100;
const QColor kDeskColour(0xFF, 0xFF, 0xE0); // &H00E0FFFF

// The scroll range covers the whole desk at every zoom and window size (the
// bars take any int, so a range beyond 16 bits is kept too); the desk that
// fits in the window scrolls nowhere.
void SetScrollMaximum(QScrollBar* bar, double maximum) {
    bar->setMaximum(std::max(0, static_cast<int>(std::nearbyint(maximum))));
}

// The help module is missing or cannot be loaded (a broken installation):
// the user is told, and the program goes on without help.
void ShowHelpMissing(UserPrompt& prompt, const QString& reason) {
    PromptRequest request;
    request.text = QStringLiteral("ヘルプを表示することができません.\n\n") + reason;
    request.title = AppTitle();
    request.buttons = PromptButtons::Ok;
    request.icon = PromptIcon::Stop;
    prompt.ask(request);
}

int StateCode(Qt::WindowStates states) {
    if (states & Qt::WindowMinimized)
        return 1;
    if (states & Qt::WindowMaximized)
        return 2;
    return 0;
}

} // namespace

// picForm: the desk behind the sheet.
class DeskWidget : public QWidget {
public:
    explicit DeskWidget(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("picForm"));
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, kDeskColour);
        setPalette(palette);
    }
};

// picPaper: shows what the screen surface keeps of the last drawing of the
// sheet, drawn again into the part to be painted; the sheet is drawn from
// the document by RefreshSheetView alone.
class SheetWidget : public QWidget {
public:
    SheetWidget(const ScreenSurface& surface, QWidget* parent)
        : QWidget(parent), surface_(surface) {
        setObjectName(QStringLiteral("picPaper"));
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        surface_.paint(painter, event->region());
    }

private:
    const ScreenSurface& surface_;
};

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
    commands_ =
        std::make_unique<FileCommands>(sheet_, working_, settings_, *prompt_, *dialogs_, *this);
    printer_ = std::make_unique<ModulePrinter>(helpFolder_, this);
    labelChooser_ = std::make_unique<QtLabelChooser>(this);
    pdfDialog_ = std::make_unique<QtPdfFileDialog>(this);
    printCommands_ = std::make_unique<PrintCommands>(*printer_, *prompt_, *printer_);
    // The design rectangle, until the start-up applies the stored one.
    PlaceTwips(this, 2325, 2340, kDesignSize.width(), kDesignSize.height());
    normalFrame_ = geometry();
    buildWidgets();
    buildMenus();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);
}

MainWindow::~MainWindow() {
    delete helpWidget_.data();
}

void MainWindow::buildWidgets() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    picForm_ = new DeskWidget(client_);
    picPaper_ = new SheetWidget(surface_, client_);
    hscView_ = new QScrollBar(Qt::Horizontal, client_);
    hscView_->setObjectName(QStringLiteral("hscView"));
    vscView_ = new QScrollBar(Qt::Vertical, client_);
    vscView_->setObjectName(QStringLiteral("vscView"));
    for (QScrollBar* bar : {hscView_, vscView_}) {
        bar->setRange(0, 0);
        bar->setPageStep(kScrollLargeChange);
        bar->setSingleStep(kScrollSmallChange);
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this] { placeDesk(); });
    }
    picPaper_->raise();
    hscView_->raise();
    vscView_->raise();
    picForm_->installEventFilter(this);
    picPaper_->installEventFilter(this);

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, toolbar_);
    toolbar_->hide(); // hidden in the design; the layout shows it

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setObjectName(QStringLiteral("helpKey"));
    connect(f1, &QShortcut::activated, this, &MainWindow::cmdHelpContents);
}

QAction* MainWindow::addMenuAction(QMenu* menu, const char* name, const QString& text,
                                   const QKeySequence& shortcut, void (MainWindow::*slot)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

void MainWindow::buildMenus() {
    auto addMenu = [this](const char* name, const QString& title) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto addSeparator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    const QKeySequence none;

    QMenu* file = addMenu("mnuFile", QStringLiteral("ﾌｧｲﾙ(&F)"));
    addMenuAction(file, "mnuFileNewFile", QStringLiteral("レーベルファイルを新規に作成する(&N)"),
                  none, &MainWindow::cmdNew);
    addMenuAction(file, "mnuFileOpen", QStringLiteral("レーベルファイルを開く(&O)..."),
                  QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::cmdOpen);
    addMenuAction(file, "mnuFileSave", QStringLiteral("レーベルファイルの上書き保存(&S)..."),
                  QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::cmdSave);
    addMenuAction(file, "mnuFileUpdate",
                  QStringLiteral("名前を付けてレーベルファイルの保存(&A)..."),
                  QKeySequence(Qt::CTRL | Qt::Key_A), &MainWindow::cmdSaveAs);
    addSeparator(file, "mnuFileTextLine");
    addMenuAction(file, "mnuFileTextImport", QStringLiteral("テキストの読み込み(&R)..."), none,
                  &MainWindow::cmdTextImport);
    addMenuAction(file, "mnuFileTextExport", QStringLiteral("テキストの書き出し(&W)..."), none,
                  &MainWindow::cmdTextExport);
    addSeparator(file, "mnuFileLine1");
    addMenuAction(file, "mnuFileExit", QStringLiteral("Torvane の終了(&X)"), none,
                  &MainWindow::cmdExit);

    QMenu* input = addMenu("mnuInput", QStringLiteral("入力(&I)"));
    addMenuAction(input, "mnuInputGrid", QStringLiteral("項目の入力(&I)..."),
                  QKeySequence(Qt::CTRL | Qt::Key_I), &MainWindow::cmdInput);

    QMenu* other = addMenu("mnuOther", QStringLiteral("その他(&O)"));
    addMenuAction(other, "mnuOtherItem", QStringLiteral("項目の設定(&S)..."), none,
                  &MainWindow::cmdItem);
    addMenuAction(other, "mnuOtherCorrect", QStringLiteral("位置の補正(&C)..."), none,
                  &MainWindow::cmdCorrect);
    addSeparator(other, "mnuOtherLine1");
    QMenu* zoom = other->addMenu(QStringLiteral("倍率の設定(&Z)"));
    zoom->setObjectName(QStringLiteral("mnuOtherZoom"));
    zoom->menuAction()->setObjectName(QStringLiteral("mnuOtherZoom"));
    auto* zoomGroup = new QActionGroup(this);
    zoomGroup->setExclusive(true);
    const QStringList zoomCaptions = {QStringLiteral(" 50㌫(&1)"), QStringLiteral(" 75㌫(&2)"),
                                      QStringLiteral("100㌫(&3)"), QStringLiteral("200㌫(&4)")};
    const Qt::Key zoomKeys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    for (int i = 0; i < 4; ++i) {
        QAction* item = zoom->addAction(zoomCaptions[i]);
        item->setObjectName(QStringLiteral("mnuOtherZoomItem_%1").arg(i));
        item->setCheckable(true);
        item->setShortcut(QKeySequence(zoomKeys[i]));
        zoomGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { SelectZoom(ZoomType(i)); });
        zoomItems_[i] = item;
    }
    addMenuAction(other, "mnuOtherGridLine", QStringLiteral("グリッドの設定(&G)..."), none,
                  &MainWindow::cmdGrid);

    QMenu* print = addMenu("mnuPrint", QStringLiteral("印刷(&P)"));
    addMenuAction(print, "mnuPrintSetting", QStringLiteral("プリンタの設定(&S)..."), none,
                  &MainWindow::cmdPrinterSetup);
    addMenuAction(print, "mnuPrintPrint", QStringLiteral("印刷(&P)"),
                  QKeySequence(Qt::CTRL | Qt::Key_P), &MainWindow::cmdPrint);
    // The commands of this program beyond the two of the print menu.
    addSeparator(print, "mnuPrintLine1");
    addMenuAction(print, "mnuPrintChosen", QStringLiteral("ラベルを選んで印刷(&L)..."), none,
                  &MainWindow::cmdPrintChosenLabels);
    addMenuAction(print, "mnuPrintCalibration", QStringLiteral("位置合わせ用紙の印刷(&T)..."), none,
                  &MainWindow::cmdPrintCalibration);
    addMenuAction(print, "mnuPrintPdf", QStringLiteral("PDF ファイルに出力(&D)..."), none,
                  &MainWindow::cmdExportPdf);

    QMenu* help = addMenu("mnuHelp", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    addMenuAction(help, "mnuHelpCommand", QStringLiteral("目次(&C)"), none,
                  &MainWindow::cmdHelpContents);
    addMenuAction(help, "mnuHelpSerh", QStringLiteral("キーワードで検索(&S)..."), none,
                  &MainWindow::cmdHelpSearch);
    addSeparator(help, "mnuHelpLine1");
    addMenuAction(help, "mnuHelpAbout", QStringLiteral("バージョン情報(&A)..."), none,
                  &MainWindow::cmdAbout);

    // The popup menu's root; it never shows in the menu bar.
    popup_ = new QMenu(QStringLiteral("PM_Peper"), this);
    popup_->setObjectName(QStringLiteral("mnuPM_Peper"));
    QAction* input2 =
        addMenuAction(popup_, "mnuPM_PeperInputGrid", QStringLiteral("項目の入力(&I)..."), none,
                      &MainWindow::cmdInput);
    QFont bold = input2->font();
    bold.setBold(true);
    input2->setFont(bold);
    popup_->setDefaultAction(input2);
    addSeparator(popup_, "mnuPopUpLine1");
    addMenuAction(popup_, "mnuPM_PeperItem", QStringLiteral("項目の設定(&S)..."), none,
                  &MainWindow::cmdItem);
    addMenuAction(popup_, "mnuPM_PeperCorrect", QStringLiteral("位置の補正(&C)..."), none,
                  &MainWindow::cmdCorrect);
    QMenu* popupZoom = popup_->addMenu(QStringLiteral("倍率の設定(&Z)"));
    popupZoom->setObjectName(QStringLiteral("mnuPM_PeperZoom"));
    popupZoom->menuAction()->setObjectName(QStringLiteral("mnuPM_PeperZoom"));
    const QStringList popupZoomCaptions = {QStringLiteral("50㌫"), QStringLiteral("75㌫"),
                                           QStringLiteral("100㌫"), QStringLiteral("200㌫")};
    for (int i = 0; i < 4; ++i) {
        QAction* item = popupZoom->addAction(popupZoomCaptions[i]);
        item->setObjectName(QStringLiteral("mnuPM_PeperZoomItem_%1").arg(i));
        connect(item, &QAction::triggered, this, [this, i] { SelectZoom(ZoomType(i)); });
    }
    popupZoom->menuAction()->setVisible(false); // nothing shows it
    addSeparator(popup_, "mnuPopUpLine2");
    addMenuAction(popup_, "mnuPM_PeperPrint", QStringLiteral("印刷(&P)"), none,
                  &MainWindow::cmdPrint);
}

void MainWindow::MainToolBarSetup() {
    struct Button {
        const char* key;
        const char* tip;
        const char* menuEntry; // the menu entry the button stands for
    };
    // nullptr keys are separators.
    static const Button buttons[] = {
        {nullptr, nullptr, nullptr},
        {"NewFile", "レーベルファイルを新規に作成します", "mnuFileNewFile"},
        {"OpenFile", "レーベルファイルを開きます", "mnuFileOpen"},
        {"SaveFile", "レーベルファイルを上書き保存します", "mnuFileSave"},
        {nullptr, nullptr, nullptr},
        {"Input", "項目の入力ウインドウを開きます", "mnuInputGrid"},
        {nullptr, nullptr, nullptr},
        {"Item", "項目の設定ウインドウを開きます", "mnuOtherItem"},
        {"Correct", "位置の補正ウインドウを開きます", "mnuOtherCorrect"},
        {nullptr, nullptr, nullptr},
        {"Print", "印刷を開始します", "mnuPrintPrint"},
        {nullptr, nullptr, nullptr},
        // The About box, not the help contents.
        {"Help", "ヘルプを表示します", "mnuHelpAbout"},
    };
    toolbar_->clear();
    for (const Button& button : buttons) {
        if (!button.key) {
            toolbar_->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(button.key);
        const QString tip = QString::fromUtf8(button.tip);
        QAction* action = toolbar_->addAction(ToolbarIcon(key), tip);
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(tip);
        action->setStatusTip(tip);
        QAction* entry = menuBar()->findChild<QAction*>(QString::fromLatin1(button.menuEntry));
        Q_ASSERT(entry);
        connect(action, &QAction::triggered, entry, &QAction::trigger);
    }
}

void MainWindow::Start() {
    ClearSheet(sheet_, working_);
    {
        FirstRunGeometry geometry;
        geometry.mainWindow = kDesignSize;
        geometry.textEditDialog = TextEditDialog::kDesignSize;
        geometry.itemSettingDialog = ItemSettingDialog::kDesignSize;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize pixels = screen->geometry().size();
            geometry.screen = QSize(qRound(PixelsToTwips(pixels.width())),
                                    qRound(PixelsToTwips(pixels.height())));
        }
        settings_.CheckSettingsVersion(sheet_, geometry);
    }
    settings_.ReadStartupValues(sheet_);
    layoutEnabled_ = true;
    sheet_.Modified = kFalse;
    MainToolBarSetup();
    layoutEnabled_ = false;
    ApplyStoredPlacement();
    layoutEnabled_ = true;
    ViewValues& view = settings_.view();
    ApplyWindowState(view.mainWindowState);
    // A zoom type out of range (a store edited by hand) shows 75 %.
    zoomItems_[ZoomNumber(view.mainViewZoomType)]->setChecked(true);
    ApplyLabelCount(sheet_);
    RefreshSheetView();
    drawnZoomType_ = view.mainViewZoomType;
    setCaption(SheetCaption(sheet_));
    // As a form after its load event, the window appears once the start-up
    // has ended: drawn, placed and captioned.
    ShowStartedWindow();
}

void MainWindow::ApplyStoredPlacement() {
    const WindowRect& pos = settings_.view().mainPos;
    const QRect frame(TwipsToPixels(double(pos.left)), TwipsToPixels(double(pos.top)),
                      TwipsToPixels(double(pos.width)), TwipsToPixels(double(pos.height)));
    // The stored rectangle is the frame's. One on a monitor that is gone, one
    // from a larger screen or one edited by hand comes wholly onto a screen,
    // no larger than it.
    PlaceNowAndWhenFramed(this, [this, frame] {
        normalFrame_ = KeepOnScreen(frame, true);
        PlaceFrame(this, normalFrame_);
    });
}

void MainWindow::rememberNormalFrame() {
    if (isVisible() &&
        !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        normalFrame_ = FrameRectOf(this);
}

void MainWindow::ApplyWindowState(int state) {
    // Recorded now, shown when the start-up ends and the window appears.
    switch (state) {
    case 1:
        setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        setWindowState(Qt::WindowNoState);
        break;
    }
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
    picPaper_->setUpdatesEnabled(false);
    zoomFactor_ = ZoomFactorOf(settings_.view().mainViewZoomType);
    LayoutMainWindow();
    drawSheet();
    picPaper_->setUpdatesEnabled(true);
    picPaper_->update();
    focusSheet();
}

void MainWindow::drawSheet() {
    const SheetExtent extent = StockSheetExtent(sheet_.LabelStyle);
    if (extent.width > 0 && extent.height > 0) {
        surface_.resize(extent.width * zoomFactor_, extent.height * zoomFactor_, TwipsPerPixel(),
                        devicePixelRatioF());
    }
    surface_.setPalette(picPaper_->palette());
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
    inLayout_ = true;
    // Each step stands alone: one that cannot be done leaves the next ones.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        QSize size = this->size();
        size.setHeight(std::max(size.height(), TwipsToPixels(double(kMinimumHeight))));
        size.setWidth(std::max(size.width(), TwipsToPixels(double(kMinimumWidth))));
        if (size != this->size())
            resize(size);
    }
    const SheetExtent extent = StockSheetExtent(sheet_.LabelStyle);
    if (extent.width > 0 && extent.height > 0) {
        const double paperW = extent.width * zoomFactor_;
        const double paperH = extent.height * zoomFactor_;
        picPaper_->resize(TwipsToPixels(paperW), TwipsToPixels(paperH));
        picForm_->resize(TwipsToPixels(paperW + 2 * kDeskMargin),
                         TwipsToPixels(paperH + 2 * kDeskMargin));
    }
    popup_->menuAction()->setVisible(false);
    toolbar_->show();
    // The client area starts below the toolbar: its top is T.
    const double clientW = PixelsToTwips(client_->width());
    const double clientH = PixelsToTwips(client_->height());
    const int barV = vscView_->sizeHint().width();
    const int barH = hscView_->sizeHint().height();
    const double barVTwips = PixelsToTwips(barV);
    const double barHTwips = PixelsToTwips(barH);
    const double formW = PixelsToTwips(picForm_->width());
    const double formH = PixelsToTwips(picForm_->height());
    vscView_->setGeometry(client_->width() - barV, 0, barV, std::max(0, client_->height() - barH));
    SetScrollMaximum(vscView_, formH - clientH + barHTwips);
    hscView_->setGeometry(0, client_->height() - barH, std::max(0, client_->width() - barV), barH);
    SetScrollMaximum(hscView_, formW - clientW + barVTwips);
    placeDesk();
    focusSheet();
    inLayout_ = false;
}

void MainWindow::placeDesk() {
    const int h = hscView_->value();
    const int v = vscView_->value();
    picForm_->move(TwipsToPixels(double(-h)), TwipsToPixels(double(-v)));
    picPaper_->move(TwipsToPixels(double(kDeskMargin - h)), TwipsToPixels(double(kDeskMargin - v)));
}

ZoomType MainWindow::checkedZoomType() const {
    for (int i = 0; i < 4; ++i) {
        if (zoomItems_[i]->isChecked())
            return ZoomType(i);
    }
    return settings_.view().mainViewZoomType;
}

void MainWindow::SelectZoom(ZoomType zoom) {
    for (int i = 0; i < 4; ++i)
        zoomItems_[i]->setChecked(i == ZoomNumber(zoom));
    ViewValues& view = settings_.view();
    view.mainWindowState = StateCode(windowState());
    view.mainViewZoomType = checkedZoomType();
    if (view.mainViewZoomType != drawnZoomType_) {
        RefreshSheetView();
        drawnZoomType_ = view.mainViewZoomType;
    }
    focusSheet();
}

void MainWindow::focusSheet() {
    if (picPaper_->isVisible())
        picPaper_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::MainPaperPopupMenu(const QPoint& globalPos) {
    const int width = popup_->sizeHint().width();
    popup_->popup(QPoint(globalPos.x() - width / 2, globalPos.y()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picForm_ || watched == picPaper_) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                MainPaperPopupMenu(mouse->globalPosition().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                OpenTextEditDialog(textEditContext(), this);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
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
    if (event->type() == QEvent::WindowStateChange)
        LayoutMainWindow();
}

QString MainWindow::caption() const {
    return windowTitle();
}

void MainWindow::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void MainWindow::redrawSheet() {
    RefreshSheetView();
    drawnZoomType_ = settings_.view().mainViewZoomType;
}

ExitValues MainWindow::exitValues() const {
    // The frame of the normal window: as it is now, or as it was last seen
    // before the window was maximised or minimised.
    QRect normal = normalFrame_;
    if (isVisible() &&
        !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        normal = FrameRectOf(this);
    const double tpp = TwipsPerPixel();
    ExitValues values;
    values.mainPos.left = float(normal.x() * tpp);
    values.mainPos.top = float(normal.y() * tpp);
    values.mainPos.height = float(normal.height() * tpp);
    values.mainPos.width = float(normal.width() * tpp);
    values.windowState = StateCode(windowState());
    values.zoomType = checkedZoomType();
    return values;
}

HelpWindow* MainWindow::helpViewer() const {
    return helpWidget_ ? helpViewer_ : nullptr;
}

void MainWindow::ShowHelp(HelpCommand command, int data) {
    if (command == HelpCommand::Quit) {
        if (helpWidget_)
            helpWidget_->close();
        return;
    }
    if (!helpWidget_) {
        QString error;
        helpViewer_ = CreateHelpWindow(helpFolder_, &error);
        if (!helpViewer_) {
            ShowHelpMissing(*prompt_, error);
            return;
        }
        helpWidget_ = helpViewer_->widget();
        CentreOverOwner(this, helpWidget_);
    }
    // Under an open dialog the viewer belongs to that dialog, so that the
    // dialog's modality does not block it.
    helpWidget_->winId();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->windowHandle())
        helpWidget_->windowHandle()->setTransientParent(modal->windowHandle());
    else
        helpWidget_->windowHandle()->setTransientParent(nullptr);
    switch (command) {
    case HelpCommand::Context:
        helpViewer_->showTopic(data);
        break;
    case HelpCommand::Finder:
        helpViewer_->showContents();
        break;
    case HelpCommand::Key:
        helpViewer_->showKeywordSearch();
        break;
    case HelpCommand::Quit:
        break;
    }
}

void MainWindow::closeHelp() {
    ShowHelp(HelpCommand::Quit, 0);
}

void MainWindow::OpenAboutBox() {
    AboutBox box(settings_.view().aboutAppVersion, this);
    box.exec();
}

TextEditContext MainWindow::textEditContext() {
    return {.sheet = sheet_,
            .working = working_,
            .place = settings_.view().textEditPos,
            .prompt = *prompt_,
            .markModified = [this] { MarkModified(sheet_, *this); },
            .refreshSheetView = [this] { RefreshSheetView(); },
            .showHelpTopic = [this](int topic) { showHelpTopic(topic); }};
}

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

void MainWindow::storeExitValues() {
    // Nobody is left to tell at exit; the log at least says why the window
    // comes back where it was.
    if (!commands_->StoreExitValues())
        qWarning("TORVAN-K: the window and view values were not stored in %s",
                 qPrintable(SettingsStore::location(LabelSettings::application())));
}

bool MainWindow::runExitPath() {
    if (exitDone_)
        return true;
    if (inExit_)
        return false;
    inExit_ = true;
    const bool goOn = commands_->ConfirmExit();
    if (goOn) {
        storeExitValues();
        exitDone_ = true;
    }
    inExit_ = false;
    return goOn;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!runExitPath()) {
        event->ignore();
        focusSheet();
        return;
    }
    event->accept();
    endProgram_();
}

bool MainWindow::EndSession(bool mayInteract) {
    if (exitDone_)
        return true;
    // The question needs the session manager's leave to interact; without it
    // a modified sheet stops the session end rather than being lost.
    if (sheet_.isModified() && !mayInteract)
        return false;
    if (!runExitPath())
        return false;
    endProgram_();
    return true;
}

void MainWindow::EndOnTerminationSignal(bool mayAsk) {
    if (exitDone_ || inExit_)
        return;
    if (mayAsk) {
        if (runExitPath())
            endProgram_();
        else
            focusSheet();
        return;
    }
    inExit_ = true;
    commands_->KeepUnsavedChangesUnasked();
    storeExitValues();
    exitDone_ = true;
    inExit_ = false;
    endProgram_();
}

void MainWindow::commitData(QSessionManager& manager) {
    if (EndSession(manager.allowsInteraction()))
        manager.release();
    else
        manager.cancel();
}

// Commands of the menus, the toolbar and the popup.
void MainWindow::cmdNew() {
    commands_->New();
    focusSheet();
}
void MainWindow::cmdOpen() {
    commands_->Open();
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
    std::optional<CsvPlacementOptions> choosePlacement(const CsvTable& table,
                                                       int labelCount) override {
        return ChooseTextPlacement(table, labelCount, owner_);
    }

private:
    QWidget* owner_;
};

} // namespace

void MainWindow::cmdTextImport() {
    DialogPlacementChooser chooser(this);
    ImportTexts(sheet_, *prompt_, *dialogs_, chooser, *this);
    focusSheet();
}
void MainWindow::cmdTextExport() {
    ExportTexts(sheet_, *prompt_, *dialogs_);
    focusSheet();
}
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
