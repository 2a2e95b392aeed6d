#include "render/painter_surface.h"

#include "render/colours.h"
#include "render/fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <limits>
#include <numbers>

namespace torvan {

namespace {

// Ten metres: far beyond any sheet at any zoom, well inside what the painter
// converts to its fixed-point coordinates.
constexpr double kCoordinateLimit = 1.0e7;
constexpr double kMinPoints = 1.0;
constexpr double kMaxPoints = 2048.0;
// The window-text system colour: the fore colour before anything set one.
constexpr int32_t kWindowTextColour = static_cast<int32_t>(0x80000008u);

Qt::PenStyle QtStyleOf(PenStyle style) {
    switch (style) {
    case PenStyle::Solid:
        return Qt::SolidLine;
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    }
    return Qt::SolidLine;
}

// Whether a coordinate can be handed to the painter. Values far outside any
// sheet (or not numbers at all) come only from hand-edited files; they are
// not drawn.
bool Drawable(double twips) {
    return std::isfinite(twips) && std::abs(twips) <= kCoordinateLimit;
}

// Font sizes outside what a label can sensibly use are brought into range
// (a size of 0 from an emptied sheet, or a hand-edited file).
double UsablePointSize(double points) {
    if (!(points >= kMinPoints)) // also catches NaN
        return kMinPoints;
    return points > kMaxPoints ? kMaxPoints : points;
}

bool AllDrawable(std::initializer_list<double> values) {
    for (double v : values) {
        if (!Drawable(v))
            return false;
    }
    return true;
}

} // namespace

PainterSurface::PainterSurface() : foreColour_(kWindowTextColour) {
    InstallFontSubstitutions();
    font_.setPointSizeF(12);
}

PainterSurface::~PainterSurface() = default;

void PainterSurface::setScale(double unitsPerTwip, double penUnit) {
    unitsPerTwip_ = unitsPerTwip;
    penUnit_ = penUnit;
}

void PainterSurface::preparePainter() {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setBackgroundMode(Qt::TransparentMode);
}

QColor PainterSurface::colourOf(int32_t value) const {
    return ColourFromValue(value, palette_);
}

QPen PainterSurface::penOf(const QColor& colour, PenStyle style) const {
    QPen pen(colour, penWidth_ * penUnit_, QtStyleOf(style), Qt::FlatCap, Qt::MiterJoin);
    if (style != PenStyle::Solid && dashScale_ != 1.0) {
        QList<qreal> pattern = pen.dashPattern();
        for (qreal& length : pattern)
            length *= dashScale_;
        pen.setDashPattern(pattern);
    }
    return pen;
}

void PainterSurface::paintLine(const QPen& pen, const QLineF& line) {
    painter_.setPen(pen);
    painter_.drawLine(line);
}

void PainterSurface::paintRect(const QPen& pen, const QBrush& brush, const QRectF& box) {
    painter_.setPen(pen);
    painter_.setBrush(brush);
    painter_.drawRect(box);
    painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::paintArc(const QPen& pen, const QRectF& box, int start, int span) {
    painter_.setPen(pen);
    painter_.drawArc(box, start, span);
}

void PainterSurface::paintText(const QPen& pen, const QFont& font, const QPointF& baseline,
                               const QString& text) {
    painter_.setPen(pen);
    painter_.setFont(font);
    painter_.drawText(baseline, text);
}

void PainterSurface::line(double x1, double y1, double x2, double y2) {
    colouredLine(x1, y1, x2, y2, foreColour_);
}

void PainterSurface::colouredLine(double x1, double y1, double x2, double y2, int32_t colour) {
    beforeDrawing();
    if (!painterActive() || !AllDrawable({x1, y1, x2, y2}))
        return;
    paintLine(penOf(colourOf(colour), penStyle_),
              QLineF(QPointF(device(x1), device(y1)), QPointF(device(x2), device(y2))));
}

void PainterSurface::rectangle(double left, double top, double right, double bottom) {
    beforeDrawing();
    if (!painterActive() || !AllDrawable({left, top, right, bottom}))
        return;
    paintRect(penOf(colourOf(foreColour_), penStyle_), Qt::NoBrush,
              QRectF(QPointF(device(left), device(top)), QPointF(device(right), device(bottom)))
                  .normalized());
}

void PainterSurface::filledRectangle(double left, double top, double right, double bottom,
                                     int32_t colour) {
    beforeDrawing();
    if (!painterActive() || !AllDrawable({left, top, right, bottom}))
        return;
    const QColor fill = colourOf(colour);
    // The border in the same colour also gives a box smaller than a pixel
    // one visible pixel.
    paintRect(penOf(fill, PenStyle::Solid), fill,
              QRectF(QPointF(device(left), device(top)), QPointF(device(right), device(bottom)))
                  .normalized());
}

void PainterSurface::arc(double cx, double cy, double radius, double start, double end) {
    beforeDrawing();
    if (!painterActive() || !AllDrawable({cx, cy, radius, start, end}))
        return;
    constexpr double kFullTurn = 2 * std::numbers::pi;
    double span = std::fmod(end - start, kFullTurn);
    if (span < 0)
        span += kFullTurn;
    const double r = std::abs(radius);
    const QRectF box(QPointF(device(cx - r), device(cy - r)),
                     QPointF(device(cx + r), device(cy + r)));
    // QPainter's angles: 1/16 degree, counter-clockwise from 3 o'clock as seen.
    const auto sixteenths = [](double radians) {
        return static_cast<int>(std::lround(radians * 180.0 / std::numbers::pi * 16.0));
    };
    paintArc(penOf(colourOf(foreColour_), penStyle_), box, sixteenths(start), sixteenths(span));
}

void PainterSurface::setFont(const QString& name, double points, bool bold, bool italic) {
    QFont font(name);
    font.setPointSizeF(UsablePointSize(points));
    font.setBold(bold);
    font.setItalic(italic);
    font_ = font;
}

namespace {

// How a text was measured: against the painter's device (its resolution), a
// painter without a device, or no painter at all (the font's resolution).
constexpr int kNoDevice = std::numeric_limits<int>::min();
constexpr int kNoPainter = kNoDevice + 1;

// A paint device that only tells its resolution, for measuring a font as it
// was drawn on a device that may have changed since.
class ResolutionDevice : public QPaintDevice {
public:
    explicit ResolutionDevice(int dpi) : dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDevicePixelRatio:
            return 1;
        default:
            return 0;
        }
    }

private:
    int dpi_;
};

// The metrics of the font as drawText() measures it.
QFontMetricsF MetricsOf(const QFont& font, int dpi) {
    if (dpi == kNoPainter)
        return QFontMetricsF(font);
    if (dpi == kNoDevice)
        return QFontMetricsF(font, nullptr);
    const ResolutionDevice device(dpi);
    return QFontMetricsF(font, &device);
}

} // namespace

