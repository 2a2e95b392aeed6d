/*
 * Builds the page options of a print job: full size, without outlines or grid, with position
 * correction.
 */
#include "render/print_options.h"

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

} // namespace torvan
