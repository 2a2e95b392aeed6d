#include "render/sheet_page.h"

#include "render/sheet_drawing.h"

#include <cmath>

namespace torvan {

void StartPrintJob(DrawingSurface& printer) {
    const double x = std::nearbyint(printer.textX());
    const double y = std::nearbyint(printer.textY());
    printer.drawText(QString());
    printer.setTextPosition(x, y);
}

bool LabelPrintsNoText(const LabelSheet& sheet, int label) {
    if (label < 0 || label >= kLabelCapacity)
        return true;
    for (int i = 0; i < kItemCount; ++i) {
        // Full-width blanks put no ink down either.
        if (sheet.Attributes[label].PrintFlag[i] == 1 &&
            !sheet.Texts[label].text[i].trimmed().isEmpty())
            return false;
    }
    return true;
}

void DrawSheetDecoration(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                         const SheetPageOptions& options) {
    const int count = DrawnLabelCount(sheet);
    if (stock.generic) {
        if (options.jobStartSteps)
            StartPrintJob(surface);
        DrawRuledLines(surface, stock, count, sheet.RuledLineLen, options.zoom, options.zoomType);
        return;
    }
    if (!options.labelOutlines)
        return;
    DrawColourBands(surface, stock, options.zoom);
    DrawLabelOutlines(surface, stock, count, options.zoom);
}

void DrawSheetCuttingLines(DrawingSurface& surface, const LabelSheet& sheet,
                           const LabelStock& stock, const SheetPageOptions& options) {
    if (!stock.generic)
        return;
    if (options.jobStartSteps)
        StartPrintJob(surface);
    DrawCuttingLines(surface, stock, DrawnLabelCount(sheet), sheet.CuttingLineType, options.zoom);
}

void DrawSheetItemTexts(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                        const SheetPageOptions& options) {
    if (options.jobStartSteps && stock.startsJobBeforeText)
        StartPrintJob(surface);
    ItemTextPlacement placement;
    placement.zoom = options.zoom;
    placement.trim = options.trim == TextTrim::Always || stock.previewTrimsText;
    if (options.positionCorrection && stock.addsCorrection) {
        placement.shiftX = sheet.PosCorrectX * kTwipsPerMm;
        placement.shiftY = sheet.PosCorrectY * kTwipsPerMm;
    }
    TextFont font;
    const int count = DrawnLabelCount(sheet);
    for (int k = 0; k < count; ++k) {
        if (!options.textLabels.test(k))
            continue;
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

void DrawSheetPage(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                   const SheetPageOptions& options) {
    if (sheet.RuledLine == 0)
        DrawSheetDecoration(surface, sheet, stock, options);
    if (sheet.CuttingLine == 0)
        DrawSheetCuttingLines(surface, sheet, stock, options);
    DrawSheetItemTexts(surface, sheet, stock, options);
    if (options.grid.shown == 1)
        DrawGrid(surface, stock, options.grid, options.zoom);
}

} // namespace torvan
