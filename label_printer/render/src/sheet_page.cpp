/*
 * Puts one page of labels onto a drawing surface, for the screen or for paper. DrawSheetPage is
 * the way in: it draws either the calibration marks alone or the lines, then the item texts, then
 * the grid, so later layers lie over earlier ones. Positions are worked out in twips at full size
 * and multiplied by the zoom as they reach the surface. Nothing is kept between calls; stock,
 * sheet and options decide each step.
 */
#include "render/sheet_page.h"

#include "render/sheet_drawing.h"

#include <cmath>

namespace torvan {

// Rounds the text position to whole units and draws an empty text. The position is read before
// that text and set after it, so it ends on the rounded values whatever the drawing did to it.
void StartPrintJob(DrawingSurface& printer) {
    const double x = std::nearbyint(printer.textX());
    const double y = std::nearbyint(printer.textY());
    printer.drawText(QString());
    printer.setTextPosition(x, y);
}

// Goes through the items in index order and gives the first one that is flagged and not blank,
// without the blanks at its ends. A label number out of range gives an empty text, so
// LabelPrintsNoText answers true for it.
QString FirstPrintedText(const LabelSheet& sheet, int label) {
    if (label < 0 || label >= kLabelCapacity)
        return {};
    for (int i = 0; i < kItemCount; ++i) {
        // Full-width blanks put no ink down either.
        const QString text = sheet.Texts[label].text[i].trimmed();
        if (sheet.Attributes[label].PrintFlag[i] == 1 && !text.isEmpty())
            return text;
    }
    return {};
}

bool LabelPrintsNoText(const LabelSheet& sheet, int label) {
    return FirstPrintedText(sheet, label).isEmpty();
}

void DrawSheetDecoration(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                         const SheetPageOptions& options) {
    const int count = DrawnLabelCount(sheet);
    // Generic stock gets ruled lines whatever labelOutlines says; bands and outlines belong to the
    // other stocks and depend on that option.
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
    // Repeated here although the ruled lines do it too, because DrawSheetPage can skip either
    // step.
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
    // Either side can ask for trimming: the option for the whole run, or the stock by itself.
    placement.trim = options.trim == TextTrim::Always || stock.previewTrimsText;
    const PointD shift = TextShift(sheet, stock, options);
    placement.shiftX = shift.x;
    placement.shiftY = shift.y;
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

// The correction in twips, or zero unless both the options and the stock want it. The item texts
// and the calibration crosses share it, so the crosses show where a corrected print lands.
PointD TextShift(const LabelSheet& sheet, const LabelStock& stock,
                 const SheetPageOptions& options) {
    if (!options.positionCorrection || !stock.addsCorrection)
        return {};
    return {sheet.PosCorrectX * kTwipsPerMm, sheet.PosCorrectY * kTwipsPerMm};
}

QStringList CalibrationInstruction(const LabelSheet& sheet, const LabelStock& stock) {
    if (!stock.addsCorrection) {
        return {QStringLiteral("位置合わせ用紙（汎用の用紙）"),
                QStringLiteral("汎用の用紙には位置の補正は加わりません。"),
                QStringLiteral("十字は補正なしで各ラベルの左上の角の位置です。"),
                QStringLiteral("罫線と切り取り線もこの位置を基に印刷されます。")};
    }
    // The crosses already include the present correction, so a reading is added to it: with 2 mm
    // set and a corner read at +1, the new value is 3.
    return {QStringLiteral("位置合わせ用紙　いまの補正：横 %1 ㎜、縦 %2 ㎜")
                .arg(sheet.PosCorrectX)
                .arg(sheet.PosCorrectY),
            QStringLiteral("ラベル用紙に重ねて光に透かし、ラベルの左上の角"),
            QStringLiteral("が十字から何㎜ずれているか目盛で読みます（右と"),
            QStringLiteral("下が＋）。その値を「位置の補正」に足します。")};
}

void DrawCalibrationMarks(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                          const SheetPageOptions& options) {
    const double z = options.zoom;
    const double arm = kCalibrationArmMm * kTwipsPerMm;
    const PointD shift = TextShift(sheet, stock, options);
    surface.setForeColour(0);
    surface.setPenWidth(1);
    surface.setPenStyle(PenStyle::Solid);
    const auto line = [&](double x1, double y1, double x2, double y2) {
        surface.line(SinglePrecision(x1 * z), SinglePrecision(y1 * z), SinglePrecision(x2 * z),
                     SinglePrecision(y2 * z));
    };
    const int count = DrawnLabelCount(sheet);
    for (int k = 0; k < count; ++k) {
        const RectD label = LabelRect(stock, k);
        const double x = label.left + shift.x;
        const double y = label.top + shift.y;
        line(x - arm, y, x + arm, y);
        line(x, y - arm, x, y + arm);
        // A tick each millimetre, into the label (below the horizontal arm,
        // right of the vertical one), longer every fifth.
        for (int mm = 1; mm <= int(kCalibrationArmMm); ++mm) {
            const double tick = (mm % 5 == 0 ? 1.5 : 0.75) * kTwipsPerMm;
            for (int side : {-1, 1}) {
                // Negative to the left of and above the corner: side -1 with mm 3 puts one tick 3
                // mm left and one 3 mm above.
                const double d = side * mm * kTwipsPerMm;
                line(x + d, y, x + d, y + tick);
                line(x, y + d, x + tick, y + d);
            }
        }
    }
    if (count == 0)
        return;
    // The instruction inside label 1, clear of the scales around it.
    const RectD first = LabelRect(stock, 0);
    constexpr double kPoints = 7;
    const double left = first.left + shift.x + 7 * kTwipsPerMm;
    // The longest ticks reach 1.5 mm below the horizontal arm, so the text starts where they end.
    double top = first.top + shift.y + 1.5 * kTwipsPerMm;
    surface.setFont(QStringLiteral("ＭＳ ゴシック"), kPoints * z, false, false);
    for (const QString& text : CalibrationInstruction(sheet, stock)) {
        surface.setTextPosition(SinglePrecision(left * z), SinglePrecision(top * z));
        surface.drawText(text);
        // A point is 20 twips, so each line moves down 7 * 20 * 1.4 = 196 twips, before zoom.
        top += kPoints * 20 * 1.4;
    }
}

void DrawGrid(DrawingSurface& surface, const LabelStock& stock, const GridSettings& grid,
              double zoom) {
    // The positions are accumulated in single precision, as they always
    // were; a spacing of 0 or less (the grid dialog can reach 0) has no
    // positions at all.
    const float step = static_cast<float>(grid.spacingMm * kTwipsPerMm);
    // Without this return a step of 0 would never move the loops below forward.
    if (!(step > 0))
        return;
    const float width = static_cast<float>(stock.sheetWidth);
    const float height = static_cast<float>(stock.sheetHeight);
    // Starts one step in, so the sheet's edge at 0 gets no line: a width of 100 with a step of 30
    // gives 30, 60 and 90. Zoom is applied only when drawing and does not change the number of
    // lines.
    for (float x = step; x <= width; x += step)
        surface.colouredLine(SinglePrecision(x * zoom), 0, SinglePrecision(x * zoom),
                             SinglePrecision(height * zoom), grid.colour);
    for (float y = step; y <= height; y += step)
        surface.colouredLine(0, SinglePrecision(y * zoom), SinglePrecision(width * zoom),
                             SinglePrecision(y * zoom), grid.colour);
}

void DrawSheetPage(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                   const SheetPageOptions& options) {
    if (options.calibration) {
        DrawCalibrationMarks(surface, sheet, stock, options);
        return;
    }
    // Here 0 means that the lines are drawn, as for CuttingLine below, while the grid is drawn at
    // 1.
    if (sheet.RuledLine == 0)
        DrawSheetDecoration(surface, sheet, stock, options);
    if (sheet.CuttingLine == 0)
        DrawSheetCuttingLines(surface, sheet, stock, options);
    DrawSheetItemTexts(surface, sheet, stock, options);
    if (options.grid.shown == 1)
        DrawGrid(surface, stock, options.grid, options.zoom);
}

} // namespace torvan
