#pragma once
// The sheet preview: the stock decoration, the generic stocks' ruled and
// cutting lines, the item texts and the grid, drawn onto a surface through
// the one sheet drawing (render/page_drawing.h).

#include "model/grid.h"
#include "model/label_sheet.h"
#include "model/zoom.h"
#include "render/drawing_surface.h"
#include "render/page_drawing.h"

namespace torvan {

struct PreviewOptions {
    double zoomFactor = 0.75;
    ZoomType zoomType = kDefaultZoomType; // chooses the pen widths of the ruled lines
    GridSettings grid;
};

// The sheet drawing of the preview: zoomed, label outlines, texts trimmed as
// the stock's preview does, no correction, the grid.
SheetPageOptions PreviewPageOptions(const PreviewOptions& options);

// The whole redraw: clear, then the sheet drawing. A stock outside the
// catalogue leaves the surface cleared and draws nothing.
void RedrawSheet(DrawingSurface& surface, const LabelSheet& sheet, const PreviewOptions& options);

} // namespace torvan
