#pragma once
// What the sheet printer puts on the page, drawn on any surface: on the
// printer, or on a recording surface that is then sent to the printer as one
// finished page. No zoom; texts always lose their blanks at both ends and
// move by the position correction on the commercial stocks.

#include "model/label_sheet.h"
#include "render/drawing_surface.h"
#include "render/sheet_drawing.h"

namespace torvan {

// The job-start step: prints an empty line (which opens the document and
// its page) and puts the text position back where it was, rounded to whole
// twips.
void StartPrintJob(DrawingSurface& printer);

// Bold and italic of the printer's font from the item's FontStyle; a code
// outside 0-3 leaves them.
void SetPrinterFontStyle(TextFont& font, const LabelSheet& sheet, int label, int item);

// The frames of a generic stock; pen widths by the preview's zoom type.
void PrintRuledLines(DrawingSurface& printer, const LabelSheet& sheet, int zoomType);

// The cutting lines of a generic stock.
void PrintCuttingLines(DrawingSurface& printer, const LabelSheet& sheet);

// The texts of every label, corrected on the commercial stocks. Nothing for
// a stock outside the catalogue.
void PrintItemTexts(DrawingSurface& printer, const LabelSheet& sheet);

// The whole page: frames, then cutting lines (as the switches say), then the
// texts. Nothing at all for a stock outside the catalogue.
void PrintSheetPage(DrawingSurface& printer, const LabelSheet& sheet, int zoomType);

} // namespace torvan
