/*
 * Draws a page of labels on a DrawingSurface: either the sheet itself or a calibration page for
 * finding the position correction. DrawSheetPage makes that choice and, for a sheet, draws
 * decoration, cutting lines, item texts and grid in that order, so that later parts lie over
 * earlier ones. The calibration page takes its shift from the same TextShift as the item texts, so
 * its crosses show where the printed texts take their label corners to be. Positions here are
 * reckoned in twips without the zoom, which is multiplied in as they are handed to the surface.
 */
#include "render/page_drawing.h"

#include "render/sheet_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace torvan {

// An empty text puts down no ink but can move the text position down a line, so the position read
// beforehand is set again. It comes back rounded to a whole number, by default with halves going
// to the even one: 2.5 becomes 2.
void StartPrintJob(DrawingSurface& printer) {
    const double x = std::nearbyint(printer.textX());
    const double y = std::nearbyint(printer.textY());
    printer.drawText(QString());
    printer.setTextPosition(x, y);
}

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

// A label number out of range counts as printing nothing, since FirstPrintedText gives an empty
// string for it.
bool LabelPrintsNoText(const LabelSheet& sheet, int label) {
    return FirstPrintedText(sheet, label).isEmpty();
}

void DrawSheetDecoration(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                         const SheetPageOptions& options) {
    const int count = DrawnLabelCount(sheet);
    // Generic stock gets ruled lines whatever labelOutlines says; that option governs only the
    // bands and outlines of other stock.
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
    // Comes after the check for generic stock, so that other stock does not run the steps for
    // lines it never draws.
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
    // Either the option or the stock alone is enough to have the texts trimmed.
    placement.trim = options.trim == TextTrim::Always || stock.previewTrimsText;
    const PointD shift = TextShift(sheet, stock, options);
    placement.shiftX = shift.x;
    placement.shiftY = shift.y;
    TextFont font;
    const int count = DrawnLabelCount(sheet);
    for (int k = 0; k < count; ++k) {
        // A label needs its bit in textLabels and each item a PrintFlag of exactly 1; any other
        // flag value leaves the item out.
        if (!options.textLabels.test(k))
            continue;
        for (int i = 0; i < kItemCount; ++i) {
            if (sheet.Attributes[k].PrintFlag[i] == 1)
                DrawItemText(surface, sheet, stock, k, i, placement, font);
        }
    }
}

// The correction counts only if both the page options and the stock allow it; otherwise there is
// no shift. Positive values move right and down.
PointD TextShift(const LabelSheet& sheet, const LabelStock& stock,
                 const SheetPageOptions& options) {
    if (!options.positionCorrection || !stock.addsCorrection)
        return {};
    return {sheet.PosCorrectX * kTwipsPerMm, sheet.PosCorrectY * kTwipsPerMm};
}

QStringList CalibrationInstruction(const LabelSheet& sheet, const LabelStock& stock) {
    // Must agree with TextShift: where the stock adds no correction the crosses are unshifted too,
    // and asking for a value to enter would mislead.
    if (!stock.addsCorrection) {
        return {QStringLiteral("位置合わせ用紙（汎用の用紙）"),
                QStringLiteral("汎用の用紙には位置の補正は加わりません。"),
                QStringLiteral("十字は補正なしで各ラベルの左上の角の位置です。"),
                QStringLiteral("罫線と切り取り線もこの位置を基に印刷されます。")};
    }
    // With a correction of 1 mm across and a label corner 2 mm to the right of its cross, the new
    // value is 3 mm, which moves the cross onto the corner.
    return {QStringLiteral("位置合わせ用紙　いまの補正：横 %1 ㎜、縦 %2 ㎜")
                .arg(sheet.PosCorrectX)
                .arg(sheet.PosCorrectY),
            QStringLiteral("ラベル用紙に重ねて光に透かし、ラベルの左上の角"),
            QStringLiteral("が十字から何㎜ずれているか目盛で読みます（右と"),
            QStringLiteral("下が＋）。その値を「位置の補正」に足します。"),
            QStringLiteral("目盛を超えるときは端の値を足して刷り直します。")};
}

namespace {

// The cross of each label and how far its four arms reach, whole
// millimetres: kCalibrationArmMm, but never beyond the paper (the page's
// edge, where the printer's printable area ends at the latest) and short of
// half the way to the next cross on the same line by half a millimetre at
// least, so that no scale runs into another.
struct CalibrationCross {
    double x = 0, y = 0;                       // twips
    int left = 0, right = 0, up = 0, down = 0; // millimetres
};

// The 1e-9 keeps a room that is a whole number of millimetres but for rounding from losing one:
// 4.9999999999 gives 5. Negative room, left by crosses less than a millimetre apart, gives 0.
int ArmMm(double roomTwips) {
    return std::clamp(int(std::floor(roomTwips / kTwipsPerMm + 1e-9)), 0, int(kCalibrationArmMm));
}

std::vector<CalibrationCross> CalibrationCrosses(const LabelSheet& sheet, const LabelStock& stock,
                                                 const SheetPageOptions& options) {
    const PointD shift = TextShift(sheet, stock, options);
    const int count = DrawnLabelCount(sheet);
    // All centres are collected before any is dropped, so that one off the paper still shortens
    // the arms of its neighbours.
    std::vector<PointD> centres;
    for (int k = 0; k < count; ++k) {
        const RectD label = LabelRect(stock, k);
        centres.push_back({label.left + shift.x, label.top + shift.y});
    }
    constexpr double kSameLine = 1; // twips
    constexpr double kGap = kTwipsPerMm / 2;
    std::vector<CalibrationCross> crosses;
    for (const PointD& c : centres) {
        // A centre off the paper cannot be printed where it belongs.
        if (c.x < 0 || c.y < 0 || c.x > stock.sheetWidth || c.y > stock.sheetHeight)
            continue;
        // The paper's edges set the first limits and neighbours can only lower them. Crosses 20 mm
        // apart leave 20 / 2 - 0.5 = 9.5 mm, so at most 9 whole millimetres each, and 2 mm stay
        // free between the scales.
        double left = c.x, right = stock.sheetWidth - c.x;
        double up = c.y, down = stock.sheetHeight - c.y;
        // The strict comparisons keep a centre from limiting itself.
        for (const PointD& o : centres) {
            if (std::abs(o.y - c.y) < kSameLine && o.x > c.x)
                right = std::min(right, (o.x - c.x) / 2 - kGap);
            if (std::abs(o.y - c.y) < kSameLine && o.x < c.x)
                left = std::min(left, (c.x - o.x) / 2 - kGap);
            if (std::abs(o.x - c.x) < kSameLine && o.y > c.y)
                down = std::min(down, (o.y - c.y) / 2 - kGap);
            if (std::abs(o.x - c.x) < kSameLine && o.y < c.y)
                up = std::min(up, (c.y - o.y) / 2 - kGap);
        }
        crosses.push_back({c.x, c.y, ArmMm(left), ArmMm(right), ArmMm(up), ArmMm(down)});
    }
    return crosses;
}

} // namespace

