#pragma once
// What the sheet printer puts on the page, drawn on any surface through the
// one sheet drawing (render/sheet_page.h): on the printer, or on a
// recording surface that is then sent to the printer as one finished page.
// No zoom, no outlines and no grid; each step opens with the job-start
// step; texts always lose their blanks at both ends and move by the
// position correction on the commercial stocks.

#include "model/label_sheet.h"
#include "render/drawing_surface.h"
#include "render/sheet_drawing.h"
#include "render/sheet_page.h"

namespace torvan {

// The sheet drawing on paper; the ruled frames' pen widths follow the
// preview's zoom type.
SheetPageOptions PrintPageOptions(ZoomType zoomType);

// Bold and italic of the printer's font from the item's FontStyle; a code
// outside 0-3 leaves them.
void SetPrinterFontStyle(TextFont& font, const LabelSheet& sheet, int label, int item);

// The whole page: frames, then cutting lines (as the switches say), then the
// texts. Nothing at all for a stock outside the catalogue.
void PrintSheetPage(DrawingSurface& printer, const LabelSheet& sheet, ZoomType zoomType);

} // namespace torvan
