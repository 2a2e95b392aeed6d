#pragma once
// The sheet preview: the stock decoration, the generic stocks' ruled and
// cutting lines, the item texts and the grid, drawn onto a surface.

#include "model/grid.h"
#include "model/label_sheet.h"
#include "model/stock_catalogue.h"
#include "render/drawing_surface.h"

#include <optional>

namespace torvan {

// 0.5, 0.75, 1, 2 for the zoom types 0-3; anything else gives no result.
std::optional<double> ZoomFactorOf(int zoomType);

struct PreviewOptions {
    double zoomFactor = 0.75;
    int zoomType = 1; // chooses the pen widths of the ruled lines
    GridSettings grid;
};

// The whole redraw: clear, decoration, cutting lines, item texts, grid. A
// stock outside the catalogue leaves the surface cleared and draws nothing.
void RedrawSheet(DrawingSurface& surface, const LabelSheet& sheet, const PreviewOptions& options);

// The four steps of the redraw, each on its own.
// Generic stocks: the ruled frames; Hisago colour variants: the bands, then
// the outlines; every other commercial stock: the outlines.
void DrawStockDecoration(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                         const PreviewOptions& options);
// Generic stocks only.
void DrawSheetCuttingLines(DrawingSurface& surface, const LabelSheet& sheet,
                           const PreviewOptions& options);
// Every item whose PrintFlag is 1, trimmed or not as the stock says.
void DrawPreviewItemTexts(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                          const PreviewOptions& options);
// The grid over the sheet's extent; a spacing of 0 or less draws no grid.
void DrawGrid(DrawingSurface& surface, const LabelStock& stock, const GridSettings& grid,
              double zoom);

} // namespace torvan
