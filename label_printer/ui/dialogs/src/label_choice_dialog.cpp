/*
 * Shows the label sheet as a scaled map of checkable buttons, one for each label, and hands back
 * the set that the user ticked. The constructor lays out the window, has buildMap fill the map and
 * then wires the push buttons. From then on the checked states of the toggles are the record of
 * the choice: setAll writes them, choice reads them, and the print button is enabled from them.
 * ChooseLabels runs the dialog modally and returns no value when it is cancelled or nothing is
 * ticked.
 */
#include "ui/dialogs/label_choice_dialog.h"

#include "ui/dialogs/dialog_layout.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace torvan {

using namespace dialogs;

namespace {

// The map's height on the screen, twips; its width follows the sheet.
constexpr int kMapHeight = 6000;
// These sizes are twips too, 1440 to the inch, so a button is 1230 / 1440, or about 0.85 inch,
// wide.
constexpr int kMargin = 180;
constexpr int kButtonWidth = 1230;
constexpr int kButtonHeight = 330;
constexpr int kButtonGap = 120;
constexpr int kHintHeight = 300;

// Before the caption of a ticked label, and the room it takes on one that
// is not, so that the captions do not move.
const QString kTick = QStringLiteral("✔ ");
const QString kNoTick = QStringLiteral("　");

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // A push button in a QDialog is auto-default unless told otherwise, and would take over Enter
    // when it has the focus. With this off, Enter stays with the one button that is given
    // setDefault.
    button->setAutoDefault(false);
    return button;
}

} // namespace

