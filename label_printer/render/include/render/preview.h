#pragma once
// The sheet preview: the stock decoration, the generic stocks' ruled and
// cutting lines, the item texts and the grid, drawn onto a surface through
// the one sheet drawing (render/sheet_page.h).

#include "model/grid.h"
#include "model/label_sheet.h"
#include "render/drawing_surface.h"
#include "render/sheet_page.h"

#include <optional>

namespace torvan {

// 0.5, 0.75, 1, 2 for the zoom types 0-3; anything else gives no result.
[[nodiscard]] std::optional<double> ZoomFactorOf(int zoomType);

struct PreviewOptions {
    double zoomFactor = 0.75;
    int zoomType = 1; // chooses the pen widths of the ruled lines
    GridSettings grid;
};

// The sheet drawing of the preview: zoomed, label outlines, texts trimmed as
// the stock's preview does, no correction, the grid.
SheetPageOptions PreviewPageOptions(const PreviewOptions& options);

// The whole redraw: clear, then the sheet drawing. A stock outside the
// catalogue leaves the surface cleared and draws nothing.
void RedrawSheet(DrawingSurface& surface, const LabelSheet& sheet, const PreviewOptions& options);

} // namespace torvan
