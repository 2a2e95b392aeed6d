#pragma once
// Printing as the main window sees it. The printer and its setup dialog,
// with Qt's print support under them, live in a module of their own that
// the program loads on the first print, printer setup or print of chosen
// labels or calibration page (ui/main/print_module.h), so that a session that
// never prints never loads Qt's print support. The PDF export needs none of
// it.

#include "render/commands/print_commands.h"
#include "render/page_printer.h"

class QWidget;

namespace torvan {

class PrintSupport {
public:
    virtual ~PrintSupport() = default;
    // The system's printer (render/printer/system_printer.h).
    virtual PagePrinter& printer() = 0;
    // The printer setup on Qt's print dialog (ui/print/qt_printer_setup.h).
    virtual PrinterSetupDialog& setup() = 0;
};

// The module's one entry point: the print support, its dialogs over
// dialogParent.
using CreatePrintSupportFunction = PrintSupport* (*)(QWidget* dialogParent);
inline constexpr char kCreatePrintSupportSymbol[] = "torvan_create_print_support";

} // namespace torvan
