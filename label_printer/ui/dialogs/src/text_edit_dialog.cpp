/*
 * Edits the item texts of the labels, one label to a tab. A text passes through three places: the
 * boxes, the working texts for all labels, and the sheet. Opening fills the working texts from the
 * sheet, StoreTextPage takes the shown boxes into them, and writeBack carries them to the sheet.
 * The shown page must therefore be stored before anything else reads the working texts, as a tab
 * change, a copy and a write back each do.
 */
#include "ui/dialogs/text_edit_dialog.h"

#include "files/cp932.h"
#include "files/item_text.h"
#include "model/label_sheet.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/dialogs/item_area.h"
#include "ui/dialogs/label_tab_strip.h"
#include "ui/dialogs/text_from_start.h"
#include "window_placement/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace torvan {

using namespace dialogs;

namespace {

constexpr int kRowPitch = 405;

} // namespace

TextEditDialog::TextEditDialog(const TextEditContext& context, QWidget* owner)
    : QDialog(owner), context_(context) {
    BusyPointer busy;
    setObjectName(QStringLiteral("frmTextEdit"));
    MakeFixedDialog(this, kDesignSize);
    setModal(true);
    buildControls();

    const DialogPos& pos = context_.place;
    MoveToRemembered(this, pos.left, pos.top);
    setWindowTitle(QStringLiteral("項目の入力"));

    LabelSheet& sheet = context_.sheet;
    WorkingSheet& working = context_.working;
    // Every label up to the capacity is loaded, not just those with a tab, because writeBack
    // writes them all back. Whatever an earlier dialog left in the working texts is replaced here.
    for (int k = 0; k < kLabelCapacity; ++k) {
        for (int i = 0; i < kItemCount; ++i)
            working.WorkingTexts[k].set(i, sheet.Texts[k].trimmed(i));
    }
    currentLabel_ = 0;
    copySourceItem_ = 0;
    for (int i = 0; i < kItemCount; ++i)
        SetTextFromStart(boxes_[i], working.WorkingTexts[0].trimmed(i));

    tabs_->buildLabelTabs(sheet.LabelCount);
    LayoutItemArea();
    nameBoxesForLabel();
}

void TextEditDialog::buildControls() {
    tabs_ = new LabelTabStrip(this);
    tabs_->setObjectName(QStringLiteral("tabTextEdit"));
    PlaceTwips(tabs_, 180, 180, 5955, 4830);
    tabs_->tabBar()->mayChangeTo = [this](int target) { return beforeTabChange(target); };
    connect(tabs_->tabBar(), &QTabBar::currentChanged, this, &TextEditDialog::afterTabChange);

    area_ = new ItemArea(QSize(5190, 4470), tabs_);
    QWidget* content = area_->content();
    QFont textFont(QStringLiteral("ＭＳ Ｐゴシック"));
    textFont.setPointSizeF(11.25);
    for (int row = 0; row < kItemCount; ++row) {
        titles_[row] = new QLabel(ItemCaption(row), content);
        titles_[row]->setObjectName(ArrayName(QStringLiteral("lblItemEditTytle"), row));
        // Rows stand 405 twips apart: row 2 has its title at 270 + 810 = 1080 and its box at 1035.
        PlaceTwipsFitted(titles_[row], 180, 270 + kRowPitch * row, 570, 255);

        boxes_[row] = new StartShowingLineEdit(content);
        boxes_[row]->setObjectName(ArrayName(QStringLiteral("txtItemEdit"), row));
        boxes_[row]->setMaxLength(kTextLength);
        boxes_[row]->setFont(textFont);
        PlaceTwips(boxes_[row], 765, 225 + kRowPitch * row, 3390, 330);
        titles_[row]->setBuddy(boxes_[row]);

        copyButtons_[row] = new QPushButton(QStringLiteral("Copy"), content);
        copyButtons_[row]->setObjectName(ArrayName(QStringLiteral("cmdCommonItem"), row));
        PlaceTwips(copyButtons_[row], 4275, 225 + kRowPitch * row, 645, 285);
        connect(copyButtons_[row], &QPushButton::clicked, this, [this, row] { copyItem(row); });
        copyButtons_[row]->setAccessibleName(ItemCaption(row) + QStringLiteral("を複写"));
    }
    // Tab goes from a box to its own copy button, then to the next box. The last copy button has
    // no next box and is joined to the help button further down.
    for (int row = 0; row + 1 < kItemCount; ++row) {
        setTabOrder(boxes_[row], copyButtons_[row]);
        setTabOrder(copyButtons_[row], boxes_[row + 1]);
    }

    auto* help =
        MakeCommandButton(this, QStringLiteral("cmdHelp"), QStringLiteral("ﾍﾙﾌﾟ"), 90, 5175);
    auto* decision =
        MakeCommandButton(this, QStringLiteral("cmdDecision"), QStringLiteral("確定"), 2340, 5175);
    auto* cancel =
        MakeCommandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("ｷｬﾝｾﾙ"), 3645, 5175);
    auto* update =
        MakeCommandButton(this, QStringLiteral("cmdUpdate"), QStringLiteral("更新"), 4950, 5175);
    decision->setDefault(true);
    connect(help, &QPushButton::clicked, this, [this] { context_.showHelpTopic(11); });
    connect(decision, &QPushButton::clicked, this, &TextEditDialog::decide);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(update, &QPushButton::clicked, this, &TextEditDialog::updateSheet);
    setTabOrder(copyButtons_[kItemCount - 1], help);
    setTabOrder(help, decision);
    setTabOrder(decision, cancel);
    setTabOrder(cancel, update);
}

