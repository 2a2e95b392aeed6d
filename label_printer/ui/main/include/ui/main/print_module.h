#pragma once
// Finds and loads the print module (libtorvan-k-print.so): beside the
// executable in the build tree, in the program's private library folder
// (../lib/.../torvan-k, relative to the executable) once installed.

#include "ui/print/print_support.h"

#include <QString>
#include <QtGlobal>

#include <memory>

class QWidget;

namespace torvan {

// On Windows a DLL beside the program.
#ifdef Q_OS_WIN
inline constexpr char kPrintModuleName[] = "libtorvan-k-print.dll";
#else
inline constexpr char kPrintModuleName[] = "libtorvan-k-print.so";
#endif

// The print support from the module in folder (empty: the program's own).
// nullptr when the module cannot be loaded; *error then says why.
std::unique_ptr<PrintSupport> CreatePrintSupport(const QString& folder, QWidget* dialogParent,
                                                 QString* error);

// The printer and the printer setup of the main window: the module is
// loaded when one of them is first used, and again at the next use while
// it cannot be. Without it nothing is printed and the print commands say
// why (PrintResult::NoPrintSupport, unavailableReason()).
class ModulePrinter : public PagePrinter, public PrinterSetupDialog {
public:
    ModulePrinter(const QString& folder, QWidget* dialogParent);
    ~ModulePrinter() override;

    PrintResult SendPage(const RecordingSurface& page) override;
    QPrinter* printerToSetUp() override;
    void keepSetUpPrinter() override;
    QString unavailableReason() const override { return error_; }
    bool choosePrinter(QPrinter& printer) override;

    // Whether the module is loaded.
    bool loaded() const { return support_ != nullptr; }

private:
    PrintSupport* support(); // loads the module on the first call

    QString folder_;
    QWidget* dialogParent_;
    std::unique_ptr<PrintSupport> support_;
    QString error_;
};

} // namespace torvan
