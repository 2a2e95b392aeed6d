/*
 * Asks where the texts or settings of one item are to be copied and has the parent copy them.
 * RunCopyDialog builds the dialog, calls PrepareCopyDialog to fill the lists and choose the first
 * option, then runs it modally. On execution the user confirms, targets() turns the choice into
 * label and item cells, and the parent does the copying and redraws its rows. The option number, 0
 * to 3, ties together the radio buttons, the enabling of the lists, the confirmation text and the
 * targets.
 */
#include "ui/dialogs/copy_dialog.h"

#include "model/messages.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/dialogs/number_input.h"
#include "ui/dialogs/screen_fit.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace torvan {

using namespace dialogs;

namespace {

// The prefix goes into the object names, so the two kinds of dialog have differently named
// controls.
QString Prefix(CopyKind kind) {
    return kind == CopyKind::Texts ? QStringLiteral("ItemCopy") : QStringLiteral("SettingCopy");
}

} // namespace

CopyDialog::CopyDialog(CopyKind kind, CopyParent& parent, UserPrompt& prompt, QWidget* owner)
    : QDialog(owner), kind_(kind), parent_(parent), prompt_(prompt) {
    const QString prefix = Prefix(kind);
    setObjectName(QStringLiteral("frm") + prefix);
    MakeFixedDialog(this, designSize(kind));
    setModal(true);

    // The order is fixed by the option numbers: 0 and 1 stay within the current label, 2 and 3
    // keep the item and go across labels. updateEnabling(), confirmationText() and targets() rely
    // on it.
    const std::array<QString, 4> captions = {
        QStringLiteral("他のすべての項目に複写する"), QStringLiteral("指定した項目に複写する"),
        QStringLiteral("他のすべてのラベルに複写する"), QStringLiteral("指定したラベルに複写する")};
    const std::array<int, 4> tops = {180, 540, 1380, 1740};
    for (int i = 0; i < 4; ++i) {
        options_[i] = new QRadioButton(captions[i], this);
        options_[i]->setObjectName(ArrayName(QStringLiteral("opt") + prefix, i));
        PlaceTwipsFitted(options_[i], 240, tops[i], 2880, 300);
        // No option is checked in this constructor, because the slot uses the lists and captions
        // created further down.
        connect(options_[i], &QRadioButton::toggled, this, &CopyDialog::updateEnabling);
    }

    itemList_ = new QComboBox(this);
    itemList_->setObjectName(QStringLiteral("cmd") + prefix + QStringLiteral("Item"));
    PlaceTwips(itemList_, 480, 900, 660, 330);
    itemLabel_ = new QLabel(QStringLiteral("番目の項目に複写する"), this);
    itemLabel_->setObjectName(QStringLiteral("lbl") + prefix + QStringLiteral("Item"));
    PlaceTwipsFitted(itemLabel_, 1215, 900, 1980, 330);

    labelList_ = new QComboBox(this);
    labelList_->setObjectName(QStringLiteral("cmd") + prefix + QStringLiteral("Label"));
    PlaceTwips(labelList_, 480, 2100, 660, 330);
    labelLabel_ = new QLabel(QStringLiteral("番目のラベルに複写する"), this);
    labelLabel_->setObjectName(QStringLiteral("lbl") + prefix + QStringLiteral("Label"));
    PlaceTwipsFitted(labelLabel_, 1215, 2100, 1980, 330);
    // The list's name for a screen reader is the text beside it.
    itemLabel_->setBuddy(itemList_);
    labelLabel_->setBuddy(labelList_);
    // Typing a number picks it, in full-width digits too.
    AsciiNumberTyping::install(itemList_);
    AsciiNumberTyping::install(labelList_);

    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    PlaceTwips(cancel, 1740, 2820, 1230, 360);
    auto* decision = new QPushButton(QStringLiteral("実行"), this);
    decision->setObjectName(QStringLiteral("cmdDecision"));
    PlaceTwips(decision, 390, 2820, 1230, 360);
    decision->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(decision, &QPushButton::clicked, this, &CopyDialog::execute);

    // Tab order: the options, the lists, then the buttons as they stand.
    setTabOrder(options_[0], options_[1]);
    setTabOrder(options_[1], itemList_);
    setTabOrder(itemList_, options_[2]);
    setTabOrder(options_[2], options_[3]);
    setTabOrder(options_[3], labelList_);
    setTabOrder(labelList_, decision);
    setTabOrder(decision, cancel);
}

// Has to run before the dialog is shown, since the constructor leaves the lists empty. The label
// count is asked of the parent here, so the list matches what it offers at this moment.
void CopyDialog::PrepareCopyDialog() {
    itemList_->clear();
    for (int n = 1; n <= 10; ++n)
        itemList_->addItem(QString::number(n));
    itemList_->setCurrentIndex(0);
    labelList_->clear();
    for (int n = 1; n <= parent_.offeredLabelCount(); ++n)
        labelList_->addItem(QString::number(n));
    labelList_->setCurrentIndex(0);
    options_[0]->setChecked(true);
    // Called explicitly because setChecked() emits no toggled signal when the option is already
    // checked.
    updateEnabling();
}