void TextEditDialog::LayoutItemArea() {
    area_->layoutInside(tabs_->clientRect());
}

// The area is laid out again from the tab strip's client rectangle as it is at this showing, and
// typing starts in the first item.
void TextEditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LayoutItemArea();
    boxes_[0]->setFocus();
}

namespace {

// A text read from bytes of the label file that were no character holds
// U+FFFD in their place; saving writes the bytes back (or "?"), so in the
// box that held it U+FFFD passes. Only what the user typed is refused.
QString TypedPart(const QString& prepared, const QString& asRead) {
    // When the text as read has no U+FFFD, one in the box goes on to the check like any other
    // character. Otherwise "A", U+FFFD, "B" is checked as "AB".
    if (!asRead.contains(QChar::ReplacementCharacter))
        return prepared;
    QString typed = prepared;
    typed.remove(QChar::ReplacementCharacter);
    return typed;
}

} // namespace

// Takes the shown page into the working texts in two passes. All rows are checked before one is
// written, so a false return leaves the working texts as they were, with the user told and the
// focus in the first refused box.
bool TextEditDialog::StoreTextPage() {
    std::array<QString, kItemCount> prepared;
    for (int row = 0; row < kItemCount; ++row) {
        prepared[row] = PrepareItemText(boxes_[row]->text());
        // Compared with the sheet's text, not the working text, since the sheet still holds what
        // was there before this dialog's unapplied edits.
        const QString& asRead = context_.sheet.Texts[currentLabel_].text[row];
        if (const auto refused = UnstorableCharacter(TypedPart(prepared[row], asRead))) {
            context_.prompt.ask(
                MessageRequest(UnstorableCharacterMessage(*refused), PromptIcon::None));
            boxes_[row]->setFocus();
            return false;
        }
    }
    LabelSheet& sheet = context_.sheet;
    LabelTexts& working = context_.working.WorkingTexts[currentLabel_];
    for (int row = 0; row < kItemCount; ++row) {
        // A converted look-alike shows in its stored form.
        const QString shown = boxes_[row]->text();
        const QString converted = ConvertLookAlikes(shown);
        if (converted != shown)
            SetTextFromStart(boxes_[row], converted);
        working.set(row, prepared[row]);
        // The comparison comes after set(), so that both sides are in the form LabelTexts holds.
        // The sheet's own text is not changed here.
        if (working.text[row] != sheet.Texts[currentLabel_].text[row])
            context_.markModified();
    }
    return true;
}

// A screen reader names each box with its label and item: "№2 項目１".
void TextEditDialog::nameBoxesForLabel() {
    for (int row = 0; row < kItemCount; ++row)
        boxes_[row]->setAccessibleName(QStringLiteral("№") + QString::number(currentLabel_ + 1) +
                                       QLatin1Char(' ') + ItemCaption(row));
}

