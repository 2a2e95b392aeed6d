#pragma once
// "ラベルを選んで印刷": the labels of the stock as a small map laid out as
// on the sheet (columns and rows as on paper, №1 ...), each a toggle with the
// label's first text beside its number and a tick (✔) while it is ticked.
// Labels that print no text are marked 空. 全て選択 and 全て解除 tick or clear them
// all; 印刷 is enabled while at least one label is ticked.

#include "model/label_sheet.h"
#include "model/stock_catalogue.h"
#include "render/page_drawing.h"

#include <QDialog>
#include <QSize>

#include <optional>
#include <vector>

class QPushButton;
class QToolButton;
class QWidget;

namespace torvan {

class LabelChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // chosen: the labels ticked when the dialog opens (those beyond the
    // stock's count are ignored). Centred over owner.
    LabelChoiceDialog(const LabelSheet& sheet, const LabelStock& stock, const LabelChoice& chosen,
                      QWidget* owner);

    // The labels ticked now.
    LabelChoice choice() const;
    // The toggle of label k (object name "labelToggle_k"), or nullptr.
    QToolButton* labelToggle(int k) const;

private:
    void buildMap(const LabelSheet& sheet, const LabelStock& stock, const LabelChoice& chosen);
    void setAll(bool ticked);
    void updatePrintButton();
    static void showTick(QToolButton* toggle, const QString& number, const QString& text);

    QWidget* map_ = nullptr;
    std::vector<QToolButton*> toggles_;
    QPushButton* print_ = nullptr;
};

// Opens the dialog modally: the ticked labels after 印刷, no result after
// ｷｬﾝｾﾙ or closing it.
std::optional<LabelChoice> ChooseLabels(const LabelSheet& sheet, const LabelStock& stock,
                                        const LabelChoice& chosen, QWidget* owner);

} // namespace torvan
