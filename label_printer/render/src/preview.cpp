/*
 * Redraws a sheet for viewing: clears the surface, looks up the sheet's stock and passes both to
 * DrawSheetPage() with the preview's page options.
 */
#include "render/preview.h"

#include "model/prompt.h"
#include "model/stock_catalogue.h"

namespace torvan {

SheetPageOptions PreviewPageOptions(const PreviewOptions& options) {
    SheetPageOptions page;
    page.zoom = options.zoomFactor;
    page.zoomType = options.zoomType;
    page.labelOutlines = true;
    page.trim = TextTrim::AsThePreview;
    page.grid = options.grid;
    return page;
}

void RedrawSheet(DrawingSurface& surface, const LabelSheet& sheet, const PreviewOptions& options) {
    BusyPointer busy;
    surface.clear();
    // A style that matches no stock leaves the surface cleared and empty.
    const LabelStock* stock = FindStock(sheet.LabelStyle);
    if (!stock)
        return;
    DrawSheetPage(surface, sheet, *stock, PreviewPageOptions(options));
}

} // namespace torvan
