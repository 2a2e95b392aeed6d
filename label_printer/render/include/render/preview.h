#pragma once
// The sheet preview: the stock decoration, the generic stocks' ruled and
// cutting lines, the item texts and the grid, drawn onto a surface.

#include "model/grid.h"

#include <optional>
#include "model/label_sheet.h"
#include "render/drawing_surface.h"

namespace torvan {

// 0.5, 0.75, 1, 2 for the zoom types 0-3; anything else gives no result.
std::optional<double> ZoomFactorOf(int zoomType);

struct PreviewOptions {
    double zoomFactor = 0.75;
    int zoomType = 1; // chooses the pen widths of the ruled lines
    GridSettings grid;
};

// The whole redraw: clear, decoration, cutting lines, item texts, grid.
void RedrawSheet(DrawingSurface& surface, const LabelSheet& sheet, const PreviewOptions& options);

} // namespace torvan
