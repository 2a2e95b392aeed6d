#pragma once
// The retained drawing surface of the sheet (picPaper): it keeps what was
// drawn on it as the painter's own calls, and draws them again into
// whatever part of the sheet is shown (paint), or into an image of the
// whole sheet (image). Nothing of the sheet is kept as pixels: the window's
// own backing store holds what is on the screen, and a repaint draws only
// what lies in the part to be painted, exactly as it was drawn.

#include "render/painter_surface.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPen>
#include <QRectF>
#include <QString>

#include <vector>

class QRegion;

namespace torvan {

class ScreenSurface : public PainterSurface {
public:
    ScreenSurface();
    ~ScreenSurface() override;

    // Gives the sheet the size of widthTwips x heightTwips at the given
    // twips per logical pixel, for a screen of the given device pixel ratio
    // (texts are measured at that resolution), and empties it.
    void resize(double widthTwips, double heightTwips, double twipsPerPixel,
                qreal devicePixelRatio);
    // The system colours: background (window), initial fore colour (window
    // text), and the targets of system colour indices. Takes effect from the
    // next clear.
    using PainterSurface::setPalette;

    // The size of the sheet in logical pixels.
    QSize size() const { return size_; }
    // Draws the part of the sheet within exposed (logical pixels, the
    // sheet's top-left corner at the painter's origin): the background, then
    // every kept call that reaches into it, in the order drawn.
    void paint(QPainter& painter, const QRegion& exposed) const;
    // The whole sheet as drawn so far, as an image with the screen's device
    // pixel ratio. Later drawing does not change an image taken earlier.
    QImage image() const;

    void clear() override;

protected:
    void beforeDrawing() override;
    void paintLine(const QPen& pen, const QLineF& line) override;
    void paintRect(const QPen& pen, const QBrush& brush, const QRectF& box) override;
    void paintArc(const QPen& pen, const QRectF& box, int start, int span) override;
    void paintText(const QPen& pen, const QFont& font, const QPointF& baseline,
                   const QString& text) override;

private:
    enum class CallKind { Line, Rect, Arc, Text };
    // One kept call of the painter, with the box it can put ink into.
    struct PainterCall {
        PainterCall(CallKind k, const QPen& p) : kind(k), pen(p) {}
        CallKind kind;
        QPen pen;
        QBrush brush;
        QLineF line;   // Line
        QRectF box;    // Rect, Arc: the shape; Text: unused
        int start = 0; // Arc
        int span = 0;
        QFont font; // Text
        QPointF baseline;
        QString text;
        QRectF reach; // what the call can draw into, in logical pixels
    };

    void keep(PainterCall call);
    QColor background() const;

    QSize size_{1, 1};
    qreal devicePixelRatio_ = 1;
    int dotsPerMetre_ = 0;
    QColor background_;
    std::vector<PainterCall> calls_;
    // A device of one pixel with the sheet's resolution: the painter is
    // held open on it, so that texts are measured as they are drawn; no
    // call ever draws on it.
    QImage measure_{1, 1, QImage::Format_RGB32};
};

} // namespace torvan
