/*
 * Prints a sheet by recording its page with DrawSheetPage and passing the recording to SendPage. A
 * sheet whose stock is not found gives NothingToPrint, which PrinterFailed does not count as a
 * failure.
 */
#include "render/page_printer.h"

#include "render/print_options.h"
#include "render/recording_surface.h"

namespace torvan {

bool PrinterFailed(PrintResult result) {
    return result != PrintResult::Printed && result != PrintResult::NothingToPrint;
}

PrintResult PagePrinter::PrintSheet(const LabelSheet& sheet, ZoomType zoomType) {
    const LabelStock* stock = FindStock(sheet.LabelStyle);
    if (!stock)
        return PrintResult::NothingToPrint;
    return PrintPage(sheet, *stock, PrintPageOptions(zoomType));
}

PrintResult PagePrinter::PrintPage(const LabelSheet& sheet, const LabelStock& stock,
                                   const SheetPageOptions& options) {
    RecordingSurface page;
    DrawSheetPage(page, sheet, stock, options);
    // Recording first lets an empty page be noticed before SendPage is called.
    if (page.ops.empty())
        return PrintResult::NothingToPrint;
    return SendPage(page);
}

} // namespace torvan
