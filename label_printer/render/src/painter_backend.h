#pragma once
// The drawing operations of the surfaces, in twips, on a QPainter. The screen
// and the printer surfaces share this; they differ only in their device
// units per twip, the size of one pen pixel and how they clear.

#include "render/drawing_surface.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPen>

#include <vector>

class QPainter;

namespace torvan::detail {

class PainterBackend {
public:
    PainterBackend();

    // unitsPerTwip: device units of the painter per twip; penUnit: the
    // device units of one pen pixel.
    void setScale(double unitsPerTwip, double penUnit);
    // nullptr detaches: drawing does nothing until a painter is attached.
    void attach(QPainter* painter);
    QPainter* painter() const { return painter_; }

    void setPalette(const QPalette& palette);
    const QPalette& palette() const { return palette_; }
    QColor colourOf(int32_t value) const;

    void line(double x1, double y1, double x2, double y2);
    void rectangle(double left, double top, double right, double bottom);
    void filledRectangle(double left, double top, double right, double bottom, int32_t colour);
    void arc(double cx, double cy, double radius, double start, double end);
    void colouredLine(double x1, double y1, double x2, double y2, int32_t colour);
    void drawText(const QString& text);

    void setPenWidth(int pixels) { penWidth_ = pixels < 1 ? 1 : pixels; }
    void setPenStyle(PenStyle style) { penStyle_ = style; }
    void setForeColour(int32_t colour) { foreColour_ = colour; }
    int32_t foreColour() const { return foreColour_; }
    void setFont(const QString& name, double points, bool bold, bool italic);
    void setTextPosition(double x, double y) {
        textX_ = x;
        textY_ = y;
        pendingLines_.clear();
    }
    double textX() const { return textX_; }
    double textY() const;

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

    QPainter* painter_ = nullptr;
    double unitsPerTwip_ = 1.0 / 15.0;
    double penUnit_ = 1.0;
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

// Font sizes outside what a label can sensibly use are brought into range
// (a size of 0 from an emptied sheet, or a hand-edited file).
double UsablePointSize(double points);

// Whether a coordinate can be handed to the painter. Values far outside any
// sheet (or not numbers at all) come only from hand-edited files; they are
// not drawn.
bool Drawable(double twips);

} // namespace torvan::detail
