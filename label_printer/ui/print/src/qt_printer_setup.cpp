#include "ui/print/qt_printer_setup.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace torvan {

bool QtPrinterSetup::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    dialog.setObjectName(QStringLiteral("printerSetupDialog"));
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    // The setup form: printer, paper and orientation; no page ranges.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Qt's print dialog accepts with 印刷(P); here it only chooses the
    // printer, and printing is the print command's.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText(QStringLiteral("設定(&S)"));
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace torvan
