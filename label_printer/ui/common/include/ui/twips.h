#pragma once
// Twips and screen pixels. Sizes and places of the windows are given in
// twips; the screen has 1440 / logical DPI twips per pixel (15 at 96 DPI).

#include <QPoint>
#include <QRect>
#include <QSize>

namespace torvan {

double TwipsPerPixel();
int TwipsToPixels(double twips);
double PixelsToTwips(int pixels);
QSize TwipsToPixels(QSize twips);
QRect TwipsToPixels(const QRect& twips);

// Rounds to the nearest integer with halves to even, into the range of a
// 16-bit signed integer, as the window placement does.
int RoundHalfEven16(double value);

} // namespace torvan
