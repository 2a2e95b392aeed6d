#pragma once
// What the sheet printer puts on the page, drawn on any surface through the
// one sheet drawing (render/page_drawing.h): on the printer, or on a
// recording surface that is then sent to the printer as one finished page.
// No zoom, no outlines and no grid; each step opens with the job-start
// step; texts always lose their blanks at both ends and move by the
// position correction on the commercial stocks.

#include "model/label_sheet.h"
#include "render/drawing_surface.h"
#include "render/page_drawing.h"
#include "render/sheet_geometry.h"

namespace torvan {

// The sheet drawing on paper; the ruled frames' pen widths follow the
// preview's zoom type.
SheetPageOptions PrintPageOptions(ZoomType zoomType);

} // namespace torvan
