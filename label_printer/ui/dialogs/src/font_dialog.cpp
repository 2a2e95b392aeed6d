#include "ui/dialogs/font_dialog.h"

#include "model/label_sheet.h"
#include "model/number_text.h"
#include "render/font_faces.h"
#include "render/fonts.h"
#include "ui/dialogs/number_input.h"
#include "ui/dialogs/text_from_start.h"
#include "window_placement/twips.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace torvan {

namespace dialogs {

namespace {

constexpr double kSmallestSize = 1;
constexpr double kLargestSize = 1638;

const QStringList& ListedSizes() {
    static const QStringList sizes = {
        QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("10.5"),
        QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
        QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"),
        QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"),
        QStringLiteral("72")};
    return sizes;
}

// A size from the size box, or 0 when the text is no size the dialog takes.
double SizeOf(const QString& text) {
    const double size = ParseTypedFloat(text).value_or(0.0f); // the sheet keeps a float
    return size >= kSmallestSize && size <= kLargestSize ? size : 0;
}

QListWidget* MakeList(QWidget* parent, const QString& name, int widthTwips) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(1800));
    return list;
}

} // namespace

QString FontStyleCaption(int code) {
    switch (code) {
    case kStyleItalic:
        return QStringLiteral("斜体");
    case kStyleBold:
        return QStringLiteral("太字");
    case kStyleBoldItalic:
        return QStringLiteral("太字 斜体");
    default:
        return QStringLiteral("標準");
    }
}

FontDialog::FontDialog(const FontChoice& preset, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fontDialog"));
    setWindowTitle(QStringLiteral("フォントの指定"));
    setModal(true);
    buildControls();

    fillFaces(preset.name);
    SetTextFromStart(faceBox_, preset.name);
    faceTyped(preset.name);
    const int style =
        preset.style >= kStyleRegular && preset.style <= kStyleBoldItalic ? preset.style : 0;
    styleList_->setCurrentRow(style);
    if (preset.size > 0)
        SetTextFromStart(sizeBox_, ShortestDecimal(preset.size));
    sizeTyped(sizeBox_->text());
    updateSample();
}

