/*
 * Prints a sheet through the same DrawSheetPage as any other view, with options fixed for paper:
 * full size, no outlines or grid, correction and trimming on.
 */
#include "render/sheet_printing.h"

#include "model/stock_catalogue.h"

namespace torvan {

SheetPageOptions PrintPageOptions(ZoomType zoomType) {
    SheetPageOptions page;
    page.zoom = 1;
    page.zoomType = zoomType;
    page.labelOutlines = false;
    page.jobStartSteps = true;
    page.positionCorrection = true;
    page.trim = TextTrim::Always;
    page.grid.shown = 0;
    return page;
}

void SetPrinterFontStyle(TextFont& font, const LabelSheet& sheet, int label, int item) {
    ApplyFontStyleCode(sheet.Attributes[label].FontStyle[item], font);
}

void PrintSheetPage(DrawingSurface& printer, const LabelSheet& sheet, ZoomType zoomType) {
    // An unknown style draws nothing, which PrintSheet recognises by the empty recording.
    const LabelStock* stock = FindStock(sheet.LabelStyle);
    if (!stock)
        return;
    DrawSheetPage(printer, sheet, *stock, PrintPageOptions(zoomType));
}

} // namespace torvan
