#pragma once
// The printer as the print commands see it: a page composed in full, then
// sent as one job. No widgets, no messages, and nothing of Qt's print
// support: the printer itself (render/printer/system_printer.h) lives in the print
// module that the program loads on the first print.

#include "model/label_sheet.h"
#include "model/stock_catalogue.h"
#include "render/page_drawing.h"

#include <QString>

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
    NoPrintSupport,      // the program's print module cannot be loaded: nothing sent
};

// Whether the printer failed (anything but printed or nothing to print).
bool PrinterFailed(PrintResult result);

class PagePrinter {
public:
    virtual ~PagePrinter() = default;

    // Prints the sheet as the print command does. The page is composed
    // completely before anything goes to the printer.
    PrintResult PrintSheet(const LabelSheet& sheet, ZoomType zoomType);

    // Prints one page of the sheet drawing with the given options (the
    // print's options with chosen labels, for example), composed completely
    // first; nothing goes out when it draws nothing.
    PrintResult PrintPage(const LabelSheet& sheet, const LabelStock& stock,
                          const SheetPageOptions& options);

    // Sends a composed page to the printer as one document of one page.
    virtual PrintResult SendPage(const RecordingSurface& page) = 0;

    // The printer a setup starts from: the one chosen before, else the
    // default printer as it is now. Null when the print server does not
    // answer within a few seconds, or when there is no print support.
    virtual QPrinter* printerToSetUp() = 0;
    // The setup was accepted: the printer it changed holds for the rest of
    // the run.
    virtual void keepSetUpPrinter() = 0;

    // Why there is no print support (NoPrintSupport): the module's path and
    // the loader's reason; empty while printing is possible.
    virtual QString unavailableReason() const { return {}; }
};

} // namespace torvan
