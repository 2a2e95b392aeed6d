#include "render/screen_surface.h"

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

ScreenSurface::ScreenSurface() {
    setScale(1.0 / 15, 1.0);
    image_.fill(background());
}

ScreenSurface::~ScreenSurface() {
    close();
}

void ScreenSurface::open() {
    if (!painter().isActive() && painter().begin(&image_))
        preparePainter();
}

void ScreenSurface::close() {
    if (painter().isActive())
        painter().end();
}

QColor ScreenSurface::background() const {
    return colourOf(kWindowColour);
}

void ScreenSurface::resize(double widthTwips, double heightTwips, double twipsPerPixel,
                           qreal devicePixelRatio) {
    close();
    if (!(twipsPerPixel > 0) || !std::isfinite(twipsPerPixel))
        twipsPerPixel = 15;
    if (!(devicePixelRatio > 0) || !std::isfinite(devicePixelRatio))
        devicePixelRatio = 1;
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
    image.fill(background());
    image_ = image;
    setScale(1.0 / twipsPerPixel, 1.0);
}

const QImage& ScreenSurface::image() const {
    // Reading ends the drawing pass; the image itself does not change.
    const_cast<ScreenSurface*>(this)->close();
    return image_;
}

void ScreenSurface::clear() {
    close();
    image_.fill(background());
    setTextPosition(0, 0);
}

} // namespace torvan