void DrawCalibrationMarks(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                          const SheetPageOptions& options) {
    const double z = options.zoom;
    const PointD shift = TextShift(sheet, stock, options);
    surface.setForeColour(0);
    surface.setPenWidth(1);
    surface.setPenStyle(PenStyle::Solid);
    // Takes twips without the zoom, which is applied here once for arms and ticks alike.
    const auto line = [&](double x1, double y1, double x2, double y2) {
        surface.line(SinglePrecision(x1 * z), SinglePrecision(y1 * z), SinglePrecision(x2 * z),
                     SinglePrecision(y2 * z));
    };
    for (const CalibrationCross& c : CalibrationCrosses(sheet, stock, options)) {
        const double x = c.x;
        const double y = c.y;
        line(x - c.left * kTwipsPerMm, y, x + c.right * kTwipsPerMm, y);
        line(x, y - c.up * kTwipsPerMm, x, y + c.down * kTwipsPerMm);
        // A tick each millimetre, into the label (below the horizontal arm,
        // right of the vertical one), longer every fifth.
        const auto tick = [](int mm) { return (mm % 5 == 0 ? 1.5 : 0.75) * kTwipsPerMm; };
        for (int mm = 1; mm <= c.left; ++mm)
            line(x - mm * kTwipsPerMm, y, x - mm * kTwipsPerMm, y + tick(mm));
        for (int mm = 1; mm <= c.right; ++mm)
            line(x + mm * kTwipsPerMm, y, x + mm * kTwipsPerMm, y + tick(mm));
        for (int mm = 1; mm <= c.up; ++mm)
            line(x, y - mm * kTwipsPerMm, x + tick(mm), y - mm * kTwipsPerMm);
        for (int mm = 1; mm <= c.down; ++mm)
            line(x, y + mm * kTwipsPerMm, x + tick(mm), y + mm * kTwipsPerMm);
    }
    // Without a label there is no label 1 to hold the instruction.
    if (DrawnLabelCount(sheet) == 0)
        return;
    // The instruction inside label 1, clear of the scales around it, small
    // enough for the lowest spine labels.
    const RectD first = LabelRect(stock, 0);
    constexpr double kPoints = 6;
    // The longest tick is 1.5 mm, so the text begins level with the lower end of the ticks under
    // the horizontal arm, and 7 mm to the right is well past those of the vertical one.
    const double left = first.left + shift.x + 7 * kTwipsPerMm;
    double top = first.top + shift.y + 1.5 * kTwipsPerMm;
    surface.setFont(QStringLiteral("ＭＳ ゴシック"), kPoints * z, false, false);
    for (const QString& text : CalibrationInstruction(sheet, stock)) {
        surface.setTextPosition(SinglePrecision(left * z), SinglePrecision(top * z));
        surface.drawText(text);
        // Points to twips with spacing: 6 * 20 * 1.4 = 168 twips a line, without the zoom, which
        // setTextPosition gets above.
        top += kPoints * 20 * 1.4;
    }
}

void DrawGrid(DrawingSurface& surface, const LabelStock& stock, const GridSettings& grid,
              double zoom) {
    // The positions are accumulated in single precision, as they always
    // were; a spacing of 0 or less (the grid dialog can reach 0) has no
    // positions at all.
    const float step = static_cast<float>(grid.spacingMm * kTwipsPerMm);
    // The negated test also refuses a step that is not a number. With a step of 0 the loops below
    // would never end.
    if (!(step > 0))
        return;
    const float width = static_cast<float>(stock.sheetWidth);
    const float height = static_cast<float>(stock.sheetHeight);
    // Starts one step in, so no line falls on the left edge; a width of 35 with a step of 10 gives
    // lines at 10, 20 and 30.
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
    // For RuledLine and CuttingLine 0 means drawn, while the grid below is drawn at 1. RuledLine
    // also switches the bands and outlines of stock that is not generic.
    if (sheet.RuledLine == 0)
        DrawSheetDecoration(surface, sheet, stock, options);
    if (sheet.CuttingLine == 0)
        DrawSheetCuttingLines(surface, sheet, stock, options);
    DrawSheetItemTexts(surface, sheet, stock, options);
    if (options.grid.shown == 1)
        DrawGrid(surface, stock, options.grid, options.zoom);
}

} // namespace torvan
