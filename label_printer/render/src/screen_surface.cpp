#include "render/screen_surface.h"

#include "painter_backend.h"
#include "render/colours.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace torvan {

namespace {

// The window-background system colour of the sheet.
constexpr int32_t kWindowColour = static_cast<int32_t>(0x80000005u);
// A backing image larger than this (logical pixels per side) is not made.
constexpr double kMaxSide = 32767;
constexpr double kInchesPerMetre = 1.0 / 0.0254;

int PixelsFor(double twips, double twipsPerPixel) {
    const double pixels = twips / twipsPerPixel;
    if (!std::isfinite(pixels))
        return 1;
    return static_cast<int>(std::lround(std::clamp(pixels, 1.0, kMaxSide)));
}

} // namespace

struct ScreenSurface::State {
    QImage image{1, 1, QImage::Format_RGB32};
    QPainter painter;
    detail::PainterBackend backend;
    double twipsPerPixel = 15;

    // The painter is held open while drawing goes on and closed whenever the
    // image is read, so that copies of the image never see later drawing.
    void open() {
        if (!painter.isActive() && painter.begin(&image))
            backend.attach(&painter);
    }
    void close() {
        if (painter.isActive())
            painter.end();
        backend.attach(nullptr);
    }
    QColor background() const { return backend.colourOf(kWindowColour); }
};

ScreenSurface::ScreenSurface() : d(std::make_unique<State>()) {
    d->backend.setScale(1.0 / d->twipsPerPixel, 1.0);
    d->image.fill(d->background());
}

ScreenSurface::~ScreenSurface() {
    d->close();
}

void ScreenSurface::resize(double widthTwips, double heightTwips, double twipsPerPixel,
                           qreal devicePixelRatio) {
    d->close();
    if (!(twipsPerPixel > 0) || !std::isfinite(twipsPerPixel))
        twipsPerPixel = 15;
    if (!(devicePixelRatio > 0) || !std::isfinite(devicePixelRatio))
        devicePixelRatio = 1;
    d->twipsPerPixel = twipsPerPixel;
    const int width = PixelsFor(widthTwips, twipsPerPixel);
    const int height = PixelsFor(heightTwips, twipsPerPixel);
    QImage image(std::max(1, static_cast<int>(std::lround(width * devicePixelRatio))),
                 std::max(1, static_cast<int>(std::lround(height * devicePixelRatio))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    // Font sizes in points resolve against the screen's logical DPI.
    const int dotsPerMetre =
        static_cast<int>(std::lround(1440.0 / twipsPerPixel * kInchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(d->background());
    d->image = image;
    d->backend.setScale(1.0 / twipsPerPixel, 1.0);
}

void ScreenSurface::setPalette(const QPalette& palette) {
    d->backend.setPalette(palette);
}

const QImage& ScreenSurface::image() const {
    d->close();
    return d->image;
}

void ScreenSurface::clear() {
    d->close();
    d->image.fill(d->background());
    d->backend.setTextPosition(0, 0);
}

void ScreenSurface::line(double x1, double y1, double x2, double y2) {
    d->open();
    d->backend.line(x1, y1, x2, y2);
}

void ScreenSurface::rectangle(double left, double top, double right, double bottom) {
    d->open();
    d->backend.rectangle(left, top, right, bottom);
}

void ScreenSurface::filledRectangle(double left, double top, double right, double bottom,
                                    int32_t colour) {
    d->open();
    d->backend.filledRectangle(left, top, right, bottom, colour);
}

void ScreenSurface::arc(double cx, double cy, double radius, double start, double end) {
    d->open();
    d->backend.arc(cx, cy, radius, start, end);
}

void ScreenSurface::setPenWidth(int pixels) {
    d->backend.setPenWidth(pixels);
}
void ScreenSurface::setPenStyle(PenStyle style) {
    d->backend.setPenStyle(style);
}
void ScreenSurface::setForeColour(int32_t colour) {
    d->backend.setForeColour(colour);
}
int32_t ScreenSurface::foreColour() const {
    return d->backend.foreColour();
}

void ScreenSurface::colouredLine(double x1, double y1, double x2, double y2, int32_t colour) {
    d->open();
    d->backend.colouredLine(x1, y1, x2, y2, colour);
}

void ScreenSurface::setFont(const QString& name, double points, bool bold, bool italic) {
    d->backend.setFont(name, points, bold, italic);
}

void ScreenSurface::setTextPosition(double x, double y) {
    d->backend.setTextPosition(x, y);
}
double ScreenSurface::textX() const {
    return d->backend.textX();
}
double ScreenSurface::textY() const {
    return d->backend.textY();
}

void ScreenSurface::drawText(const QString& text) {
    d->open();
    d->backend.drawText(text);
}

} // namespace torvan
