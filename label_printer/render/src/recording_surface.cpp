/*
 * Keeps drawing calls as a list of operations instead of painting them, so that a page can be
 * examined or drawn later on another surface. Setting a font or a text position changes only the
 * current state; a drawing call appends an operation with its own copy of the pen, font and
 * colour. replay() walks the list in order and sets on the target what an operation needs before
 * drawing it, so none depends on state left by an earlier one.
 */
#include "render/recording_surface.h"

#include <algorithm>

namespace torvan {

namespace {
constexpr double kTwipsPerPoint = 20;
}

// The meaning of v depends on the kind: two points for lines and boxes, centre, radius and two
// angles for arcs, a position for texts. Unused places are 0.
RecordedOp RecordingSurface::op(OpKind kind, std::array<double, 5> v, int32_t colour) const {
    RecordedOp o;
    o.kind = kind;
    o.v = v;
    o.colour = colour;
    o.penWidth = penWidth_;
    o.penStyle = penStyle_;
    o.fontName = fontName_;
    o.fontSize = fontSize_;
    o.bold = bold_;
    o.italic = italic_;
    return o;
}

std::vector<RecordedOp> RecordingSurface::of(OpKind kind) const {
    std::vector<RecordedOp> result;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(result),
                 [kind](const RecordedOp& o) { return o.kind == kind; });
    return result;
}

int RecordingSurface::count(OpKind kind) const {
    return static_cast<int>(std::count_if(ops.begin(), ops.end(),
                                          [kind](const RecordedOp& o) { return o.kind == kind; }));
}

// Earlier operations stay in the list; the clear is recorded as one more and wipes the target only
// when it is replayed.
void RecordingSurface::clear() {
    ops.push_back(op(OpKind::Clear, {}, foreColour_));
    x_ = 0;
    y_ = 0;
}

void RecordingSurface::line(double x1, double y1, double x2, double y2) {
    ops.push_back(op(OpKind::Line, {x1, y1, x2, y2, 0}, foreColour_));
}

void RecordingSurface::rectangle(double left, double top, double right, double bottom) {
    ops.push_back(op(OpKind::Rectangle, {left, top, right, bottom, 0}, foreColour_));
}

void RecordingSurface::filledRectangle(double left, double top, double right, double bottom,
                                       int32_t colour) {
    ops.push_back(op(OpKind::FilledRectangle, {left, top, right, bottom, 0}, colour));
}

void RecordingSurface::arc(double cx, double cy, double radius, double start, double end) {
    ops.push_back(op(OpKind::Arc, {cx, cy, radius, start, end}, foreColour_));
}

void RecordingSurface::colouredLine(double x1, double y1, double x2, double y2, int32_t colour) {
    ops.push_back(op(OpKind::ColouredLine, {x1, y1, x2, y2, 0}, colour));
}

void RecordingSurface::setFont(const QString& name, double points, bool bold, bool italic) {
    fontName_ = name;
    fontSize_ = points;
    bold_ = bold;
    italic_ = italic;
}

void RecordingSurface::setTextPosition(double x, double y) {
    x_ = x;
    y_ = y;
}

void RecordingSurface::drawText(const QString& text) {
    RecordedOp o = op(OpKind::Text, {x_, y_, 0, 0, 0}, foreColour_);
    o.text = text;
    ops.push_back(o);
    x_ = 0;
    // The line height is the font size alone, with nothing measured: 12 points move y down by 12 *
    // 20 = 240 twips.
    y_ += fontSize_ * kTwipsPerPoint;
}

// The target is left with the pen, colour and font last set on it.
void RecordingSurface::replay(DrawingSurface& target) const {
    for (const RecordedOp& o : ops) {
        target.setPenWidth(o.penWidth);
        target.setPenStyle(o.penStyle);
        const auto& v = o.v;
        switch (o.kind) {
        case OpKind::Clear:
            target.clear();
            break;
        case OpKind::Line:
            target.setForeColour(o.colour);
            target.line(v[0], v[1], v[2], v[3]);
            break;
        case OpKind::Rectangle:
            target.setForeColour(o.colour);
            target.rectangle(v[0], v[1], v[2], v[3]);
            break;
        case OpKind::FilledRectangle:
            target.filledRectangle(v[0], v[1], v[2], v[3], o.colour);
            break;
        case OpKind::Arc:
            target.setForeColour(o.colour);
            target.arc(v[0], v[1], v[2], v[3], v[4]);
            break;
        case OpKind::ColouredLine:
            target.colouredLine(v[0], v[1], v[2], v[3], o.colour);
            break;
        case OpKind::Text:
            target.setForeColour(o.colour);
            target.setFont(o.fontName, o.fontSize, o.bold, o.italic);
            // Setting the recorded position overrides the line advance the target made itself
            // after its previous text.
            target.setTextPosition(v[0], v[1]);
            target.drawText(o.text);
            break;
        }
    }
}

} // namespace torvan
