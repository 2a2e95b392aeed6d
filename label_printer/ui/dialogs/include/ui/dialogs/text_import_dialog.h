#pragma once
// frmTextImport, the dialog of テキストの読み込み: where the rows of a list
// of texts go (the first label, whether the first row is a header) over a
// preview of the labels as they will be filled, row by row.

#include "files/label_csv.h"

#include <QDialog>
#include <QSize>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace torvan {

class TextImportDialog final : public QDialog {
    Q_OBJECT
public:
    // The dialog's design size (twips).
    static constexpr QSize kDesignSize{10200, 5700};

    TextImportDialog(const CsvTable& table, int labelCount, QWidget* parent = nullptr);

    // What the controls show now.
    CsvPlacementOptions shownOptions() const;

private:
    void showPreview();

    const CsvTable& table_;
    int labelCount_;
    QComboBox* cboFirstLabel_;
    QCheckBox* chkHeaderRow_;
    QTableWidget* grdPreview_;
    QLabel* lblSummary_;
};

// Opens the dialog, modal over parent; no result when cancelled.
std::optional<CsvPlacementOptions> ChooseTextPlacement(const CsvTable& table, int labelCount,
                                                       QWidget* parent);

} // namespace torvan
