/*
 * Builds the program's one window and routes its buttons, menu entries and keys to three actions:
 * deleting settings, closing, or opening the about box. Both constructors first settle which store
 * and message port are used, then build the controls and menus, and centre the window last.
 * Deleting hands the text of the list, together with that store and port, to
 * DeleteProductSettings. Enter and Esc are caught in two places, by the event filter for the list
 * and by keyPressEvent for the rest, and both click the exit button.
 */
#include "remover/main_window.h"

#include "remover/about_box.h"
#include "remover/delete_settings.h"
#include "remover/products.h"
#include "remover/texts.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace purvex {

namespace {

using torvan::CentreOnScreen;
using torvan::TwipsToPixels;

// Takes a fractional size, hence setPointSizeF(): the label's 9.75 points would become 9 as an
// integer.
QFont FormFont(double points) {
    QFont font(texts::kFormFontName);
    font.setPointSizeF(points);
    return font;
}

// The keypad's Enter arrives with KeypadModifier set, so that flag is masked out first. Other
// modifiers still count: Shift+Enter gives false.
bool IsEnterOrEscape(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
           key->key() == Qt::Key_Escape;
}

} // namespace

// store_ and messages_ are read from the owning pointers, so the class must declare the owners
// before them.
MainWindow::MainWindow()
    : ownStore_(std::make_unique<SharedSettingsStore>()),
      ownMessages_(std::make_unique<QtMessagePort>(this)), store_(ownStore_.get()),
      messages_(ownMessages_.get()) {
    buildControls();
    buildMenus();
    CentreOnScreen(this);
}

// Only the addresses are kept: the caller's store and message port must outlive the window.
MainWindow::MainWindow(ProductStore& store, MessagePort& messages)
    : store_(&store), messages_(&messages) {
    buildControls();
    buildMenus();
    CentreOnScreen(this);
}

MainWindow::~MainWindow() = default;

QString MainWindow::explanation() {
    return texts::kExplanationPurpose + texts::kExplanationWhen + QStringLiteral("\n\n") +
           texts::kExplanationUsage + QStringLiteral("\n");
}

void MainWindow::buildControls() {
    setObjectName(QStringLiteral("frmMain"));
    // A fixed single border with a minimise button and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(kDesignSize));
    setWindowTitle(texts::kProgramTitle);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(9, 6, 9, 9);
    column->setSpacing(6);

    lblMsg_ = new QLabel(central);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setFont(FormFont(9.75));
    // Plain text keeps Qt from guessing at rich text, so the explanation appears character by
    // character as written.
    lblMsg_->setTextFormat(Qt::PlainText);
    lblMsg_->setWordWrap(true);
    lblMsg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The trailing line feed must not make the window taller.
    lblMsg_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    lblMsg_->setText(explanation());
    column->addWidget(lblMsg_, 1);

    // Made without a parent; addLayout() below hands it to the column, which then owns it.
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    cmbAppName_ = new QComboBox(central);
    cmbAppName_->setObjectName(QStringLiteral("cmbAppName"));
    cmbAppName_->setFont(FormFont(12));
    // Must come before the calls on lineEdit(): a list that is not editable has none, and the
    // pointer would be null.
    cmbAppName_->setEditable(true);
    cmbAppName_->setAccessibleName(QStringLiteral("設定を削除するソフトウェア"));
    cmbAppName_->lineEdit()->setAccessibleName(cmbAppName_->accessibleName());
    // The field is for picking an entry: typing adds nothing to the list and
    // completes nothing, so a typed text is taken exactly as it stands.
    cmbAppName_->setInsertPolicy(QComboBox::NoInsert);
    cmbAppName_->setCompleter(nullptr);
    for (const Product& product : Products())
        cmbAppName_->addItem(product.application);
    // "Ombrisa for Win" heads the table, so its name is what a deletion gets if the user changes
    // nothing.
    cmbAppName_->setCurrentIndex(0);
    // A key may be addressed to the list or to the line edit inside it, so both are watched;
    // eventFilter() tests for the same two.
    cmbAppName_->installEventFilter(this);
    cmbAppName_->lineEdit()->installEventFilter(this);
    row->addWidget(cmbAppName_, 1);

    cmdDelete_ = new QPushButton(texts::kDeleteCaption, central);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete_->setFont(FormFont(12));
    // A focused button takes Enter itself, as buttons of a dialog do.
    cmdDelete_->setAutoDefault(true);
    connect(cmdDelete_, &QPushButton::clicked, this, &MainWindow::deleteSelectedSettings);
    row->addWidget(cmdDelete_);

    cmdExit_ = new QPushButton(texts::kExitCaption, central);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setFont(FormFont(12));
    cmdExit_->setAutoDefault(true);
    // Qt lets a default button answer Enter from elsewhere only in a QDialog. In this window
    // eventFilter() and keyPressEvent() do that.
    cmdExit_->setDefault(true);
    connect(cmdExit_, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(cmdExit_);
    column->addLayout(row);

    setCentralWidget(central);
    // Each call puts its second widget after its first, so the pairs must follow the wanted order:
    // list, delete, exit.
    setTabOrder(cmbAppName_, cmdDelete_);
    setTabOrder(cmdDelete_, cmdExit_);
    // With the focus here at the start, a plain Enter closes the window and deletes nothing.
    cmbAppName_->setFocus();
}

// Each action belongs to its menu, so no pointers are kept. The delete slot reads cmbAppName_,
// which must exist by the time an entry is triggered.
void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(texts::kFileMenu);
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* fileDelete = file->addAction(texts::kFileDeleteEntry);
    fileDelete->setObjectName(QStringLiteral("mnuFileDelete"));
    connect(fileDelete, &QAction::triggered, this, &MainWindow::deleteSelectedSettings);
    file->addSeparator();
    QAction* fileExit = file->addAction(texts::kFileExitEntry);
    fileExit->setObjectName(QStringLiteral("mnuFileExit"));
    connect(fileExit, &QAction::triggered, this, &QWidget::close);

    QMenu* help = menuBar()->addMenu(texts::kHelpMenu);
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* helpAbout = help->addAction(texts::kHelpAboutEntry);
    helpAbout->setObjectName(QStringLiteral("mnuHelpAbout"));
    connect(helpAbout, &QAction::triggered, this, &MainWindow::showAbout);
}

// Passes the text and not the index, since the index would still name the entry picked earlier: a
// typed "Quillfen" goes on as "Quillfen", not as "Quillfen for Win".
void MainWindow::deleteSelectedSettings() {
    DeleteProductSettings(cmbAppName_->currentText(), *store_, *messages_);
}

void MainWindow::showAbout() {
    OpenAboutBox(this);
}

// Runs before the watched control sees the event. The type test must stay first, as it is what
// makes the cast to QKeyEvent valid.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The editable list swallows Enter and Esc; they belong to 終了, the
    // default and cancel button.
    if (event->type() == QEvent::KeyPress &&
        (watched == cmbAppName_ || watched == cmbAppName_->lineEdit()) &&
        IsEnterOrEscape(static_cast<QKeyEvent*>(event))) {
        cmdExit_->click();
        // True ends the event here, so the list never handles the key as well.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// With the delete button focused, Enter is used up by that button, while Esc is passed up to the
// window and closes it.
void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc that no control took: 終了 is the default and the cancel
    // button.
    if (IsEnterOrEscape(event)) {
        cmdExit_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace purvex
