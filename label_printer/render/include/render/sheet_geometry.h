#pragma once
// The geometry of the sheet, written once for the preview and the printer:
// label outlines and colour bands of the commercial stocks, the generic
// stocks' ruled frames and cutting lines, and the placing of an item text.
// All coordinates are twips on the sheet, multiplied by a zoom factor (1 on
// paper), and reach the surface as single-precision values.

#include "model/label_sheet.h"
#include "model/stock_catalogue.h"
#include "model/zoom.h"
#include "render/drawing_surface.h"

#include <QString>

#include <cmath>
#include <limits>

namespace torvan {

// Coordinates reach the surfaces as single-precision values. A value beyond
// the range of a float (only a hand-edited offset gives one) stays as it is;
// the surfaces do not draw it.
inline double SinglePrecision(double value) {
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        return value;
    return static_cast<float>(value);
}

// The radius of the rounded corners of outlines and rounded frames, twips.
inline constexpr double kCornerRadius = 200;

// LabelCount brought into 0 to the sheet's capacity.
int DrawnLabelCount(const LabelSheet& sheet);

// The pen width, in device pixels, of a ruled-line type (0-5) at a zoom type
// (0-3): medium and thick frames are thinner at 50 % and 75 %. 1 for a type
// outside 0-5.
int RuledLinePenWidth(int ruledLineType, ZoomType zoomType);

// The rounded outline of every label of a commercial stock: four edges, then
// the four corner arcs. Ends with pen width 1, solid.
void DrawLabelOutlines(DrawingSurface& surface, const LabelStock& stock, int labelCount,
                       double zoom);

// The coloured bands of the Hisago colour variants (nothing for other stocks).
void DrawColourBands(DrawingSurface& surface, const LabelStock& stock, double zoom);

// The frames of the two generic stocks in a ruled-line type; nothing for any
// other stock. Ends with pen width 1, solid.
void DrawRuledLines(DrawingSurface& surface, const LabelStock& stock, int labelCount,
                    int ruledLineType, double zoom, ZoomType zoomType);

// The cutting marks or lines of the two generic stocks; nothing for any
// other stock or a type outside 0-6. Ends with pen style solid.
void DrawCuttingLines(DrawingSurface& surface, const LabelStock& stock, int labelCount,
                      int cuttingLineType, double zoom);

// The font state that item texts carry from one to the next: the name and
// size stay until the next item sets them, bold and italic are reset.
struct TextFont {
    QString name;
    double points = 0;
    bool bold = false;
    bool italic = false;
};

// Sets bold and italic from a FontStyle code; any other code leaves them.
void ApplyFontStyleCode(int code, TextFont& font);

struct ItemTextPlacement {
    double zoom = 1;
    double shiftX = 0; // twips added to the text origin before the zoom
    double shiftY = 0;
    bool trim = true; // drop the blanks at both ends
};

// One item text: font, position, colour, the text, then black and bold and
// italic off. Draws whatever the print flag says; callers skip items.
void DrawItemText(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                  int label, int item, const ItemTextPlacement& placement, TextFont& font);

} // namespace torvan
