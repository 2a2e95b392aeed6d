/*
 * Lets the user choose how the rows of a separated text file are laid onto labels, and shows the
 * outcome before it is accepted. The bytes are kept so that another encoding can be tried without
 * the file; the latest reading is kept beside them. Each change of a choice ends in showPreview,
 * which rebuilds the table and the messages from that reading. No label is changed here: the
 * caller gets the choices back and acts on them.
 */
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

// Labels count from 0 inside and from 1 on screen: label 0 is shown as №1.
QString LabelName(int label) {
    return QStringLiteral("№%1").arg(label + 1);
}

} // namespace

TextImportDialog::TextImportDialog(const CsvReadResult& read, int labelCount, QWidget* parent)
    : QDialog(parent), bytes_(read.bytes), shown_(read),
      labelCount_(std::clamp(labelCount, 1, kLabelCapacity)) {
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
    PlaceTwips(chkHeaderRow_, 3360, 150, 3600, 330);

    auto* lblEncoding = new QLabel(QStringLiteral("文字コード："), this);
    lblEncoding->setObjectName(QStringLiteral("lblEncoding"));
    PlaceTwips(lblEncoding, 7080, 165, 1200, 300);
    cboEncoding_ = new QComboBox(this);
    cboEncoding_->setObjectName(QStringLiteral("cboEncoding"));
    // The choice is kept as each entry's data, so shownEncoding does not depend on the order of
    // the entries or their captions.
    cboEncoding_->addItem(QStringLiteral("自動"), int(CsvEncodingChoice::Automatic));
    cboEncoding_->addItem(QStringLiteral("UTF-8"), int(CsvEncodingChoice::Utf8));
    cboEncoding_->addItem(QStringLiteral("シフトJIS"), int(CsvEncodingChoice::Cp932));
    PlaceTwips(cboEncoding_, 8280, 120, 1800, 360);

    grdPreview_ = new QTableWidget(this);
    grdPreview_->setObjectName(QStringLiteral("grdPreview"));
    grdPreview_->setAccessibleName(QStringLiteral("読み込む内容"));
    grdPreview_->setColumnCount(kItemCount);
    QStringList headers;
    for (int item = 0; item < kItemCount; ++item)
        headers << ItemCaption(item);
    grdPreview_->setHorizontalHeaderLabels(headers);
    grdPreview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPreview_->setSelectionMode(QAbstractItemView::NoSelection);
    grdPreview_->setWordWrap(false);
    grdPreview_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    PlaceTwips(grdPreview_, 120, 600, 9960, 3900);

    lblSummary_ = new QLabel(this);
    lblSummary_->setObjectName(QStringLiteral("lblSummary"));
    PlaceTwips(lblSummary_, 120, 4620, 9960, 300);

    lblReading_ = new QLabel(this);
    lblReading_->setObjectName(QStringLiteral("lblReading"));
    PlaceTwips(lblReading_, 120, 5145, 7300, 300);

    cmdDecision_ = new QPushButton(QStringLiteral("確定"), this);
    auto* cmdDecision = cmdDecision_;
    cmdDecision->setObjectName(QStringLiteral("cmdDecision"));
    cmdDecision->setDefault(true);
    PlaceTwips(cmdDecision, 7560, 5100, 1140, 390);
    auto* cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    PlaceTwips(cmdCancel, 8820, 5100, 1140, 390);

    // Connected after the lists are filled. The first entry added to a combo box becomes current
    // and signals a change, which would otherwise run the preview before the table and labels
    // exist; the first preview is called at the end instead.
    connect(cboFirstLabel_, &QComboBox::currentIndexChanged, this, &TextImportDialog::showPreview);
    connect(chkHeaderRow_, &QCheckBox::toggled, this, &TextImportDialog::showPreview);
    connect(cboEncoding_, &QComboBox::currentIndexChanged, this, &TextImportDialog::readAgain);
    connect(cmdDecision, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    CentreOverOwner(parent, this);
    setWindowTitle(QStringLiteral("テキストの読み込み"));
    showPreview();
}

CsvPlacementOptions TextImportDialog::shownOptions() const {
    CsvPlacementOptions options;
    // A combo box with nothing chosen gives -1, which is taken as the first label.
    options.firstLabel = std::max(0, cboFirstLabel_->currentIndex());
    options.skipHeader = chkHeaderRow_->isChecked();
    options.labelCount = labelCount_;
    return options;
}

CsvEncodingChoice TextImportDialog::shownEncoding() const {
    return CsvEncodingChoice(cboEncoding_->currentData().toInt());
}

QString TextImportDialog::encodingName(CsvEncoding encoding) {
    switch (encoding) {
    case CsvEncoding::Utf8WithBom:
        return QStringLiteral("UTF-8 (BOM 付き)");
    case CsvEncoding::Cp932:
        return QStringLiteral("シフトJIS");
    case CsvEncoding::Utf16:
        return QStringLiteral("UTF-16");
    // Plain UTF-8 leaves the switch and gets the name returned at the end, as would a value not
    // listed.
    case CsvEncoding::Utf8:
        break;
    }
    return QStringLiteral("UTF-8");
}

QString TextImportDialog::separatorName(CsvSeparator separator) {
    return separator == CsvSeparator::Tab ? QStringLiteral("タブ") : QStringLiteral("コンマ");
}

// The file's bytes read in the encoding chosen now.
void TextImportDialog::readAgain() {
    BusyPointer busy;
    // A failed reading replaces the earlier one as well, so the preview does not go on showing
    // rows from another encoding.
    shown_ = ParseCsvBytes(bytes_, shownEncoding());
    showPreview();
}

// The labels as they will be filled; while a field cannot be stored, the
// rows as the file has them (the command then names the field).
void TextImportDialog::showPreview() {
    // Only a failed reading disables the button. It is set on each pass, so choosing an encoding
    // that works enables it again.
    cmdDecision_->setEnabled(shown_.ok());
    if (!shown_.ok()) {
        grdPreview_->clearContents();
        grdPreview_->setRowCount(0);
        lblSummary_->setText(QStringLiteral("この文字コードでは読み込むことができません."));
        lblReading_->clear();
        return;
    }
    const CsvTable& table = shown_.table;
    lblReading_->setText(QStringLiteral("文字コード：%1　区切り：%2")
                             .arg(encodingName(table.encoding), separatorName(table.separator)));
    const CsvPlacementOptions options = shownOptions();
    const CsvPlacement placement = PlaceCsvRows(table, options);
    QList<CsvPlacedLabel> shown = placement.labels;
    // The rows are placed by hand here, in file order. With the header skipped and first label 2,
    // row 1 goes to label 2 and row 3 to label 4; rows past the last label are left out.
    if (placement.unstorable) {
        const int firstRow = options.skipHeader ? 1 : 0;
        for (int row = firstRow; row < table.rows.size(); ++row) {
            const int label = options.firstLabel + row - firstRow;
            if (label >= options.labelCount)
                break;
            CsvPlacedLabel raw;
            raw.label = label;
            for (int column = 0; column < table.rows[row].size(); ++column)
                raw.texts[size_t(column)] = table.rows[row][column];
            shown.append(raw);
        }
    }
    grdPreview_->clearContents();
    // The row count is set before the items and row headings, because the table takes them only
    // for rows it has. It owns the items given to it and deletes them when they are cleared.
    grdPreview_->setRowCount(int(shown.size()));
    QStringList labels;
    for (int row = 0; row < shown.size(); ++row) {
        labels << LabelName(shown[row].label);
        for (int item = 0; item < kItemCount; ++item)
            grdPreview_->setItem(row, item, new QTableWidgetItem(shown[row].texts[size_t(item)]));
    }
    grdPreview_->setVerticalHeaderLabels(labels);

    // Three rows from label 2 on are summed up as 3 rows into №3 to №5. The first and last names
    // come from the rows shown, so an empty list has to be handled apart.
    QString summary = shown.isEmpty()
                          ? QStringLiteral("読み込む行はありません.")
                          : QStringLiteral("%1 行を %2 ～ %3 に読み込みます.")
                                .arg(shown.size())
                                .arg(LabelName(shown.first().label), LabelName(shown.last().label));
    // Rows and cells that find no place are counted in sentences of their own, added only when
    // there are some.
    if (placement.rowsNotTaken > 0)
        summary += QStringLiteral(" 後の %1 行は読み込みません.").arg(placement.rowsNotTaken);
    if (placement.cellsNotTaken > 0)
        summary += QStringLiteral(" %1 列目より後の %2 個のセルは読み込みません.")
                       .arg(kItemCount)
                       .arg(placement.cellsNotTaken);
    lblSummary_->setText(summary);
}

// Gives nothing when the dialog is cancelled or closed. Otherwise the choices are read while the
// dialog still exists. The encoding returned is the entry chosen, so it can be "automatic" rather
// than the encoding that was found.
std::optional<CsvImportChoice> ChooseTextPlacement(const CsvReadResult& read, int labelCount,
                                                   QWidget* parent) {
    TextImportDialog dialog(read, labelCount, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return CsvImportChoice{dialog.shownOptions(), dialog.shownEncoding()};
}

} // namespace torvan
