#pragma once
// The retained drawing surface of the sheet: a backing image that the sheet
// widget (picPaper) shows and repaints from.

#include "render/painter_surface.h"

#include <QImage>
#include <QPalette>

namespace torvan {

class ScreenSurface : public PainterSurface {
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
    using PainterSurface::setPalette;
    // The drawn sheet. Reading it ends the current drawing pass; drawing
    // afterwards goes on in the same image, and copies taken earlier keep
    // what they showed.
    const QImage& image() const;

    void clear() override;

protected:
    void beforeDrawing() override { open(); }

private:
    // The painter is held open while drawing goes on and closed whenever the
    // image is read, so that copies of the image never see later drawing.
    void open();
    void close();
    QColor background() const;

    QImage image_{1, 1, QImage::Format_RGB32};
};

} // namespace torvan
