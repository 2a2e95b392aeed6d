/*
 * Draws the parts of a label sheet on any drawing surface: outlines, colour bands, ruled frames,
 * cutting marks and item texts. Positions are worked out at full size, then multiplied by the zoom
 * and passed through SinglePrecision() on their way to the surface. Pen widths are not multiplied;
 * those of ruled frames come from a table by zoom step. Functions that change the pen style set it
 * back to solid, and DrawItemText() goes back to colour 0 and a regular font, so the next drawing
 * step does not inherit them.
 */
#include "render/sheet_geometry.h"

#include <algorithm>

namespace torvan {

namespace {

// Corner arcs, in radians as the label program has always given them
// (two decimals, not exact multiples of pi / 2).
constexpr double kUp = 1.57;
constexpr double kLeft = 3.14;
constexpr double kDown = 4.71;
constexpr double kFull = 6.28;

struct RuledLineType {
    // Gap between the label's edge and the frame on all four sides, before zooming.
    double inset;
    int narrowWidth; // at 50 % and 75 %
    int wideWidth;   // at 100 % and 200 %
    bool rounded;
};

// The index is the ruled line type: 0 to 2 have square corners, 3 to 5 repeat the same insets and
// widths with rounded ones.
constexpr RuledLineType kRuledLineTypes[] = {
    {50, 1, 1, false}, {75, 1, 2, false}, {100, 2, 4, false},
    {50, 1, 1, true},  {75, 1, 2, true},  {100, 2, 4, true},
};

bool ValidRuledLineType(int type) {
    return type >= 0 && type < 6;
}

void ZoomedLine(DrawingSurface& s, double x1, double y1, double x2, double y2, double z) {
    s.line(SinglePrecision(x1 * z), SinglePrecision(y1 * z), SinglePrecision(x2 * z),
           SinglePrecision(y2 * z));
}

// Centre and radius scale with the zoom; the angles do not depend on it.
void ZoomedArc(DrawingSurface& s, double cx, double cy, double start, double end, double z) {
    s.arc(SinglePrecision(cx * z), SinglePrecision(cy * z), SinglePrecision(kCornerRadius * z),
          start, end);
}

// Edges top, bottom, left, right, then the arcs upper-left, upper-right,
// lower-left, lower-right.
void DrawRoundedBox(DrawingSurface& s, const RectD& r, double z) {
    // The edges stop one corner radius short of the corners, and the arcs, centred that far
    // inside, close the gaps.
    const double c = kCornerRadius;
    ZoomedLine(s, r.left + c, r.top, r.right - c, r.top, z);
    ZoomedLine(s, r.left + c, r.bottom, r.right - c, r.bottom, z);
    ZoomedLine(s, r.left, r.top + c, r.left, r.bottom - c, z);
    ZoomedLine(s, r.right, r.top + c, r.right, r.bottom - c, z);
    // Angles run counter-clockwise from 3 o'clock, so the upper-left arc goes from up (1.57) to
    // left (3.14).
    ZoomedArc(s, r.left + c, r.top + c, kUp, kLeft, z);
    ZoomedArc(s, r.right - c, r.top + c, 0, kUp, z);
    ZoomedArc(s, r.left + c, r.bottom - c, kLeft, kDown, z);
    ZoomedArc(s, r.right - c, r.bottom - c, kDown, kFull, z);
}

// The corners of the label cells of a generic stock: columns of x and rows
// of y, in twips.
struct CutPoints {
    std::vector<double> xs;
    std::vector<double> ys;
};

// The stock must have a layout; DrawCuttingLines() gets here only for a generic stock.
CutPoints CutPointsOf(const LabelStock& stock, int labelCount) {
    const StockLayout& l = *stock.layout;
    CutPoints points;
    // With two columns, 10 labels make 5 rows. Both loops include the end value because n cells
    // have n + 1 borders, which gives 3 values of x and 6 of y here.
    const int rows = l.columns == 2 ? labelCount / 2 : labelCount;
    for (int c = 0; c <= l.columns; ++c)
        points.xs.push_back(l.x0 + c * l.width);
    for (int r = 0; r <= rows; ++r)
        points.ys.push_back(l.y0 + r * l.height);
    return points;
}

PenStyle CuttingPenStyle(int type) {
    switch (type) {
    case 3:
        return PenStyle::Dash;
    case 4:
        return PenStyle::Dot;
    case 5:
        return PenStyle::DashDot;
    case 6:
        return PenStyle::DashDotDot;
    // Type 2 gives full lines in a solid pen; types 0 and 1 draw marks at the corners, also with a
    // solid pen.
    default:
        return PenStyle::Solid;
    }
}

} // namespace

// Limits the sheet's own count to 0 through kLabelCapacity, so a loop over the result never goes
// past the capacity.
int DrawnLabelCount(const LabelSheet& sheet) {
    return std::clamp<int>(sheet.LabelCount, 0, kLabelCapacity);
}

// Type 2 gives a width of 2 at 50 % and 75 % and of 4 at any other zoom type. A type outside the
// table gives 1.
int RuledLinePenWidth(int ruledLineType, ZoomType zoomType) {
    if (!ValidRuledLineType(ruledLineType))
        return 1;
    const RuledLineType& t = kRuledLineTypes[ruledLineType];
    const bool small = zoomType == ZoomType::Percent50 || zoomType == ZoomType::Percent75;
    return small ? t.narrowWidth : t.wideWidth;
}

void DrawLabelOutlines(DrawingSurface& surface, const LabelStock& stock, int labelCount,
                       double zoom) {
    for (int k = 0; k < labelCount; ++k) {
        surface.setPenStyle(PenStyle::Solid);
        surface.setPenWidth(1);
        DrawRoundedBox(surface, LabelRect(stock, k), zoom);
    }
    // Repeated after the loop so that the pen is also reset when there are no labels.
    surface.setPenWidth(1);
    surface.setPenStyle(PenStyle::Solid);
}

void DrawColourBands(DrawingSurface& surface, const LabelStock& stock, double zoom) {
    if (!stock.bandColour)
        return;
    for (const RectD& band : ColourBands(stock)) {
        surface.filledRectangle(SinglePrecision(band.left * zoom), SinglePrecision(band.top * zoom),
                                SinglePrecision(band.right * zoom),
                                SinglePrecision(band.bottom * zoom), *stock.bandColour);
    }
}

void DrawRuledLines(DrawingSurface& surface, const LabelStock& stock, int labelCount,
                    int ruledLineType, double zoom, ZoomType zoomType) {
    if (!stock.generic)
        return;
    const bool valid = ValidRuledLineType(ruledLineType);
    for (int k = 0; k < labelCount; ++k) {
        surface.setPenStyle(PenStyle::Solid);
        // An unknown type draws no frame, but the pen is still reset at the end.
        if (!valid)
            continue;
        const RuledLineType& t = kRuledLineTypes[ruledLineType];
        surface.setPenWidth(RuledLinePenWidth(ruledLineType, zoomType));
        const RectD label = LabelRect(stock, k);
        // With an inset of 75, a label from 300 to 5000 gets a frame from 375 to 4925; at zoom 0.5
        // that is drawn from 187.5 to 2462.5.
        const RectD frame{label.left + t.inset, label.top + t.inset, label.right - t.inset,
                          label.bottom - t.inset};
        if (t.rounded) {
            DrawRoundedBox(surface, frame, zoom);
        } else {
            surface.rectangle(SinglePrecision(frame.left * zoom), SinglePrecision(frame.top * zoom),
                              SinglePrecision(frame.right * zoom),
                              SinglePrecision(frame.bottom * zoom));
        }
    }
    surface.setPenWidth(1);
    surface.setPenStyle(PenStyle::Solid);
}

// Type 0 draws crosses, type 1 small filled squares, and types 2 to 6 lines across the whole grid.
// A corner shared by neighbouring labels is marked once, since the points form one grid. The pen
// width is not set here, so the lines take the one the surface already has.
void DrawCuttingLines(DrawingSurface& surface, const LabelStock& stock, int labelCount,
                      int cuttingLineType, double zoom) {
    if (!stock.generic || cuttingLineType < 0 || cuttingLineType > 6)
        return;
    const CutPoints points = CutPointsOf(stock, labelCount);
    surface.setPenStyle(CuttingPenStyle(cuttingLineType));
    if (cuttingLineType == 0) {
        for (double y : points.ys) {
            for (double x : points.xs) {
                // Each arm of the cross reaches 100 twips from the corner, before zooming.
                ZoomedLine(surface, x, y - 100, x, y + 100, zoom);
                ZoomedLine(surface, x - 100, y, x + 100, y, zoom);
            }
        }
    } else if (cuttingLineType == 1) {
        for (double y : points.ys) {
            for (double x : points.xs) {
                // filledRectangle() takes its colour as an argument, so the current fore colour is
                // passed on to match the other cutting marks.
                surface.filledRectangle(SinglePrecision(x * zoom), SinglePrecision(y * zoom),
                                        SinglePrecision((x + 5) * zoom),
                                        SinglePrecision((y + 5) * zoom), surface.foreColour());
            }
        }
    } else {
        // Both lists are built in rising order, so the first and last entries are the outer
        // borders. A labelCount of 0 still leaves one y.
        const double left = points.xs.front();
        const double right = points.xs.back();
        const double top = points.ys.front();
        const double bottom = points.ys.back();
        for (double y : points.ys)
            ZoomedLine(surface, left, y, right, y, zoom);
        for (double x : points.xs)
            ZoomedLine(surface, x, top, x, bottom, zoom);
    }
    surface.setPenStyle(PenStyle::Solid);
}

void ApplyFontStyleCode(int code, TextFont& font) {
    switch (code) {
    case kStyleRegular:
        font.bold = false;
        font.italic = false;
        break;
    case kStyleItalic:
        font.bold = false;
        font.italic = true;
        break;
    case kStyleBold:
        font.bold = true;
        font.italic = false;
        break;
    case kStyleBoldItalic:
        font.bold = true;
        font.italic = true;
        break;
    // An unknown code keeps the bold and italic settings the font came with.
    default:
        break;
    }
}

// The caller's font is passed in and changed: it keeps the item's name and zoomed size, while bold
// and italic are cleared at the end. An item with an unknown style code therefore does not take
// over the style of the item drawn before it.
void DrawItemText(DrawingSurface& surface, const LabelSheet& sheet, const LabelStock& stock,
                  int label, int item, const ItemTextPlacement& placement, TextFont& font) {
    const LabelAttributes& a = sheet.Attributes[label];
    const double z = placement.zoom;
    font.name = a.FontName[item];
    // Sizes scale like positions: 12 points at zoom 0.75 are set as 9.
    font.points = static_cast<double>(a.FontSize[item]) * z;
    ApplyFontStyleCode(a.FontStyle[item], font);
    surface.setFont(font.name, font.points, font.bold, font.italic);
    const PointD origin =
        ItemTextOrigin(stock, label, a.LeftLineStartPoi[item], a.UpperLineStartPoi[item]);
    // The shift is added before zooming and so scales too: an origin at 500 shifted by 20 lands at
    // 260 at zoom 0.5.
    surface.setTextPosition(SinglePrecision((origin.x + placement.shiftX) * z),
                            SinglePrecision((origin.y + placement.shiftY) * z));
    surface.setForeColour(a.FontColor[item]);
    const QString& text = sheet.Texts[label].text[item];
    surface.drawText(placement.trim ? TrimBlanks(text) : text);
    surface.setForeColour(0);
    font.bold = false;
    font.italic = false;
    surface.setFont(font.name, font.points, false, false);
}

} // namespace torvan
