#pragma once
// frmTextImport, the dialog of テキストの読み込み: where the rows of a list
// of texts go (the first label, whether the first row is a header) and how
// its bytes are read (自動, UTF-8, シフトJIS), over a preview of the labels
// as they will be filled, row by row, with the encoding and separator taken.

#include "files/label_csv.h"

#include <QDialog>
#include <QSize>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace torvan {

class TextImportDialog final : public QDialog {
    Q_OBJECT
public:
    // The dialog's design size (twips).
    static constexpr QSize kDesignSize{10200, 5700};

    // read: the file as read automatically, its bytes kept for another
    // encoding.
    TextImportDialog(const CsvReadResult& read, int labelCount, QWidget* parent = nullptr);

    // What the controls show now.
    CsvPlacementOptions shownOptions() const;
    CsvEncodingChoice shownEncoding() const;

    // How the messages name an encoding and a separator ("シフトJIS", "タブ").
    static QString encodingName(CsvEncoding encoding);
    static QString separatorName(CsvSeparator separator);

private:
    void readAgain();
    void showPreview();

    QByteArray bytes_;
    CsvReadResult shown_;
    int labelCount_;
    QComboBox* cboFirstLabel_;
    QCheckBox* chkHeaderRow_;
    QComboBox* cboEncoding_;
    QTableWidget* grdPreview_;
    QLabel* lblSummary_;
    QLabel* lblReading_;
    QPushButton* cmdDecision_;
};

// Opens the dialog, modal over parent; no result when cancelled.
std::optional<CsvImportChoice> ChooseTextPlacement(const CsvReadResult& read, int labelCount,
                                                   QWidget* parent);

} // namespace torvan
