#pragma once
// The drawing surface on a printer: QPainter on a QPrinter in the printer's
// default coordinate system, origin at the top-left corner of the printable
// area, twips mapped through the printer's resolution and pen widths counted
// in printer dots.

#include "render/drawing_surface.h"

#include <QPalette>

#include <memory>

class QPrinter;

namespace torvan {

class PrinterSurface : public DrawingSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override; // ends an open document

    // Opens the print document and its page. False when the printer cannot
    // start a job. The page's margins become the printer's own printable
    // margins (the paper's corner on a PDF file), not Qt's default margin.
    bool begin();
    bool isActive() const;
    // Ends the page and the document; false when the printer reports an error.
    bool end();
    // Drops the document built so far, so that no partial page comes out,
    // where the printer can; then ends the painter.
    void abort();
    // Whether the printer reports an error now.
    bool failed() const;

    void clear() override; // moves the text position to the origin only
    void line(double x1, double y1, double x2, double y2) override;
    void rectangle(double left, double top, double right, double bottom) override;
    void filledRectangle(double left, double top, double right, double bottom,
                         int32_t colour) override;
    void arc(double cx, double cy, double radius, double start, double end) override;
    void setPenWidth(int pixels) override;
    void setPenStyle(PenStyle style) override;
    void setForeColour(int32_t colour) override;
    int32_t foreColour() const override;
    void colouredLine(double x1, double y1, double x2, double y2, int32_t colour) override;
    void setFont(const QString& name, double points, bool bold, bool italic) override;
    void setTextPosition(double x, double y) override;
    double textX() const override;
    double textY() const override;
    void drawText(const QString& text) override;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace torvan
