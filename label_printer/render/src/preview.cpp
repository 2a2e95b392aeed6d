#include "render/preview.h"

#include "model/prompt.h"
#include "render/sheet_drawing.h"

namespace torvan {

std::optional<double> ZoomFactorOf(int zoomType) {
    switch (zoomType) {
    case 0:
        return 0.5;
    case 1:
        return 0.75;
    case 2:
        return 1.0;
    case 3:
        return 2.0;
    default:
        return std::nullopt;
    }
}

void DrawStockDecoration(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                         const PreviewOptions& options) {
    const int count = DrawnLabelCount(sheet);
    if (stock.generic) {
        DrawRuledLines(surface, sheet.LabelStyle, count, sheet.RuledLineLen, options.zoomFactor,
                       options.zoomType);
        return;
    }
    DrawColourBands(surface, stock, options.zoomFactor);
    DrawLabelOutlines(surface, stock, count, options.zoomFactor);
}

void DrawSheetCuttingLines(DrawingSurface& surface, const LabelSheet& sheet,
                           const PreviewOptions& options) {
    DrawCuttingLines(surface, sheet.LabelStyle, DrawnLabelCount(sheet), sheet.CuttingLineType,
                     options.zoomFactor);
}

void DrawPreviewItemTexts(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                          const PreviewOptions& options) {
    ItemTextPlacement placement;
    placement.zoom = options.zoomFactor;
    placement.trim = stock.previewTrimsText;
    TextFont font;
    const int count = DrawnLabelCount(sheet);
    for (int k = 0; k < count; ++k) {
        for (int i = 0; i < kItemCount; ++i) {
            if (sheet.Attributes[k].PrintFlag[i] == 1)
                DrawItemText(surface, sheet, stock, k, i, placement, font);
        }
    }
}

void DrawGrid(DrawingSurface& surface, const LabelStock& stock, const GridSettings& grid,
              double zoom) {
    // The positions are accumulated in single precision, as they always
    // were; a spacing of 0 or less (the grid dialog can reach 0) has no
    // positions at all.
    const float step = static_cast<float>(grid.spacingMm * kTwipsPerMm);
    if (!(step > 0))
        return;
    const float width = static_cast<float>(stock.sheetWidth);
    const float height = static_cast<float>(stock.sheetHeight);
    for (float x = step; x <= width; x += step)
        surface.colouredLine(SinglePrecision(x * zoom), 0, SinglePrecision(x * zoom),
                             SinglePrecision(height * zoom), grid.colour);
    for (float y = step; y <= height; y += step)
        surface.colouredLine(0, SinglePrecision(y * zoom), SinglePrecision(width * zoom),
                             SinglePrecision(y * zoom), grid.colour);
}

void RedrawSheet(DrawingSurface& surface, const LabelSheet& sheet, const PreviewOptions& options) {
    BusyPointer busy;
    surface.clear();
    const LabelStock* stock = FindStock(sheet.LabelStyle);
    if (!stock)
        return;
    if (sheet.RuledLine == 0)
        DrawStockDecoration(surface, sheet, *stock, options);
    if (sheet.CuttingLine == 0)
        DrawSheetCuttingLines(surface, sheet, options);
    DrawPreviewItemTexts(surface, sheet, *stock, options);
    if (options.grid.shown == 1)
        DrawGrid(surface, *stock, options.grid, options.zoomFactor);
}

} // namespace torvan
