/*
 * Stores a sheet as painter calls in logical pixels and paints them on request, on a given painter
 * or into a new image. The base class turns drawing calls into pens and scaled shapes and hands
 * them to the paint functions here, which keep each one with the area it can reach. The base
 * painter itself is only ever started on measure_, a one-pixel image that supplies the resolution
 * for measuring fonts. resize() drops the stored calls, so the sheet must be drawn again after it.
 */
#include "render/screen_surface.h"

#include "render/colours.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace torvan {

namespace {

// The window-background system colour of the sheet.
constexpr int32_t kWindowColour = static_cast<int32_t>(0x80000005u);
// A sheet larger than this (logical pixels per side) is not made.
constexpr double kMaxSide = 32767;
constexpr double kInchesPerMetre = 1.0 / 0.0254;
// Room around a call's shape for the ends of its pen, in logical pixels.
constexpr double kPenSlack = 2;

// Clamping comes before rounding, so the result always fits an int: 12240 twips at 15 per pixel
// give 816, and a tiny or negative size gives 1.
int PixelsFor(double twips, double twipsPerPixel) {
    const double pixels = twips / twipsPerPixel;
    if (!std::isfinite(pixels))
        return 1;
    return static_cast<int>(std::lround(std::clamp(pixels, 1.0, kMaxSide)));
}

// A horizontal or vertical line has a box without height or width, which would never intersect the
// exposed area; the slack gives it one. A pen of width 1 adds 3 pixels on each side.
QRectF AroundPen(const QRectF& shape, const QPen& pen) {
    const double slack = pen.widthF() + kPenSlack;
    return shape.normalized().adjusted(-slack, -slack, slack, slack);
}

// The painter's modes of every drawing of the sheet.
void PrepareSheetPainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBackgroundMode(Qt::TransparentMode);
}

} // namespace

ScreenSurface::ScreenSurface() {
    // Until resize() is called, 15 twips make a pixel, which is 96 pixels per inch.
    setScale(1.0 / 15, 1.0);
    background_ = background();
}

ScreenSurface::~ScreenSurface() {
    // The painter belongs to the base class and would outlive measure_, the image it draws on, so
    // it is ended here.
    if (painterActive())
        painter().end();
}

QColor ScreenSurface::background() const {
    return colourOf(kWindowColour);
}

void ScreenSurface::resize(double widthTwips, double heightTwips, double twipsPerPixel,
                           qreal devicePixelRatio) {
    // The painter is active on measure_, which is replaced below; the next drawing call starts it
    // again on the new image.
    if (painterActive())
        painter().end();
    // Written as a negated comparison so that NaN also gets the default.
    if (!(twipsPerPixel > 0) || !std::isfinite(twipsPerPixel))
        twipsPerPixel = 15;
    if (!(devicePixelRatio > 0) || !std::isfinite(devicePixelRatio))
        devicePixelRatio = 1;
    size_ = QSize(PixelsFor(widthTwips, twipsPerPixel), PixelsFor(heightTwips, twipsPerPixel));
    devicePixelRatio_ = devicePixelRatio;
    // Font sizes in points resolve against the screen's logical DPI.
    dotsPerMetre_ = static_cast<int>(std::lround(1440.0 / twipsPerPixel * kInchesPerMetre));
    // One pixel is enough because only its resolution counts: at 15 twips per pixel that is 96
    // dots per inch, or 3780 per metre.
    QImage measure(1, 1, QImage::Format_RGB32);
    measure.setDevicePixelRatio(devicePixelRatio);
    measure.setDotsPerMeterX(dotsPerMetre_);
    measure.setDotsPerMeterY(dotsPerMetre_);
    measure_ = measure;
    // The stored calls are in pixels of the old scale and cannot be reused.
    calls_.clear();
    calls_.shrink_to_fit();
    background_ = background();
    setScale(1.0 / twipsPerPixel, 1.0);
}

void ScreenSurface::clear() {
    calls_.clear();
    // The colour is looked up again so that a changed palette takes effect.
    background_ = background();
    setTextPosition(0, 0);
}

