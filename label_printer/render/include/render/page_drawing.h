#pragma once
// The one drawing of a sheet, for the preview and the printer alike: the
// frames or outlines, the cutting lines, the item texts and the grid of a
// stock found once by the caller. What differs between the screen and the
// paper (zoom, label outlines, the job-start step, trimming, the position
// correction, the grid) is given as options; a page of chosen labels draws
// only their texts.

#include "model/grid.h"
#include "model/label_sheet.h"
#include "model/stock_catalogue.h"
#include "model/zoom.h"
#include "render/drawing_surface.h"

#include <QStringList>

#include <bitset>

namespace torvan {

// A set of the sheet's labels, one bit per label (0-29).
using LabelChoice = std::bitset<kLabelCapacity>;

enum class TextTrim {
    AsThePreview, // the blanks at both ends go on the stocks whose preview trims
    Always,
};

struct SheetPageOptions {
    double zoom = 1; // multiplies every coordinate and font size (1 on paper)
    ZoomType zoomType =
        ZoomType::Percent100; // the preview's zoom type; chooses the ruled frames' pen widths
    // The colour bands and rounded outlines of the commercial stocks.
    bool labelOutlines = false;
    // The printer's job-start step before each line step and before the
    // texts (not on the stocks that begin with their first item).
    bool jobStartSteps = false;
    // PosCorrectX/Y moves the texts on the stocks that take the correction.
    bool positionCorrection = false;
    TextTrim trim = TextTrim::AsThePreview;
    // Drawn last, when shown is 1.
    GridSettings grid{.shown = 0};
    // The labels whose item texts are drawn (all of them unless chosen).
    LabelChoice textLabels = LabelChoice().set();
    // The calibration page instead of the sheet: at each label's origin,
    // moved as the texts are, a fine cross with millimetre scales inside the
    // paper, and the instruction beside label 1.
    bool calibration = false;
};

// How far a calibration cross's arms, and the scales along them, reach from
// its centre where there is room (less near the paper's edge and between
// close labels).
inline constexpr double kCalibrationArmMm = 15;

// Whether label k puts no text on paper: every item it prints is blank
// (half-width or full-width blanks, or nothing).
bool LabelPrintsNoText(const LabelSheet& sheet, int label);
// The first text that label k prints, blanks at both ends removed; empty
// when it prints none.
QString FirstPrintedText(const LabelSheet& sheet, int label);

// The job-start step: prints an empty line (which opens the document and
// its page) and puts the text position back where it was, rounded to whole
// twips.
void StartPrintJob(DrawingSurface& printer);

// The whole sheet: the frames or outlines when RuledLine is 0, the cutting
// lines when CuttingLine is 0, the item texts, then the grid.
void DrawSheetPage(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                   const SheetPageOptions& options);

// Its steps, each on its own.
// Generic stocks: the ruled frames in RuledLineLen; other stocks: the colour
// bands and the label outlines when the options ask for them.
void DrawSheetDecoration(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                         const SheetPageOptions& options);
// Generic stocks only: the cutting lines in CuttingLineType.
void DrawSheetCuttingLines(DrawingSurface& surface, const LabelSheet& sheet,
                           const LabelStock& stock, const SheetPageOptions& options);
// Every item whose PrintFlag is 1 on the labels up to LabelCount.
void DrawSheetItemTexts(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                        const SheetPageOptions& options);
// How far the options move the texts (and the calibration crosses), twips:
// PosCorrectX/Y on the stocks that take the correction, else nothing.
PointD TextShift(const LabelSheet& sheet, const LabelStock& stock, const SheetPageOptions& options);
// The calibration page: the crosses and scales, then the instruction (how
// to read the offset and where to enter it; on the generic stocks, that the
// correction does not apply).
void DrawCalibrationMarks(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                          const SheetPageOptions& options);
// The instruction's lines.
QStringList CalibrationInstruction(const LabelSheet& sheet, const LabelStock& stock);
// The grid over the sheet's extent; a spacing of 0 or less draws no grid.
void DrawGrid(DrawingSurface& surface, const LabelStock& stock, const GridSettings& grid,
              double zoom);

} // namespace torvan
