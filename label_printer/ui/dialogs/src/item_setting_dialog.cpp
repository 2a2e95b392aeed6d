/*
 * Edits the stock of a label sheet, the print settings of the items on each label, and the cutting
 * and ruled lines. Item settings pass through three stages: the rows show one label,
 * StoreSettingPage copies them into the working attributes, and CommitItemSettings copies those
 * into the sheet. Code that changes the label on show has to store the page before and fill it
 * after, with currentLabel_ naming the label that the rows belong to. The confirm and update
 * buttons both go through writeBack; cancel leaves the sheet as it was last written.
 */
#include "ui/dialogs/item_setting_dialog.h"

#include "model/number_text.h"
#include "model/stock_catalogue.h"
#include "ui/common/colour_chooser.h"
#include "ui/dialogs/clickable_label.h"
#include "ui/dialogs/colour_box.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/dialogs/digits_line_edit.h"
#include "ui/dialogs/font_dialog.h"
#include "ui/dialogs/item_area.h"
#include "ui/dialogs/label_tab_strip.h"
#include "ui/dialogs/text_from_start.h"
#include "window_placement/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace torvan {

using namespace dialogs;

namespace {

// Row n has its top at 630 + 540 * n twips: row 2 stands at 1710, and the line above it at 1710 -
// 120 = 1590.
constexpr int kFirstRowTop = 630;
constexpr int kRowPitch = 540;
constexpr int kRowHeight = 300;

// Columns of the item list (twips inside the scrolled content).
constexpr int kPrintLeft = 60, kPrintWidth = 900;
constexpr int kNameLeft = 1020, kNameWidth = 1560;
constexpr int kSizeLeft = 2640, kSizeWidth = 540;
constexpr int kStyleLeft = 3240, kStyleWidth = 1050;
constexpr int kColourLeft = 4350, kColourWidth = 300;
// The unit sign starts 15 twips after its box, at 5460 + 420 + 15 = 5895 in the last offset
// column. With its width of 225 it ends at 6120, short of the copy buttons at 6165.
constexpr int kUpperLeft = 4740, kLeftLeft = 5460, kOffsetWidth = 420, kMmWidth = 225;
constexpr int kCopyLeft = 6165, kCopyWidth = 645;

// An entry's position is the number stored in the sheet's CuttingLineType, the solid line being 2
// for instance. New entries belong at the end, or the sheets already stored would change their
// line.
const QStringList& CuttingLineEntries() {
    static const QStringList entries = {
        QStringLiteral("\"＋\"を各ｺｰﾅｰに印刷する"), QStringLiteral("\"・\"を各ｺｰﾅｰに印刷する"),
        QStringLiteral("実線を印刷する"),           QStringLiteral("鎖線を印刷する"),
        QStringLiteral("点線を印刷する"),           QStringLiteral("一点鎖線を印刷する"),
        QStringLiteral("二点鎖線を印刷する")};
    return entries;
}

// The position is stored in RuledLineLen, which holds a choice and not a length: 0 to 2 are thin,
// medium and thick, and 3 to 5 the same with rounded corners.
const QStringList& RuledLineEntries() {
    static const QStringList entries = {QStringLiteral("細線を印刷する"),
                                        QStringLiteral("中線を印刷する"),
                                        QStringLiteral("太線を印刷する"),
                                        QStringLiteral("細線を印刷する(角を丸める)"),
                                        QStringLiteral("中線を印刷する(角を丸める)"),
                                        QStringLiteral("太線を印刷する(角を丸める)")};
    return entries;
}

QLabel* Heading(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    PlaceTwipsFitted(label, left, top, width, 230);
    return label;
}

// The dialog's command buttons, in one row.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left) {
    return MakeCommandButton(parent, name, caption, left, 7170);
}

// The index of the checked button of a pair, or -1.
int CheckedIndex(const std::array<QRadioButton*, 2>& pair) {
    for (int i = 0; i < 2; ++i) {
        if (pair[i]->isChecked())
            return i;
    }
    return -1;
}

