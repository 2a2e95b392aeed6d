#include "ui/dialogs/text_import_dialog.h"

#include "model/number_text.h"
#include "model/prompt.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace torvan {

namespace {

// As the dialogs show the items: 項目１ … 項目９, 項目10.
QString ItemHeader(int item) {
    return QStringLiteral("項目") + FullWidthNumber(item + 1);
}

QString LabelName(int label) {
    return QStringLiteral("№%1").arg(label + 1);
}

} // namespace

TextImportDialog::TextImportDialog(const CsvTable& table, int labelCount, QWidget* parent)
    : QDialog(parent), table_(table), labelCount_(std::clamp(labelCount, 1, kLabelCapacity)) {
    BusyPointer busy;
    setObjectName(QStringLiteral("frmTextImport"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(kDesignSize));

    auto* lblFirstLabel = new QLabel(QStringLiteral("最初のレーベル："), this);
    lblFirstLabel->setObjectName(QStringLiteral("lblFirstLabel"));
    PlaceTwips(lblFirstLabel, 120, 165, 1800, 300);
    cboFirstLabel_ = new QComboBox(this);
    cboFirstLabel_->setObjectName(QStringLiteral("cboFirstLabel"));
    for (int label = 0; label < labelCount_; ++label)
        cboFirstLabel_->addItem(LabelName(label));
    PlaceTwips(cboFirstLabel_, 1920, 120, 1080, 360);

    chkHeaderRow_ = new QCheckBox(QStringLiteral("1 行目は見出し (読み込まない)"), this);
    chkHeaderRow_->setObjectName(QStringLiteral("chkHeaderRow"));
    PlaceTwips(chkHeaderRow_, 3360, 150, 4200, 330);

    grdPreview_ = new QTableWidget(this);
    grdPreview_->setObjectName(QStringLiteral("grdPreview"));
    grdPreview_->setColumnCount(kItemCount);
    QStringList headers;
    for (int item = 0; item < kItemCount; ++item)
        headers << ItemHeader(item);
    grdPreview_->setHorizontalHeaderLabels(headers);
    grdPreview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPreview_->setSelectionMode(QAbstractItemView::NoSelection);
    grdPreview_->setWordWrap(false);
    grdPreview_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    PlaceTwips(grdPreview_, 120, 600, 9960, 3900);

    lblSummary_ = new QLabel(this);
    lblSummary_->setObjectName(QStringLiteral("lblSummary"));
    PlaceTwips(lblSummary_, 120, 4620, 9960, 300);

    auto* cmdDecision = new QPushButton(QStringLiteral("確定"), this);
    cmdDecision->setObjectName(QStringLiteral("cmdDecision"));
    cmdDecision->setDefault(true);
    PlaceTwips(cmdDecision, 7560, 5100, 1140, 390);
    auto* cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    PlaceTwips(cmdCancel, 8820, 5100, 1140, 390);

    connect(cboFirstLabel_, &QComboBox::currentIndexChanged, this, &TextImportDialog::showPreview);
    connect(chkHeaderRow_, &QCheckBox::toggled, this, &TextImportDialog::showPreview);
    connect(cmdDecision, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    CentreOverOwner(parent, this);
    setWindowTitle(QStringLiteral("テキストの読み込み"));
    showPreview();
}

CsvPlacementOptions TextImportDialog::shownOptions() const {
    CsvPlacementOptions options;
    options.firstLabel = std::max(0, cboFirstLabel_->currentIndex());
    options.skipHeader = chkHeaderRow_->isChecked();
    options.labelCount = labelCount_;
    return options;
}

// The labels as they will be filled; while a field cannot be stored, the
// rows as the file has them (the command then names the field).
void TextImportDialog::showPreview() {
    const CsvPlacementOptions options = shownOptions();
    const CsvPlacement placement = PlaceCsvRows(table_, options);
    QList<CsvPlacedLabel> shown = placement.labels;
    if (placement.unstorable) {
        const int firstRow = options.skipHeader ? 1 : 0;
        for (int row = firstRow; row < table_.rows.size(); ++row) {
            const int label = options.firstLabel + row - firstRow;
            if (label >= options.labelCount)
                break;
            CsvPlacedLabel raw;
            raw.label = label;
            for (int column = 0; column < table_.rows[row].size(); ++column)
                raw.texts[size_t(column)] = table_.rows[row][column];
            shown.append(raw);
        }
    }
    grdPreview_->clearContents();
    grdPreview_->setRowCount(int(shown.size()));
    QStringList labels;
    for (int row = 0; row < shown.size(); ++row) {
        labels << LabelName(shown[row].label);
        for (int item = 0; item < kItemCount; ++item)
            grdPreview_->setItem(row, item, new QTableWidgetItem(shown[row].texts[size_t(item)]));
    }
    grdPreview_->setVerticalHeaderLabels(labels);

    QString summary = shown.isEmpty()
                          ? QStringLiteral("読み込む行はありません.")
                          : QStringLiteral("%1 行を %2 ～ %3 に読み込みます.")
                                .arg(shown.size())
                                .arg(LabelName(shown.first().label), LabelName(shown.last().label));
    if (placement.rowsNotTaken > 0)
        summary += QStringLiteral(" 後の %1 行は読み込みません.").arg(placement.rowsNotTaken);
    lblSummary_->setText(summary);
}

std::optional<CsvPlacementOptions> ChooseTextPlacement(const CsvTable& table, int labelCount,
                                                       QWidget* parent) {
    TextImportDialog dialog(table, labelCount, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.shownOptions();
}

} // namespace torvan
