#pragma once
// The drawing surface on a QPainter, in twips: every drawing operation of
// the screen and the printer surfaces, written once. They differ only in
// their device units per twip, how they clear and when their painter is
// open.

#include "render/drawing_surface.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <vector>

namespace torvan {

class PainterSurface : public DrawingSurface {
public:
    void line(double x1, double y1, double x2, double y2) override;
    void rectangle(double left, double top, double right, double bottom) override;
    void filledRectangle(double left, double top, double right, double bottom,
                         int32_t colour) override;
    void arc(double cx, double cy, double radius, double start, double end) override;
    void setPenWidth(int pixels) override { penWidth_ = pixels < 1 ? 1 : pixels; }
    void setPenStyle(PenStyle style) override { penStyle_ = style; }
    void setForeColour(int32_t colour) override { foreColour_ = colour; }
    int32_t foreColour() const override { return foreColour_; }
    void colouredLine(double x1, double y1, double x2, double y2, int32_t colour) override;
    void setFont(const QString& name, double points, bool bold, bool italic) override;
    void setTextPosition(double x, double y) override;
    double textX() const override { return textX_; }
    double textY() const override;
    void drawText(const QString& text) override;

protected:
    PainterSurface();
    ~PainterSurface() override;

    // The painter that the surface draws with while it is active; the
    // screen and the printer surfaces begin and end it on their device.
    QPainter& painter() { return painter_; }
    bool painterActive() const { return painter_.isActive(); }

    // unitsPerTwip: device units of the painter per twip; penUnit: the
    // device units of one pen pixel.
    void setScale(double unitsPerTwip, double penUnit);
    // How much longer than Qt's own the dashes, dots and gaps of the pen
    // styles are (1: Qt's, a pattern in pen widths).
    void setDashScale(double scale) { dashScale_ = scale; }
    // Sets the painter's drawing modes; call after each begin of the painter.
    void preparePainter();
    // The system colours: the targets of system colour indices.
    void setPalette(const QPalette& palette) { palette_ = palette; }
    QColor colourOf(int32_t value) const;

    // Runs before every operation that puts ink down (an empty text
    // included): the screen opens its painter there.
    virtual void beforeDrawing() {}

    // The painter's calls that put the ink down, in the painter's units,
    // with the whole state they need. By default they draw with the
    // surface's painter; the screen keeps them instead, to draw them again
    // wherever the sheet is shown. Called only while the painter is active,
    // which also measures the texts for the device.
    virtual void paintLine(const QPen& pen, const QLineF& line);
    virtual void paintRect(const QPen& pen, const QBrush& brush, const QRectF& box);
    // Angles in sixteenths of a degree, as QPainter's.
    virtual void paintArc(const QPen& pen, const QRectF& box, int start, int span);
    // baseline: where the text's baseline starts.
    virtual void paintText(const QPen& pen, const QFont& font, const QPointF& baseline,
                           const QString& text);

private:
    // A line that an empty text moved down by and whose height is not known
    // yet: the font, and the resolution and scale it was drawn at.
    struct PendingLine {
        QFont font;
        int dpi = 0; // the device's resolution, or how it was measured without one
        double unitsPerTwip = 1;
    };

    void settlePendingLines() const;
    QPen penOf(const QColor& colour, PenStyle style) const;
    double device(double twips) const { return twips * unitsPerTwip_; }

    QPainter painter_;
    double unitsPerTwip_ = 1.0 / 15.0;
    double penUnit_ = 1.0;
    double dashScale_ = 1.0;
    QPalette palette_;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    int32_t foreColour_;
    QFont font_;
    double textX_ = 0;
    mutable double textY_ = 0;
    // An empty text draws nothing, yet moves the text position down by the
    // height of a line. Finding that height loads the font, the costliest
    // part of a first drawing, and the items of a sheet mostly hold no text
    // and are placed anew before the next one: so the heights are found
    // only when the text position is next read, never when a new position
    // replaces it first.
    mutable std::vector<PendingLine> pendingLines_;
};

} // namespace torvan
