#pragma once
// Twips and screen pixels. Sizes and places of the windows are given in
// twips; the screen has 1440 / logical DPI twips per pixel (15 at 96 DPI).

#include <QSize>

class QWidget;

namespace torvan {

double TwipsPerPixel();
// Twips into whole pixels, halves away from zero.
int TwipsToPixels(double twips);
QSize TwipsToPixels(QSize twips);
double PixelsToTwips(int pixels);

// Rounds to the nearest integer with halves to even, as the window placement
// does.
int RoundHalfEven(double value);
// The same, into the range of a 16-bit signed integer.
int RoundHalfEven16(double value);

// Places a widget at a rectangle given in twips. Each edge is converted on
// its own, so that controls that meet in twips also meet on the screen.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

} // namespace torvan