// Falls back to option 0 when no button is checked.
int CopyDialog::selectedOption() const {
    for (int i = 0; i < 4; ++i) {
        if (options_[i]->isChecked())
            return i;
    }
    return 0;
}

void CopyDialog::updateEnabling() {
    const int option = selectedOption();
    // Each list belongs to one option, 1 for the item and 3 for the label; the caption beside it
    // is greyed with it.
    itemList_->setEnabled(option == 1);
    itemLabel_->setEnabled(option == 1);
    labelList_->setEnabled(option == 3);
    labelLabel_->setEnabled(option == 3);
}

// sourceItem counts from 0, while item and label are texts from the lists and already count from
// 1. Option 1 with source 2 and item "5" therefore asks about copying 項目 3 to 項目 5.
QString CopyDialog::confirmationText(int option, int sourceItem, const QString& item,
                                     const QString& label) {
    const QString head = QStringLiteral("項目 ") + QString::number(sourceItem + 1) +
                         QStringLiteral(" に入力されている設定情報を、");
    switch (option) {
    case 0:
        return QStringLiteral("項目 ") + QString::number(sourceItem + 1) +
               QStringLiteral(" に入力されている設定情報を、すべての項目に") +
               QStringLiteral("複写します、よろしいですか？");
    case 1:
        return head + QStringLiteral("項目 ") + item.trimmed() +
               QStringLiteral(" に複写します、よろしいですか？");
    case 2:
        return QStringLiteral("項目 ") + QString::number(sourceItem + 1) +
               QStringLiteral(" に入力されている設定情報を、すべてのレーベルに") +
               QStringLiteral("複写します、よろしいですか？");
    default:
        return head + QStringLiteral("レーベル ") + label.trimmed() +
               QStringLiteral(" に複写します、よろしいですか？");
    }
}

// Gives the cells to write, counted from 0, from list numbers counted from 1. Option 1 on label 4
// with item 7 gives the cell {4, 6}; option 2 with source 2 and three labels gives {0, 2}, {1, 2}
// and {2, 2}. Options 0 and 2 do not leave out the source's own cell, so the receiver has to cope
// with a copy onto itself.
QList<CellRef> CopyDialog::targets(int option, int currentLabel, int sourceItem, int item,
                                   int label, int labelCount) {
    QList<CellRef> cells;
    switch (option) {
    case 0:
        for (int i = 0; i < 10; ++i)
            cells.append({currentLabel, i});
        break;
    case 1:
        cells.append({currentLabel, item - 1});
        break;
    case 2:
        for (int k = 0; k < labelCount; ++k)
            cells.append({k, sourceItem});
        break;
    default:
        cells.append({label - 1, sourceItem});
        break;
    }
    return cells;
}

void CopyDialog::execute() {
    const int option = selectedOption();
    const QString item = itemList_->currentText().trimmed();
    const QString label = labelList_->currentText().trimmed();
    const PromptRequest request =
        MessageRequest(confirmationText(option, parent_.copySourceItem(), item, label),
                       PromptIcon::Question, PromptButtons::OkCancel);
    // Any answer but OK returns with the dialog still open and nothing copied, so the user can
    // choose another target.
    if (prompt_.ask(request) != PromptAnswer::Ok)
        return;

    const QList<CellRef> cells = targets(option, parent_.currentLabel(), parent_.copySourceItem(),
                                         item.toInt(), label.toInt(), parent_.offeredLabelCount());
    parent_.copySourceTo(cells);
    // Only options 0 and 1 change other rows of the label on display. Options 2 and 3 write to
    // other labels or onto the source cell itself, so the visible rows stay as they are.
    if (option == 0 || option == 1) {
        QList<int> rows;
        for (const CellRef& cell : cells)
            rows.append(cell.item);
        // Comes after the copy, so that the parent redraws the rows from the new contents.
        parent_.refreshRows(rows);
    }
    accept();
}

void RunCopyDialog(CopyKind kind, CopyParent& parent, UserPrompt& prompt, QWidget* owner) {
    CopyDialog dialog(kind, parent, prompt, owner);
    // Declared after the dialog and so destroyed before it: the scope does not outlast the window
    // it points to.
    const PromptOwnerScope prompts(prompt, &dialog);
    {
        // The inner block ends this object before exec(), so it covers the preparation and not the
        // time the user spends in the dialog.
        BusyPointer busy;
        dialogs::FitOnScreen(&dialog);
        CentreOverOwner(owner, &dialog);
        dialog.setWindowTitle(QStringLiteral("複写先の指定"));
        dialog.PrepareCopyDialog();
    }
    dialog.exec();
}

} // namespace torvan
