/*
 * Converts between twips and pixels by the primary screen's horizontal DPI, read afresh on each
 * call, with 96 when there is no screen or no positive value. The size and rectangle forms convert
 * each number separately.
 */
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace torvan {

double TwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

// At 96 DPI, 4395 twips / 15 gives 293 pixels; halves round away from zero.
int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel())); }

double PixelsToTwips(int pixels) { return pixels * TwipsPerPixel(); }

QSize TwipsToPixels(QSize twips) {
    return {TwipsToPixels(double(twips.width())), TwipsToPixels(double(twips.height()))};
}

QRect TwipsToPixels(const QRect& twips) {
    return {TwipsToPixels(double(twips.x())), TwipsToPixels(double(twips.y())),
            TwipsToPixels(double(twips.width())), TwipsToPixels(double(twips.height()))};
}

int RoundHalfEven16(double value) {
    const double rounded = std::nearbyint(value); // the default mode rounds halves to even
    // 2.5 gives 2 and 3.5 gives 4, while 40000 is held at 32767.
    return static_cast<int>(std::clamp(rounded, -32768.0, 32767.0));
}

} // namespace torvan
