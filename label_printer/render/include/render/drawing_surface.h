#pragma once
// One drawing surface, in twips, for the preview, the printer and the tests.
// Texts are placed by the top-left corner of their character cell and drawn
// on a transparent background; drawing a text then moves the text position
// to the start of the next line.

#include <QString>

#include <cstdint>

namespace torvan {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot };

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Erases everything (background colour) and moves the text position to
    // the origin.
    virtual void clear() = 0;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void rectangle(double left, double top, double right, double bottom) = 0;
    // Filled and bordered in colour (0x00BBGGRR or a system colour index).
    virtual void filledRectangle(double left, double top, double right, double bottom,
                                 int32_t colour) = 0;
    // Counter-clockwise from start to end (radians, 0 at 3 o'clock, pi/2 up).
    virtual void arc(double cx, double cy, double radius, double start, double end) = 0;
    // Width in device pixels of the surface (screen pixels, printer dots).
    virtual void setPenWidth(int pixels) = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    // The colour of lines, arcs and texts.
    virtual void setForeColour(int32_t colour) = 0;
    virtual int32_t foreColour() const = 0;
    // A line in an explicit colour, not the fore colour (the grid).
    virtual void colouredLine(double x1, double y1, double x2, double y2, int32_t colour) = 0;
    virtual void setFont(const QString& name, double points, bool bold, bool italic) = 0;
    virtual void setTextPosition(double x, double y) = 0;
    virtual double textX() const = 0;
    virtual double textY() const = 0;
    virtual void drawText(const QString& text) = 0;
};

} // namespace torvan
