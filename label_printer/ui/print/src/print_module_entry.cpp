// The entry point of the print module (see ui/print/print_support.h).

#include "render/printer/system_printer.h"
#include "ui/print/print_support.h"
#include "ui/print/qt_printer_setup.h"

namespace {

class ModulePrintSupport : public torvan::PrintSupport {
public:
    explicit ModulePrintSupport(QWidget* dialogParent) : setup_(dialogParent) {}
    torvan::PagePrinter& printer() override { return printer_; }
    torvan::PrinterSetupDialog& setup() override { return setup_; }

private:
    torvan::SheetPrinter printer_;
    torvan::QtPrinterSetup setup_;
};

} // namespace

// C linkage keeps the exported name unmangled, so that it equals the string in
// kCreatePrintSupportSymbol; rename both together.
extern "C" Q_DECL_EXPORT torvan::PrintSupport* torvan_create_print_support(QWidget* dialogParent) {
    // The caller owns the object; the references from printer() and setup() point into it and die
    // with it.
    return new ModulePrintSupport(dialogParent);
}
