#include "render/sheet_printing.h"

#include "model/stock_catalogue.h"

#include <cmath>

namespace torvan {

void StartPrintJob(DrawingSurface& printer) {
    const double x = std::nearbyint(printer.textX());
    const double y = std::nearbyint(printer.textY());
    printer.drawText(QString());
    printer.setTextPosition(x, y);
}

void SetPrinterFontStyle(TextFont& font, const LabelSheet& sheet, int label, int item) {
    ApplyFontStyleCode(sheet.Attributes[label].FontStyle[item], font);
}

void PrintRuledLines(DrawingSurface& printer, const LabelSheet& sheet, int zoomType) {
    if (!IsGenericStock(sheet.LabelStyle))
        return;
    StartPrintJob(printer);
    DrawRuledLines(printer, sheet.LabelStyle, DrawnLabelCount(sheet), sheet.RuledLineLen, 1.0,
                   zoomType);
}

void PrintCuttingLines(DrawingSurface& printer, const LabelSheet& sheet) {
    if (!IsGenericStock(sheet.LabelStyle))
        return;
    StartPrintJob(printer);
    DrawCuttingLines(printer, sheet.LabelStyle, DrawnLabelCount(sheet), sheet.CuttingLineType, 1.0);
}

void PrintItemTexts(DrawingSurface& printer, const LabelSheet& sheet) {
    const LabelStock* stock = FindStock(sheet.LabelStyle);
    if (!stock)
        return;
    if (stock->startsJobBeforeText)
        StartPrintJob(printer);
    ItemTextPlacement placement;
    placement.trim = true;
    if (stock->addsCorrection) {
        placement.shiftX = sheet.PosCorrectX * kTwipsPerMm;
        placement.shiftY = sheet.PosCorrectY * kTwipsPerMm;
    }
    TextFont font;
    const int count = DrawnLabelCount(sheet);
    for (int k = 0; k < count; ++k) {
        for (int i = 0; i < kItemCount; ++i) {
            if (sheet.Attributes[k].PrintFlag[i] == 1)
                DrawItemText(printer, sheet, *stock, k, i, placement, font);
        }
    }
}

void PrintSheetPage(DrawingSurface& printer, const LabelSheet& sheet, int zoomType) {
    if (!FindStock(sheet.LabelStyle))
        return;
    if (sheet.RuledLine == 0)
        PrintRuledLines(printer, sheet, zoomType);
    if (sheet.CuttingLine == 0)
        PrintCuttingLines(printer, sheet);
    PrintItemTexts(printer, sheet);
}

} // namespace torvan
