#pragma once
// Printing the sheet as one page on the system's default printer (CUPS), or
// on the printer the setup chose, through Qt's print support. No widgets and
// no messages: a print answers what became of it, and the print commands
// tell the user. Target torvan_printer: the program reaches it only through
// its print module (ui/main/print_module.h), the tests directly.

#include "render/page_printer.h"

#include <QString>

#include <memory>

namespace torvan {

class SheetPrinter : public PagePrinter {
public:
    SheetPrinter();
    ~SheetPrinter() override;

    // Sends the page (PrintSheet and PrintPage compose it). A job the
    // printer fails on is aborted, so that no half page comes out. A print
    // server that does not answer within a few seconds is a refusing queue
    // (the window keeps painting meanwhile), and nothing goes to it.
    PrintResult SendPage(const RecordingSurface& page) override;

    QPrinter* printerToSetUp() override;
    void keepSetUpPrinter() override { chosen_ = true; }

    // The printer the next print goes to (the default printer until the
    // setup changed it).
    QPrinter& printer();

    // Prints on this printer from now on, as if chosen in the setup (a PDF
    // file, for example).
    void usePrinter(std::unique_ptr<QPrinter> printer);

    // The job's name, which the print queue shows ("TORVAN-K" unless set).
    void setDocumentName(const QString& name);

private:
    std::unique_ptr<QPrinter> printer_;
    bool chosen_ = false; // the printer came from the setup or usePrinter()
    QString documentName_;
};

} // namespace torvan
