#pragma once
// Printing the sheet as one page on the system's default printer (CUPS), or
// on the printer the setup chose. No widgets and no messages: a print
// answers what became of it, and the print commands tell the user.

#include "model/label_sheet.h"
#include "model/stock_catalogue.h"
#include "render/sheet_page.h"

#include <QString>

#include <memory>

class QPrinter;

namespace torvan {

class RecordingSurface;

// What became of a print.
enum class [[nodiscard]] PrintResult{
    Printed,
    NothingToPrint,      // a stock outside the catalogue: nothing drawn, nothing sent
    QueueRefused,        // the CUPS queue is gone, stopped or rejects jobs
    CannotStartJob,      // the printer could not open the document
    FailedWhilePrinting, // the printer reported an error; the job was dropped
    FailedAtEnd,         // the printer reported an error as the job ended
};

// Whether the printer failed (anything but printed or nothing to print).
bool PrinterFailed(PrintResult result);

class SheetPrinter {
public:
    SheetPrinter();
    ~SheetPrinter();

    // Prints the sheet. The page is composed completely before it goes to the
    // printer, and a job the printer fails on is aborted, so that no half
    // page comes out. A print server that does not answer within a few
    // seconds is a refusing queue (the window keeps painting meanwhile), and
    // nothing goes to it.
    PrintResult PrintSheet(const LabelSheet& sheet, ZoomType zoomType);

    // Prints one page of the sheet drawing with the given options (the
    // print's options with chosen labels, for example), composed completely
    // first; nothing goes out when it draws nothing.
    PrintResult PrintPage(const LabelSheet& sheet, const LabelStock& stock,
                          const SheetPageOptions& options);

    // Sends a composed page to the printer as one document of one page.
    PrintResult SendPage(const RecordingSurface& page);

    // The printer a setup starts from: the one chosen before, else the
    // default printer as it is now. Null when the print server does not
    // answer within a few seconds.
    QPrinter* printerToSetUp();
    // The setup was accepted: the printer it changed holds for the rest of
    // the run.
    void keepSetUpPrinter() { chosen_ = true; }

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
