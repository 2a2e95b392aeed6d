#pragma once
// The printer setup on Qt's print dialog. Part of the print module
// (ui/main/print_module.h), with Qt's print support under it.

#include "render/commands/print_commands.h"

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

} // namespace torvan
