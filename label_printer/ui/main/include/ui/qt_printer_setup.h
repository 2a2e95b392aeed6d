#pragma once
// The dialogs of the print commands: the printer setup on Qt's print
// dialog, the choice of labels on the program's own dialog.

#include "commands/print_commands.h"

class QWidget;

namespace torvan {

class QtPrinterSetup : public PrinterSetupDialog {
public:
    explicit QtPrinterSetup(QWidget* parent) : parent_(parent) {}
    // Qt's print dialog titled "プリンタの設定": printer, paper and
    // orientation, or a file; no page ranges.
    bool choosePrinter(QPrinter& printer) override;

private:
    QWidget* parent_;
};

class QtLabelChooser : public LabelChooser {
public:
    explicit QtLabelChooser(QWidget* parent) : parent_(parent) {}
    // "ラベルを選んで印刷" (dialogs/label_choice_dialog.h).
    std::optional<LabelChoice> chooseLabels(const LabelSheet& sheet, const LabelStock& stock,
                                            const LabelChoice& chosen) override;

private:
    QWidget* parent_;
};

} // namespace torvan
