#include "render/screen_surface.h"

namespace torvan {

struct ScreenSurface::State {
    QImage image;
    QPalette palette;
    double x = 0;
    double y = 0;
};

ScreenSurface::ScreenSurface() : d(std::make_unique<State>()) {}
ScreenSurface::~ScreenSurface() = default;
void ScreenSurface::resize(double, double, double, qreal) {}
void ScreenSurface::setPalette(const QPalette& palette) { d->palette = palette; }
const QImage& ScreenSurface::image() const { return d->image; }
void ScreenSurface::clear() {}
void ScreenSurface::line(double, double, double, double) {}
void ScreenSurface::rectangle(double, double, double, double) {}
void ScreenSurface::filledRectangle(double, double, double, double, int32_t) {}
void ScreenSurface::arc(double, double, double, double, double) {}
void ScreenSurface::setPenWidth(int) {}
void ScreenSurface::setPenStyle(PenStyle) {}
void ScreenSurface::setForeColour(int32_t) {}
void ScreenSurface::colouredLine(double, double, double, double, int32_t) {}
void ScreenSurface::setFont(const QString&, double, bool, bool) {}
void ScreenSurface::setTextPosition(double x, double y) {
    d->x = x;
    d->y = y;
}
double ScreenSurface::textX() const { return d->x; }
double ScreenSurface::textY() const { return d->y; }
void ScreenSurface::drawText(const QString&) {}

} // namespace torvan
