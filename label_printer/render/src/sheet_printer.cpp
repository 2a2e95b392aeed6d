#include "render/sheet_printer.h"

#include <QPrinter>

namespace torvan {

SheetPrinter::SheetPrinter() = default;
SheetPrinter::~SheetPrinter() = default;

bool SheetPrinter::RunPrintCommand(const LabelSheet&, int, UserPrompt&) { return false; }
void SheetPrinter::PrintSheet(const LabelSheet&, int, UserPrompt&) {}
void SheetPrinter::ShowPrinterSetup(QWidget*) {}

QPrinter& SheetPrinter::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

} // namespace torvan
