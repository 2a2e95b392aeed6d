/*
 * Converts between twips and pixels, using the primary screen's horizontal DPI for both axes, and
 * positions widgets from twip coordinates.
 */
#include "window_placement/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace torvan {

double TwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // A missing screen or non-positive DPI falls back to 96, giving 15 twips per pixel.
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel()));
}

QSize TwipsToPixels(QSize twips) {
    return {TwipsToPixels(double(twips.width())), TwipsToPixels(double(twips.height()))};
}

double PixelsToTwips(int pixels) {
    return pixels * TwipsPerPixel();
}

int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value)); // the default mode rounds halves to even
}

int RoundHalfEven16(double value) {
    // Clamping precedes the cast, so 40000 becomes 32767.
    return static_cast<int>(std::clamp(std::nearbyint(value), -32768.0, 32767.0));
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
    const int x = TwipsToPixels(double(left));
    const int y = TwipsToPixels(double(top));
    // Size is the difference of rounded edges, so adjoining widgets meet without gaps: at 96 DPI,
    // left 20 and width 20 give x 1, width 2.
    widget->setGeometry(x, y, TwipsToPixels(double(left + width)) - x,
                        TwipsToPixels(double(top + height)) - y);
}

} // namespace torvan