// A number other than 0 or 1 checks neither button, and CheckedIndex then answers -1 for the pair.
void CheckIndex(const std::array<QRadioButton*, 2>& pair, int index) {
    if (index >= 0 && index < 2)
        pair[index]->setChecked(true);
}

} // namespace

ItemSettingDialog::ItemSettingDialog(const ItemSettingContext& context, QWidget* owner)
    : QDialog(owner), context_(context) {
    BusyPointer busy;
    setObjectName(QStringLiteral("frmItemSetting"));
    MakeFixedDialog(this, kDesignSize);
    setModal(true);
    buildControls();

    LabelSheet& sheet = context_.sheet;
    // Edits go to this copy, so that a cancel can drop them. It has to be filled before the tabs
    // are built, because a change of the current tab fills the rows from it.
    context_.working.WorkingAttributes = sheet.Attributes;

    const DialogPos& pos = context_.place;
    MoveToRemembered(this, pos.left, pos.top);
    setWindowTitle(QStringLiteral("項目の設定"));

    // Filling the list sends currentIndexChanged. While filling_ is set, stockChosen returns at
    // once; otherwise it would store the rows, still empty at this point, over the working copy.
    filling_ = true;
    stockList_->clear();
    stockList_->addItems(StockNames());
    stockList_->setCurrentIndex(0);
    filling_ = false;

    appliedStock_ = sheet.LabelStyle;
    appliedLabelCount_ = sheet.LabelCount;
    currentLabel_ = 0;
    tabs_->buildLabelTabs(appliedLabelCount_);
    LayoutItemArea();

    cuttingList_->addItems(CuttingLineEntries());
    cuttingList_->setCurrentIndex(0);
    ruledList_->addItems(RuledLineEntries());
    ruledList_->setCurrentIndex(0);

    filling_ = true;
    const int stock =
        stockList_->findText(sheet.LabelStyle.trimmed(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (stock >= 0)
        stockList_->setCurrentIndex(stock);
    FillSettingPage();
    CheckIndex(cuttingOptions_, sheet.CuttingLine);
    // For an index outside the list setCurrentIndex would clear the selection; the test leaves the
    // first entry selected.
    if (sheet.CuttingLineType >= 0 && sheet.CuttingLineType < cuttingList_->count())
        cuttingList_->setCurrentIndex(sheet.CuttingLineType);
    CheckIndex(ruledOptions_, sheet.RuledLine);
    if (sheet.RuledLineLen >= 0 && sheet.RuledLineLen < ruledList_->count())
        ruledList_->setCurrentIndex(sheet.RuledLineLen);
    // A pair in which neither button was checked has sent no toggled signal, so the lists are set
    // here whatever happened above.
    updateLineEnabling();
    filling_ = false;
}

// The tab order comes last, since it needs the widgets that the other four calls create.
void ItemSettingDialog::buildControls() {
    buildStockFrame();
    buildItemFrame();
    buildLineFrames();
    buildButtons();
    orderTabChain();
}

// Tab goes as the controls stand, top to bottom and left to right: the
// stock, the label tabs, each row across, the two line frames, the check
// box, the buttons.
void ItemSettingDialog::orderTabChain() {
    QList<QWidget*> chain = {stockList_, tabs_->tabBar()};
    for (const Row& r : rows_)
        chain << r.print << r.fontName << r.fontSize << r.fontStyle << r.colour << r.upper << r.left
              << r.copy;
    chain << cuttingOptions_[0] << cuttingOptions_[1] << cuttingList_ << ruledOptions_[0]
          << ruledOptions_[1] << ruledList_ << saveDefault_;
    // These buttons are looked up by object name, so a name changed in buildButtons has to be
    // changed here as well.
    for (const char* name : {"cmdHelp", "cmdCorrect", "cmdDecision", "cmdCancel", "cmdUpdate"})
        chain << findChild<QPushButton*>(QLatin1String(name));
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

void ItemSettingDialog::buildStockFrame() {
    auto* frame = new QGroupBox(QStringLiteral(" 用紙 "), this);
    frame->setObjectName(QStringLiteral("fraStyle"));
    PlaceTwips(frame, 120, 60, 7905, 720);
    stockList_ = new QComboBox(frame);
    stockList_->setObjectName(QStringLiteral("cmbStyle"));
    PlaceTwips(stockList_, 150, 300, 7605, 330);
    connect(stockList_, &QComboBox::currentIndexChanged, this, &ItemSettingDialog::stockChosen);
}

void ItemSettingDialog::buildItemFrame() {
    auto* frame = new QGroupBox(QStringLiteral(" 項目 "), this);
    frame->setObjectName(QStringLiteral("fraItemScroll"));
    PlaceTwips(frame, 120, 840, 7905, 4500);
    tabs_ = new LabelTabStrip(frame);
    tabs_->setObjectName(QStringLiteral("tabItemSetting"));
    PlaceTwips(tabs_, 120, 300, 7665, 4080);
    // Leaving a tab never fails: the page is stored and the change goes on.
    tabs_->tabBar()->mayChangeTo = [this](int) {
        // currentLabel_ still names the label on show here, because FillSettingPage moves it on
        // only after the change. The rows are thus stored under the label they came from.
        StoreSettingPage();
        return true;
    };
    connect(tabs_->tabBar(), &QTabBar::currentChanged, this, &ItemSettingDialog::afterTabChange);

    // The copy column ends at 6165 + 645 = 6810 twips, which fits in the content's width of 6855.
    area_ = new ItemArea(QSize(6855, 5910), tabs_);
    QWidget* content = area_->content();
    Heading(content, QStringLiteral("ﾌｫﾝﾄ名"), kNameLeft, 260, kNameWidth);
    Heading(content, QStringLiteral("ｻｲｽﾞ"), kSizeLeft, 260, kSizeWidth);
    Heading(content, QStringLiteral("ｽﾀｲﾙ"), kStyleLeft, 260, kStyleWidth);
    Heading(content, QStringLiteral("色"), kColourLeft, 260, kColourWidth);
    // This upper heading spans both offset columns: 5460 + 420 + 225 - 4740 = 1365 twips.
    Heading(content, QStringLiteral("印字開始位置"), kUpperLeft, 30,
            kLeftLeft + kOffsetWidth + kMmWidth - kUpperLeft);
    Heading(content, QStringLiteral("上から"), kUpperLeft, 260, kOffsetWidth + kMmWidth);
    Heading(content, QStringLiteral("左から"), kLeftLeft, 260, kOffsetWidth + kMmWidth);
    for (int row = 0; row < kItemCount; ++row)
        buildRow(content, row);
}

void ItemSettingDialog::buildRow(QWidget* content, int row) {
    const int top = kFirstRowTop + kRowPitch * row;
    auto* line = new QFrame(content);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    PlaceTwips(line, 30, top - 120, 6795, 30);

    Row& r = rows_[row];
    r.print = new QCheckBox(ItemCaption(row), content);
    r.print->setObjectName(ArrayName(QStringLiteral("chkItem"), row));
    PlaceTwipsFitted(r.print, kPrintLeft, top - 45, kPrintWidth, kRowHeight + 90);
    connect(r.print, &QCheckBox::toggled, this, [this, row] { enableRow(row); });

    r.fontName = MakeWhiteField(new ClickableLabel(content));
    r.fontName->setObjectName(ArrayName(QStringLiteral("lblFontName"), row));
    PlaceTwips(r.fontName, kNameLeft, top, kNameWidth, kRowHeight);
    r.fontSize = MakeWhiteField(new ClickableLabel(content));
    r.fontSize->setObjectName(ArrayName(QStringLiteral("lblFontSize"), row));
    r.fontSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceTwips(r.fontSize, kSizeLeft, top, kSizeWidth, kRowHeight);
    r.fontStyle = MakeWhiteField(new ClickableLabel(content));
    r.fontStyle->setObjectName(ArrayName(QStringLiteral("lblFontStyle"), row));
    PlaceTwips(r.fontStyle, kStyleLeft, top, kStyleWidth, kRowHeight);
    // A click on any of the three fields opens the one font dialog, which sets name, size and
    // style together.
    for (ClickableLabel* label : {r.fontName, r.fontSize, r.fontStyle})
        connect(label, &ClickableLabel::clicked, this, [this, row] { chooseFont(row); });

    r.colour = new ColourBox(content);
    r.colour->setObjectName(ArrayName(QStringLiteral("picFontColor"), row));
    PlaceTwips(r.colour, kColourLeft, top, kColourWidth, kRowHeight);
    connect(r.colour, &ColourBox::clicked, this, [this, row] { chooseColour(row); });

    const auto offsetBox = [&](const QString& name, int left) {
        auto* box = new DigitsLineEdit(content);
        box->setObjectName(ArrayName(name, row));
        PlaceTwips(box, left, top, kOffsetWidth, kRowHeight);
        auto* mm = new QLabel(QStringLiteral("㎜"), content);
        PlaceTwipsFitted(mm, left + kOffsetWidth + 15, top, kMmWidth, kRowHeight);
        return box;
    };
    r.upper = offsetBox(QStringLiteral("txtUpperLineStartPoi"), kUpperLeft);
    r.left = offsetBox(QStringLiteral("txtLeftLineStartPoi"), kLeftLeft);

    r.copy = new QPushButton(QStringLiteral("Copy"), content);
    r.copy->setObjectName(ArrayName(QStringLiteral("cmdCommonItem"), row));
    // Names for a screen reader where the row shows no caption of its own.
    const QString item = ItemCaption(row);
    r.fontName->setAccessibleName(item + QStringLiteral(" フォント名"));
    r.fontSize->setAccessibleName(item + QStringLiteral(" サイズ"));
    r.fontStyle->setAccessibleName(item + QStringLiteral(" スタイル"));
    r.colour->setAccessibleName(item + QStringLiteral(" 色"));
    r.upper->setAccessibleName(item + QStringLiteral(" 上から（㎜）"));
    r.left->setAccessibleName(item + QStringLiteral(" 左から（㎜）"));
    r.copy->setAccessibleName(item + QStringLiteral("を複写"));
    PlaceTwips(r.copy, kCopyLeft, top, kCopyWidth, kRowHeight);
    connect(r.copy, &QPushButton::clicked, this, [this, row] { copyItem(row); });
}

void ItemSettingDialog::buildLineFrames() {
    const auto lineFrame = [this](const QString& name, const QString& title, int left,
                                  const QString& optionName, std::array<QRadioButton*, 2>& options,
                                  const QString& listName) {
        auto* frame = new QGroupBox(title, this);
        frame->setObjectName(name);
        PlaceTwips(frame, left, 5400, 3900, 1140);
        // The button's index is the number the sheet stores, so 0 means that the line is printed
        // and 1 that it is not.
        options[0] = new QRadioButton(QStringLiteral("印字する"), frame);
        options[1] = new QRadioButton(QStringLiteral("印字しない"), frame);
        for (int i = 0; i < 2; ++i) {
            options[i]->setObjectName(ArrayName(optionName, i));
            PlaceTwipsFitted(options[i], 180 + 1500 * i, 300, 1350, 300);
            // updateLineEnabling uses both lists, so no button may be toggled until both frames
            // have been built.
            connect(options[i], &QRadioButton::toggled, this,
                    &ItemSettingDialog::updateLineEnabling);
        }
        auto* list = new QComboBox(frame);
        list->setObjectName(listName);
        PlaceTwips(list, 180, 660, 3540, 330);
        return list;
    };
    cuttingList_ = lineFrame(QStringLiteral("fraCuttingLine"), QStringLiteral(" 切り取り線 "), 120,
                             QStringLiteral("optCuttingLine"), cuttingOptions_,
                             QStringLiteral("cmbCuttingLine"));
    ruledList_ =
        lineFrame(QStringLiteral("fraRuledLine"), QStringLiteral(" 罫線 "), 4125,
                  QStringLiteral("optRuledLine"), ruledOptions_, QStringLiteral("cmbRuledLine"));

    saveDefault_ = new QCheckBox(QStringLiteral("ﾃﾞｨﾌｫﾙﾄ値として登録する"), this);
    saveDefault_->setObjectName(QStringLiteral("chkSettingDefault"));
    PlaceTwipsFitted(saveDefault_, 180, 6660, 3000, 330);
    saveDefault_->setChecked(false);
}

void ItemSettingDialog::buildButtons() {
    auto* help = MakeButton(this, QStringLiteral("cmdHelp"), QStringLiteral("ﾍﾙﾌﾟ"), 120);
    auto* correct = MakeButton(this, QStringLiteral("cmdCorrect"), QStringLiteral("補正..."), 1440);
    auto* decision = MakeButton(this, QStringLiteral("cmdDecision"), QStringLiteral("確定"), 4155);
    auto* cancel = MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("ｷｬﾝｾﾙ"), 5445);
    auto* update = MakeButton(this, QStringLiteral("cmdUpdate"), QStringLiteral("更新"), 6735);
    decision->setDefault(true);
    connect(help, &QPushButton::clicked, this, [this] { context_.showHelpTopic(13); });
    connect(correct, &QPushButton::clicked, this, [this] { context_.openPosCorrection(this); });
    // Confirming is the same write as the update button's, followed by closing; the update button
    // leaves the dialog open for more edits.
    connect(decision, &QPushButton::clicked, this, [this] {
        writeBack();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(update, &QPushButton::clicked, this, &ItemSettingDialog::writeBack);
}

// No Qt layout manages the item area. It has to be placed again by hand whenever the tabs' client
// area may have changed, as after the tabs are rebuilt.
void ItemSettingDialog::LayoutItemArea() {
    area_->layoutInside(tabs_->clientRect());
}

// The client area can differ from the one measured in the constructor once the window is about to
// appear, so the item area is laid out once more.
void ItemSettingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LayoutItemArea();
}

// The counterpart of showRow: both must cover the same fields, or a field would be lost when a
// page is stored and shown again. The style is held as its caption, which showRow writes from the
// code and this turns back into a code.
ItemAttributes ItemSettingDialog::readRow(int row) const {
    const Row& r = rows_[row];
    ItemAttributes a;
    a.PrintFlag = r.print->isChecked() ? 1 : 0;
    a.FontName = r.fontName->text();
    a.FontSize = NumberFromText(r.fontSize->text());
    a.FontStyle = static_cast<int16_t>(FontStyleCodeOf(r.fontStyle->text()));
    a.FontColor = r.colour->value();
    a.UpperLineStartPoi = NumberFromText(r.upper->text());
    a.LeftLineStartPoi = NumberFromText(r.left->text());
    return a;
}

void ItemSettingDialog::showRow(int row, const ItemAttributes& a) {
    Row& r = rows_[row];
    r.print->setChecked(a.PrintFlag == 1);
    r.fontName->setText(a.FontName);
    r.fontSize->setText(ShortestDecimal(a.FontSize));
    r.fontStyle->setText(FontStyleName(a.FontStyle));
    r.colour->setValue(a.FontColor);
    SetTextFromStart(r.upper, ShortestDecimal(a.UpperLineStartPoi));
    SetTextFromStart(r.left, ShortestDecimal(a.LeftLineStartPoi));
    // setChecked sends toggled only on a change, so a row whose box keeps its state needs this
    // call to have its fields enabled or greyed.
    enableRow(row);
}

// The check box and the copy button are left out, so that an item that is not printed can still be
// switched on or copied.
void ItemSettingDialog::enableRow(int row) {
    Row& r = rows_[row];
    const bool on = r.print->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{r.fontName, r.fontSize, r.fontStyle, r.colour,
                                                      r.upper, r.left})
        w->setEnabled(on);
}

void ItemSettingDialog::FillSettingPage() {
    // The current index is -1 when there are no tabs; label 0 is taken then, which keeps the index
    // into the attributes valid.
    currentLabel_ = std::max(0, tabs_->tabBar()->currentIndex());
    const LabelAttributes& working = context_.working.WorkingAttributes[currentLabel_];
    for (int row = 0; row < kItemCount; ++row)
        showRow(row, working.item(row));
}

// Copies the rows without reporting a change; StoreSettingPage does the comparing and marking.
void ItemSettingDialog::writeRows() {
    LabelAttributes& working = context_.working.WorkingAttributes[currentLabel_];
    for (int row = 0; row < kItemCount; ++row)
        working.setItem(row, readRow(row));
}

void ItemSettingDialog::StoreSettingPage() {
    writeRows();
    // The comparison is with the sheet and not with the earlier working copy, so merely passing
    // through a tab whose settings equal the sheet's marks nothing.
    const LabelAttributes& working = context_.working.WorkingAttributes[currentLabel_];
    if (!(working == context_.sheet.Attributes[currentLabel_]))
        context_.markModified();
}

void ItemSettingDialog::afterTabChange(int index) {
    // QTabBar reports -1 when its last tab goes; there is no page to fill then.
    if (index >= 0)
        FillSettingPage();
}

void ItemSettingDialog::stockChosen() {
    if (filling_)
        return;
    // The page has to be stored before the tabs are rebuilt, because the rows may belong to
    // another label afterwards.
    StoreSettingPage();
    const QString chosen = stockList_->currentText().trimmed();
    if (chosen != appliedStock_) {
        // A stock without a known label count keeps the count in use: with 12 tabs on show, 12
        // tabs are built again.
        appliedLabelCount_ = StockLabelCount(chosen).value_or(appliedLabelCount_);
        tabs_->buildLabelTabs(appliedLabelCount_);
        LayoutItemArea();
        // The rebuilt tabs may end on another label, so the rows and currentLabel_ are brought
        // into line with the current tab here, whether or not a signal came.
        FillSettingPage();
    }
    appliedStock_ = chosen;
}

void ItemSettingDialog::chooseFont(int row) {
    Row& r = rows_[row];
    // A style label that names no style presets neither bold nor italic.
    FontChoice choice{r.fontName->text(), NumberFromText(r.fontSize->text()),
                      FontStyleCodeOf(r.fontStyle->text())};
    if (!ChooseFont(this, choice))
        return;
    // The choice goes into the row's labels only. It reaches the working attributes when the page
    // is next stored, and the sheet when it is written back.
    r.fontName->setText(choice.name);
    r.fontSize->setText(ShortestDecimal(choice.size));
    r.fontStyle->setText(FontStyleName(choice.style));
}

void ItemSettingDialog::chooseColour(int row) {
    int32_t colour = rows_[row].colour->value();
    if (ChooseColour(this, colour))
        rows_[row].colour->setValue(colour);
}

// A kind of line can be chosen only while the line is to be printed. A pair with neither button
// checked greys its list too.
void ItemSettingDialog::updateLineEnabling() {
    cuttingList_->setEnabled(cuttingOptions_[0]->isChecked());
    ruledList_->setEnabled(ruledOptions_[0]->isChecked());
}

void ItemSettingDialog::CommitItemSettings() {
    LabelSheet& sheet = context_.sheet;
    sheet.LabelStyle = stockList_->currentText().trimmed();
    // For a stock without a known count the sheet keeps its LabelCount.
    if (const auto count = StockLabelCount(sheet.LabelStyle))
        sheet.LabelCount = static_cast<int16_t>(*count);
    writeRows();
    // A pair without a selection (a value outside 0-1 from a label file) and
    // a list without one keep what the sheet has.
    if (const int cutting = CheckedIndex(cuttingOptions_); cutting >= 0)
        sheet.CuttingLine = static_cast<int16_t>(cutting);
    if (cuttingList_->currentIndex() >= 0)
        sheet.CuttingLineType = static_cast<int16_t>(cuttingList_->currentIndex());
    if (const int ruled = CheckedIndex(ruledOptions_); ruled >= 0)
        sheet.RuledLine = static_cast<int16_t>(ruled);
    if (ruledList_->currentIndex() >= 0)
        sheet.RuledLineLen = static_cast<int16_t>(ruledList_->currentIndex());
    // The whole set goes over, not just the label on show: edits on other tabs were stored when
    // those tabs were left, and writeRows has just added the current page.
    sheet.Attributes = context_.working.WorkingAttributes;
}

// Compares without storing the page or marking anything, so asking has no effect on the working
// copy or the sheet.
bool ItemSettingDialog::hasUnappliedChanges() const {
    const LabelSheet& sheet = context_.sheet;
    if (TrimBlanks(appliedStock_) != TrimBlanks(sheet.LabelStyle))
        return true;
    // A shown value of -1 is no choice, and a commit would leave the sheet's number alone, so it
    // counts as equal: -1 against 5 is no difference, 2 against 0 is one.
    const auto differs = [](int shown, int16_t held) { return shown >= 0 && shown != held; };
    if (differs(CheckedIndex(cuttingOptions_), sheet.CuttingLine) ||
        differs(cuttingList_->currentIndex(), sheet.CuttingLineType) ||
        differs(CheckedIndex(ruledOptions_), sheet.RuledLine) ||
        differs(ruledList_->currentIndex(), sheet.RuledLineLen))
        return true;
    for (int k = 0; k < kLabelCapacity; ++k) {
        // For the label on show the rows may hold edits not yet stored, so they are laid over a
        // copy of its working attributes. The test of k in the inner loop's condition skips this
        // for the other labels.
        LabelAttributes shown = context_.working.WorkingAttributes[k];
        for (int row = 0; k == currentLabel_ && row < kItemCount; ++row)
            shown.setItem(row, readRow(row));
        if (!(shown == sheet.Attributes[k]))
            return true;
    }
    return false;
}

void ItemSettingDialog::writeBack() {
    StoreSettingPage();
    BusyPointer busy;
    CommitItemSettings();
    // The default is saved after the commit, so that it gets the new settings, and the view is
    // refreshed last for the same reason.
    if (saveDefault_->isChecked())
        context_.saveDefaultSheet(context_.sheet);
    context_.markModified();
    context_.refreshSheetView();
}

void ItemSettingDialog::copyItem(int row) {
    // Storing first matters because refreshRows later fills rows from the working attributes, and
    // edits held only in the controls would be overwritten.
    StoreSettingPage();
    // copySourceTo reads this number, so it has to be set before the copy dialog runs.
    copySourceItem_ = row;
    RunCopyDialog(CopyKind::Settings, *this, context_.prompt, this);
}

void ItemSettingDialog::copySourceTo(const QList<CellRef>& cells) {
    // The source is read once, before any cell is written, so a list that includes the source's
    // own cell does no harm. Only the working attributes change here; rows on show need
    // refreshRows. The labels are reached through a plain pointer, so each cell's label must lie
    // below kLabelCapacity.
    const ItemAttributes source = readRow(copySourceItem_);
    LabelAttributes* labels = context_.working.WorkingAttributes.data();
    for (const CellRef& cell : cells)
        labels[cell.label].setItem(cell.item, source);
}

// The items are row numbers on the label on show. Rows not listed keep what their controls hold.
void ItemSettingDialog::refreshRows(const QList<int>& items) {
    const LabelAttributes& working = context_.working.WorkingAttributes[currentLabel_];
    for (const int row : items)
        showRow(row, working.item(row));
}

void ItemSettingDialog::done(int result) {
    // accept and reject both end in done, so the place is kept however the dialog closes. It is
    // read before QDialog::done hides the window.
    const QPointF place = RememberedPlace(this);
    context_.place = {float(place.x()), float(place.y())};
    QDialog::done(result);
}

} // namespace torvan