void TextEditDialog::FillTextPage() {
    nameBoxesForLabel();
    const LabelTexts& working = context_.working.WorkingTexts[currentLabel_];
    for (int row = 0; row < kItemCount; ++row)
        SetTextFromStart(boxes_[row], working.trimmed(row));
}

// currentLabel_ still names the page being left, so its boxes are stored under the right label.
// False means that a character was refused.
bool TextEditDialog::beforeTabChange(int) {
    return StoreTextPage();
}

void TextEditDialog::afterTabChange(int index) {
    // QTabBar reports -1 when it has no current tab; there is no label to show then.
    if (index < 0)
        return;
    // Set before the page is filled, because both the texts and the accessible names are looked up
    // by it.
    currentLabel_ = index;
    FillTextPage();
}

// Stores the shown page first, as its boxes may be newer than the working texts. If that is
// refused, the sheet is not written and the view is not refreshed.
bool TextEditDialog::writeBack() {
    if (!StoreTextPage())
        return false;
    BusyPointer busy;
    LabelSheet& sheet = context_.sheet;
    const WorkingSheet& working = context_.working;
    for (int k = 0; k < kLabelCapacity; ++k) {
        for (int i = 0; i < kItemCount; ++i)
            sheet.Texts[k].set(i, working.WorkingTexts[k].trimmed(i));
    }
    context_.markModified();
    context_.refreshSheetView();
    return true;
}

// The shown label is compared from its boxes, whose typing may not be in the working texts yet,
// and the other labels from the working texts. Both sides are trimmed, so a difference in trimmed
// blanks alone does not count. Nothing is stored and the user is not asked.
bool TextEditDialog::hasUnappliedChanges() const {
    const LabelSheet& sheet = context_.sheet;
    for (int row = 0; row < kItemCount; ++row) {
        if (TrimBlanks(PrepareItemText(boxes_[row]->text())) !=
            sheet.Texts[currentLabel_].trimmed(row))
            return true;
    }
    for (int k = 0; k < kLabelCapacity; ++k) {
        for (int i = 0; k != currentLabel_ && i < kItemCount; ++i) {
            if (context_.working.WorkingTexts[k].trimmed(i) != sheet.Texts[k].trimmed(i))
                return true;
        }
    }
    return false;
}

void TextEditDialog::updateSheet() {
    // The result needs no handling: a refusal has already been shown to the user, and the dialog
    // stays open in either case.
    writeBack();
}

void TextEditDialog::decide() {
    if (writeBack())
        accept();
}

void TextEditDialog::copyItem(int row) {
    // Storing first puts the boxes into their converted form and the working texts up to date
    // before cells are overwritten. On a refusal the copy dialog does not open.
    if (!StoreTextPage())
        return;
    // Must be set before the copy dialog runs, since copySourceTo takes its text from this row.
    copySourceItem_ = row;
    RunCopyDialog(CopyKind::Texts, *this, context_.prompt, this);
}

int TextEditDialog::offeredLabelCount() const {
    return context_.sheet.LabelCount;
}

// Writes to the working texts only. The boxes show the copy after refreshRows, and the sheet gets
// it with writeBack, so Cancel still drops it.
void TextEditDialog::copySourceTo(const QList<CellRef>& cells) {
    const QString source = TrimBlanks(boxes_[copySourceItem_]->text());
    WorkingSheet& working = context_.working;
    for (const CellRef& cell : cells)
        working.WorkingTexts[cell.label].set(cell.item, source);
}

void TextEditDialog::refreshRows(const QList<int>& items) {
    const LabelTexts& working = context_.working.WorkingTexts[currentLabel_];
    for (const int row : items)
        SetTextFromStart(boxes_[row], working.trimmed(row));
}

// Accepting, cancelling and closing the window all end here, so the place is remembered each time.
// It is read before QDialog::done() hides the window.
void TextEditDialog::done(int result) {
    const QPointF place = RememberedPlace(this);
    context_.place = {float(place.x()), float(place.y())};
    QDialog::done(result);
}

QString UnstorableCharacterMessage(const QString& named) {
    return QStringLiteral("項目に") + QLatin1Char('"') + named + QLatin1Char('"') +
           QStringLiteral("の記号を入力することはできません");
}

} // namespace torvan
