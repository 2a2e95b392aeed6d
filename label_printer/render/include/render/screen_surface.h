#pragma once
// The retained drawing surface of the sheet: a backing image that the sheet
// widget (picPaper) shows and repaints from.

#include "render/drawing_surface.h"

#include <QImage>
#include <QPalette>

#include <memory>

namespace torvan {

class ScreenSurface : public DrawingSurface {
public:
    ScreenSurface();
    ~ScreenSurface() override;

    // Gives the backing image the size of widthTwips x heightTwips at the
    // given twips per logical pixel, with the device pixel ratio of the
    // screen, so that lines and text are sharp on a high-DPI screen.
    void resize(double widthTwips, double heightTwips, double twipsPerPixel,
                qreal devicePixelRatio);
    // The system colours: background (window), initial fore colour (window
    // text), and the targets of system colour indices. Takes effect from the
    // next clear.
    void setPalette(const QPalette& palette);
    // The drawn sheet. Reading it ends the current drawing pass; drawing
    // afterwards goes on in the same image, and copies taken earlier keep
    // what they showed.
    const QImage& image() const;

    void clear() override;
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