LabelChoiceDialog::LabelChoiceDialog(const LabelSheet& sheet, const LabelStock& stock,
                                     const LabelChoice& chosen, QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmLabelChoice"));
    setWindowTitle(QStringLiteral("ラベルを選んで印刷"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0)); // as the other dialogs
    setPalette(grey);

    // Keeps the proportions of the sheet: 210 by 297 gives 6000 * 210 / 297, rounded to 4242. The
    // sheet height must not be zero, as it is a divisor here and in buildMap.
    const int mapWidth = qRound(double(kMapHeight) * stock.sheetWidth / stock.sheetHeight);
    const int buttonsWidth = 4 * kButtonWidth + 3 * kButtonGap;
    // The wider of map and button row decides. The row takes 4 * 1230 + 3 * 120 = 5280, so a map
    // of 4242 leaves the window at 5280 + 360 = 5640, and the map is centred in it.
    const int width = std::max(mapWidth, buttonsWidth) + 2 * kMargin;
    const int mapTop = kMargin + kHintHeight + kButtonGap;
    const int buttonsTop = mapTop + kMapHeight + kButtonGap + 60;
    const QSize design(width, buttonsTop + kButtonHeight + kMargin);
    MakeFixedDialog(this, design);

    auto* hint = new QLabel(QStringLiteral("印刷するラベルをクリックして選んでください。"), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    PlaceTwipsFitted(hint, kMargin, kMargin, width - 2 * kMargin, kHintHeight);

    map_ = new QFrame(this);
    map_->setObjectName(QStringLiteral("picSheetMap"));
    static_cast<QFrame*>(map_)->setFrameStyle(QFrame::Box | QFrame::Plain);
    map_->setAutoFillBackground(true);
    QPalette white = map_->palette();
    white.setColor(QPalette::Window, Qt::white);
    map_->setPalette(white);
    // The map needs its size before buildMap runs, because the scale there is taken from its
    // height on the screen.
    PlaceTwips(map_, (width - mapWidth) / 2, mapTop, mapWidth, kMapHeight);
    buildMap(sheet, stock, chosen);

    int left = (width - buttonsWidth) / 2;
    // Each call moves left on by one button and one gap, so the order of the calls below is the
    // order on the screen.
    auto place = [&](QPushButton* button) {
        PlaceTwips(button, left, buttonsTop, kButtonWidth, kButtonHeight);
        left += kButtonWidth + kButtonGap;
    };
    auto* all = MakeButton(this, QStringLiteral("cmdSelectAll"), QStringLiteral("全て選択"));
    auto* none = MakeButton(this, QStringLiteral("cmdClearAll"), QStringLiteral("全て解除"));
    print_ = MakeButton(this, QStringLiteral("cmdPrint"), QStringLiteral("印刷"));
    auto* cancel = MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("ｷｬﾝｾﾙ"));
    place(all);
    place(none);
    place(print_);
    place(cancel);
    print_->setDefault(true);
    connect(all, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(print_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The toggles got their first state before their signals were connected, so the print button
    // has to be set once by hand.
    updatePrintButton();
    CentreOverOwner(owner, this);
}

void LabelChoiceDialog::buildMap(const LabelSheet& sheet, const LabelStock& stock,
                                 const LabelChoice& chosen) {
    // Each label where it lies on the sheet, scaled into the map.
    const double scale = double(map_->height()) / stock.sheetHeight;
    // Keeps k below kLabelCapacity whatever the stock says; a negative count gives an empty map.
    const int count = std::clamp(stock.labelCount, 0, kLabelCapacity);
    for (int k = 0; k < count; ++k) {
        const RectD r = LabelRect(stock, k);
        // The label shrinks by one pixel on each side, so that neighbours do not touch. At scale 2
        // a label from 10 to 110 starts at 21 and is 198 wide. The floor of 8 pixels keeps a tiny
        // label clickable.
        const QRect place(qRound(r.left * scale) + 1, qRound(r.top * scale) + 1,
                          std::max(8, qRound((r.right - r.left) * scale) - 2),
                          std::max(8, qRound((r.bottom - r.top) * scale) - 2));
        auto* toggle = new QToolButton(map_);
        toggle->setObjectName(QStringLiteral("labelToggle_%1").arg(k));
        toggle->setCheckable(true);
        // Must come before the connect below: the constructor creates print_ only after buildMap,
        // and a toggled signal at this point would reach it through updatePrintButton.
        toggle->setChecked(chosen.test(k));
        const QString text = FirstPrintedText(sheet, k);
        const bool empty = text.isEmpty();
        // The number, then the label's first text, so that a tape is known
        // by its title.
        const QString number = QStringLiteral("№%1").arg(k + 1);
        const QString caption = empty ? QStringLiteral("空") : text;
        // The label's text goes in with the last arg call, so a "%1" inside it is not taken for a
        // placeholder.
        toggle->setToolTip(empty ? QStringLiteral("ラベル%1（印刷する文字がありません）").arg(k + 1)
                                 : QStringLiteral("ラベル%1：%2").arg(k + 1).arg(text));
        toggle->setProperty("emptyLabel", empty);
        // showTick measures the toggle to cut its text, so the geometry has to be set first.
        toggle->setGeometry(place);
        showTick(toggle, number, caption);
        connect(toggle, &QToolButton::toggled, this, [this, toggle, number, caption] {
            showTick(toggle, number, caption);
            updatePrintButton();
        });
        // The position in toggles_ is the label's index k; choice and labelToggle rely on that.
        toggles_.push_back(toggle);
    }
}

// A ticked label shows a tick before its number and a bold caption, not
// only the pressed look of the style. The text goes on a line of its own
// where the toggle is high enough, and each line is cut to the toggle.
void LabelChoiceDialog::showTick(QToolButton* toggle, const QString& number, const QString& text) {
    const bool ticked = toggle->isChecked();
    QFont font = toggle->font();
    font.setBold(ticked);
    toggle->setFont(font);
    // Measured with the font just set, since a bold caption may need more room than a plain one.
    const QFontMetrics metrics(font);
    const int room = std::max(0, toggle->width() - 8);
    const QString head = (ticked ? kTick : kNoTick) + number;
    const auto cut = [&](const QString& line) {
        return metrics.elidedText(line, Qt::ElideRight, room);
    };
    // Two lines need the height of three: with a line height of 15 pixels, a toggle of 45 gets two
    // lines and one of 44 gets a single line.
    if (toggle->height() >= 3 * metrics.height())
        toggle->setText(cut(head) + QLatin1Char('\n') + cut(text));
    else
        toggle->setText(cut(head + QLatin1Char(' ') + text));
}

LabelChoice LabelChoiceDialog::choice() const {
    // Starts from a fresh value, so a label that was chosen before but has no toggle on this stock
    // is not carried over.
    LabelChoice chosen;
    for (size_t k = 0; k < toggles_.size(); ++k)
        chosen.set(k, toggles_[k]->isChecked());
    return chosen;
}

QToolButton* LabelChoiceDialog::labelToggle(int k) const {
    return k >= 0 && k < int(toggles_.size()) ? toggles_[size_t(k)] : nullptr;
}

void LabelChoiceDialog::setAll(bool ticked) {
    // setChecked emits toggled only where the state changes, and that signal redraws the caption
    // and updates the print button. Nothing more is needed here.
    for (QToolButton* toggle : toggles_)
        toggle->setChecked(ticked);
}

void LabelChoiceDialog::updatePrintButton() {
    print_->setEnabled(choice().any());
}

std::optional<LabelChoice> ChooseLabels(const LabelSheet& sheet, const LabelStock& stock,
                                        const LabelChoice& chosen, QWidget* owner) {
    LabelChoiceDialog dialog(sheet, stock, chosen, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const LabelChoice result = dialog.choice();
    // The print button is disabled while nothing is ticked, but the dialog could be accepted in
    // another way. This check keeps the rule that a returned choice has at least one label.
    if (result.none())
        return std::nullopt;
    return result;
}

} // namespace torvan