double PainterSurface::textY() const {
    settlePendingLines();
    return textY_;
}

void PainterSurface::settlePendingLines() const {
    for (const PendingLine& line : pendingLines_)
        textY_ += MetricsOf(line.font, line.dpi).height() / line.unitsPerTwip;
    pendingLines_.clear();
}

void PainterSurface::setTextPosition(double x, double y) {
    textX_ = x;
    textY_ = y;
    pendingLines_.clear();
}

void PainterSurface::drawText(const QString& text) {
    beforeDrawing();
    if (text.isEmpty()) {
        int dpi = kNoPainter;
        if (painterActive())
            dpi = painter_.device() ? painter_.device()->logicalDpiY() : kNoDevice;
        pendingLines_.push_back({font_, dpi, unitsPerTwip_});
        textX_ = 0;
        return;
    }
    settlePendingLines();
    const QFontMetricsF metrics =
        painterActive() ? QFontMetricsF(font_, painter_.device()) : QFontMetricsF(font_);
    if (painterActive() && AllDrawable({textX_, textY_})) {
        // The text position is the top-left corner of the character cell.
        paintText(QPen(colourOf(foreColour_)), font_,
                  QPointF(device(textX_), device(textY_) + metrics.ascent()), text);
    }
    textX_ = 0;
    textY_ += metrics.height() / unitsPerTwip_;
}

} // namespace torvan