// The base class drops a drawing call when its painter is not active, so the painter has to be
// started here even though nothing is drawn with it.
void ScreenSurface::beforeDrawing() {
    if (!painterActive() && painter().begin(&measure_))
        preparePainter();
}

void ScreenSurface::keep(PainterCall call) {
    calls_.push_back(std::move(call));
}

void ScreenSurface::paintLine(const QPen& pen, const QLineF& line) {
    PainterCall call(CallKind::Line, pen);
    call.line = line;
    call.reach = AroundPen(QRectF(line.p1(), line.p2()), pen);
    keep(std::move(call));
}

void ScreenSurface::paintRect(const QPen& pen, const QBrush& brush, const QRectF& box) {
    PainterCall call(CallKind::Rect, pen);
    call.brush = brush;
    call.box = box;
    call.reach = AroundPen(box, pen);
    keep(std::move(call));
}

void ScreenSurface::paintArc(const QPen& pen, const QRectF& box, int start, int span) {
    PainterCall call(CallKind::Arc, pen);
    call.box = box;
    call.start = start;
    call.span = span;
    call.reach = AroundPen(box, pen);
    keep(std::move(call));
}

void ScreenSurface::paintText(const QPen& pen, const QFont& font, const QPointF& baseline,
                              const QString& text) {
    PainterCall call(CallKind::Text, pen);
    call.font = font;
    call.baseline = baseline;
    call.text = text;
    // Where the text can put ink, found without laying it out again: no
    // character is wider than twice the widest of the font or its height
    // (another font may stand in for a character), nor does it reach
    // further above or below the baseline than twice the line's height.
    const QFontMetricsF metrics(font, &measure_);
    const double cell = 2 * std::max(metrics.maxWidth(), metrics.height());
    const double height = 2 * metrics.height();
    // The area starts one cell before the text and ends with a spare one after it: 3 characters
    // with a cell of 20 reach from x - 20 to x + 80.
    call.reach = QRectF(baseline.x() - cell, baseline.y() - height,
                        cell * (double(text.size()) + 2), 2 * height);
    keep(std::move(call));
}

void ScreenSurface::paint(QPainter& painter, const QRegion& exposed) const {
    painter.save();
    PrepareSheetPainter(painter);
    for (const QRect& part : exposed)
        painter.fillRect(part, background_);
    // Calls are tested against the box around all exposed parts, so one lying between two parts
    // may be painted needlessly, but none that is needed is missed. They run in stored order,
    // later ones covering earlier ones.
    const QRectF shown = exposed.boundingRect();
    for (const PainterCall& call : calls_) {
        if (!call.reach.intersects(shown))
            continue;
        painter.setPen(call.pen);
        switch (call.kind) {
        case CallKind::Line:
            painter.drawLine(call.line);
            break;
        case CallKind::Rect:
            painter.setBrush(call.brush);
            painter.drawRect(call.box);
            painter.setBrush(Qt::NoBrush);
            break;
        case CallKind::Arc:
            painter.drawArc(call.box, call.start, call.span);
            break;
        case CallKind::Text:
            painter.setFont(call.font);
            painter.drawText(call.baseline, call.text);
            break;
        }
    }
    painter.restore();
}

QImage ScreenSurface::image() const {
    // The image is sized in device pixels while painting stays in logical ones: a width of 816 at
    // a ratio of 1.5 makes 1224.
    QImage image(std::max(1, static_cast<int>(std::lround(size_.width() * devicePixelRatio_))),
                 std::max(1, static_cast<int>(std::lround(size_.height() * devicePixelRatio_))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio_);
    if (dotsPerMetre_ > 0) {
        image.setDotsPerMeterX(dotsPerMetre_);
        image.setDotsPerMeterY(dotsPerMetre_);
    }
    image.fill(background_);
    QPainter painter(&image);
    paint(painter, QRegion(QRect(QPoint(0, 0), size_)));
    return image;
}

} // namespace torvan
