#include "ui/qt_printer_setup.h"

#include <QPrintDialog>
#include <QPrinter>

namespace torvan {

bool QtPrinterSetup::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    dialog.setObjectName(QStringLiteral("printerSetupDialog"));
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    // The setup form: printer, paper and orientation; no page ranges.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace torvan