void FontDialog::buildControls() {
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    const auto column = [&](int col, const QString& caption, const QString& boxName,
                            QLineEdit*& box, QListWidget* list) {
        // The size is a number, typed with the input method on as often as not.
        box = list == sizeList_ ? new NumberLineEdit(this) : new StartShowingLineEdit(this);
        box->setObjectName(boxName);
        box->setFixedWidth(list->width());
        auto* label = new QLabel(caption, this);
        label->setBuddy(list == styleList_ ? static_cast<QWidget*>(list) : box);
        grid->addWidget(label, 0, col);
        grid->addWidget(box, 1, col);
        grid->addWidget(list, 2, col);
    };
    faceList_ = MakeList(this, QStringLiteral("lstFontName"), 3300);
    styleList_ = MakeList(this, QStringLiteral("lstFontStyle"), 1650);
    sizeList_ = MakeList(this, QStringLiteral("lstFontSize"), 900);
    faceList_->setAccessibleName(QStringLiteral("フォント名の一覧"));
    styleList_->setAccessibleName(QStringLiteral("スタイルの一覧"));
    sizeList_->setAccessibleName(QStringLiteral("サイズの一覧"));
    column(0, QStringLiteral("フォント名(&F):"), QStringLiteral("txtFontName"), faceBox_,
           faceList_);
    column(1, QStringLiteral("スタイル(&Y):"), QStringLiteral("txtFontStyle"), styleBox_,
           styleList_);
    column(2, QStringLiteral("サイズ(&S):"), QStringLiteral("txtFontSize"), sizeBox_, sizeList_);
    grid->setVerticalSpacing(2);
    grid->setRowMinimumHeight(3, 6);

    // The style is chosen in its list: the read-only box above it shows the
    // choice and takes no focus, and Alt+Y goes to the list.
    styleBox_->setReadOnly(true);
    styleBox_->setFocusPolicy(Qt::NoFocus);
    for (int code = kStyleRegular; code <= kStyleBoldItalic; ++code)
        styleList_->addItem(FontStyleCaption(code));
    sizeList_->addItems(ListedSizes());
    AsciiNumberTyping::install(sizeList_);
    sizeBox_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}([.][0-9]{0,2})?")), sizeBox_));

    auto* sampleFrame = new QGroupBox(QStringLiteral("サンプル"), this);
    sampleFrame->setObjectName(QStringLiteral("fraSample"));
    auto* sampleLayout = new QVBoxLayout(sampleFrame);
    sample_ = new QLabel(QStringLiteral("Aaあぁアァ亜宇"), sampleFrame);
    sample_->setObjectName(QStringLiteral("lblSample"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setFixedHeight(TwipsToPixels(900));
    sample_->setMinimumWidth(TwipsToPixels(3300));
    sampleLayout->addWidget(sample_);
    grid->addWidget(sampleFrame, 4, 0, 1, 3);

    buttons_ = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton* ok = buttons_->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setText(QStringLiteral("OK"));
    QPushButton* cancel = buttons_->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setText(QStringLiteral("キャンセル"));
    ok->setDefault(true);
    // Plain captions, as on every other button of the program.
    ok->setIcon(QIcon());
    cancel->setIcon(QIcon());
    grid->addWidget(buttons_, 1, 3, 2, 1, Qt::AlignTop);
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        if (choiceComplete())
            accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Tab goes down each column, a box and then its list, and then to the
    // buttons beside them.
    QWidget* const chain[] = {faceBox_, faceList_, styleList_, sizeBox_, sizeList_, ok, cancel};
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        setTabOrder(chain[i], chain[i + 1]);

    connect(faceBox_, &QLineEdit::textEdited, this, &FontDialog::faceTyped);
    connect(sizeBox_, &QLineEdit::textEdited, this, &FontDialog::sizeTyped);
    // A choice in a list shows in the box above it.
    const std::pair<QListWidget*, QLineEdit*> choices[] = {
        {faceList_, faceBox_}, {styleList_, styleBox_}, {sizeList_, sizeBox_}};
    for (const auto& [list, box] : choices) {
        connect(list, &QListWidget::currentItemChanged, this,
                [this, box](QListWidgetItem* item) { showChoice(box, item); });
    }
    for (QLineEdit* box : {faceBox_, sizeBox_}) {
        connect(box, &QLineEdit::textChanged, this,
                [this] { buttons_->button(QDialogButtonBox::Ok)->setEnabled(choiceComplete()); });
    }
}

// The installed faces, each under its one name (render/font_faces.h: the
// Japanese family name where the face has one, whatever the desktop's
// language), with the Windows faces that the program stands in for, and the
// preset name when it names none of them.
void FontDialog::fillFaces(const QString& preset) {
    faces_ = InstalledFontFaces();
    QStringList names;
    for (const FontFace& face : faces_)
        names.append(face.name);
    if (!preset.trimmed().isEmpty() && !FindFontFace(faces_, preset) &&
        !names.contains(preset, Qt::CaseInsensitive))
        names.append(preset);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    faceList_->addItems(names);
}

// The list's entry of the face that text names, in any of its languages.
QListWidgetItem* FontDialog::listedFace(const QString& text) const {
    const QList<QListWidgetItem*> exact = faceList_->findItems(text, Qt::MatchExactly);
    if (!exact.isEmpty())
        return exact.first();
    QString name = text;
    if (const FontFace* face = FindFontFace(faces_, text))
        name = face->name;
    for (int row = 0; row < faceList_->count(); ++row) {
        if (faceList_->item(row)->text().compare(name, Qt::CaseInsensitive) == 0)
            return faceList_->item(row);
    }
    return nullptr;
}

// Typing in the face box moves the list to the face it names or to the
// first one that begins with the text, and leaves the typed text alone.
void FontDialog::faceTyped(const QString& text) {
    QListWidgetItem* item = listedFace(text);
    if (!item && !text.isEmpty()) {
        for (int row = 0; row < faceList_->count() && !item; ++row) {
            if (faceList_->item(row)->text().startsWith(text, Qt::CaseInsensitive))
                item = faceList_->item(row);
        }
    }
    // The beginning of a face's name in another of its languages.
    for (qsizetype i = 0; !item && !text.isEmpty() && i < faces_.size(); ++i) {
        for (const QString& name : faces_[i].names) {
            if (name.startsWith(text, Qt::CaseInsensitive)) {
                item = listedFace(faces_[i].name);
                break;
            }
        }
    }
    if (!item)
        return;
    {
        const QSignalBlocker blocker(faceList_);
        faceList_->setCurrentItem(item);
    }
    faceList_->scrollToItem(item, QAbstractItemView::PositionAtTop);
    updateSample();
}

void FontDialog::sizeTyped(const QString& text) {
    const double size = SizeOf(text);
    const QSignalBlocker blocker(sizeList_);
    sizeList_->setCurrentRow(-1);
    for (int row = 0; row < sizeList_->count(); ++row) {
        if (size > 0 && SizeOf(sizeList_->item(row)->text()) == size) {
            sizeList_->setCurrentRow(row);
            sizeList_->scrollToItem(sizeList_->item(row));
        }
    }
    updateSample();
}

void FontDialog::showChoice(QLineEdit* box, QListWidgetItem* item) {
    if (!item)
        return;
    SetTextFromStart(box, item->text());
    updateSample();
}

bool FontDialog::choiceComplete() const {
    return listedFace(faceBox_->text()) != nullptr && SizeOf(sizeBox_->text()) > 0;
}

FontChoice FontDialog::choice() const {
    FontChoice chosen;
    if (QListWidgetItem* face = listedFace(faceBox_->text()))
        chosen.name = face->text();
    else if (faceList_->currentItem())
        chosen.name = faceList_->currentItem()->text();
    chosen.size = float(SizeOf(sizeBox_->text()));
    chosen.style = std::max(0, styleList_->currentRow());
    return chosen;
}

// The sample in the chosen face, style and size; bold and italic that a
// face lacks are drawn emboldened and slanted, as on the sheet.
void FontDialog::updateSample() {
    if (!sample_)
        return;
    const FontChoice shown = choice();
    QFont font(shown.name.isEmpty() ? sample_->font().family() : shown.name);
    font.setPointSizeF(shown.size > 0 ? shown.size : sample_->font().pointSizeF());
    font.setBold(shown.style == kStyleBold || shown.style == kStyleBoldItalic);
    font.setItalic(shown.style == kStyleItalic || shown.style == kStyleBoldItalic);
    sample_->setFont(font);
}

} // namespace dialogs

bool ChooseFont(QWidget* parent, FontChoice& choice) {
    dialogs::FontDialog dialog(choice, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.choice();
    return true;
}

} // namespace torvan
