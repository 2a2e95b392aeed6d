#pragma once
// Twips and the placement of Purvex's windows. Sizes and places are given in
// twips; the screen has 1440 / logical DPI twips per pixel (15 at 96 DPI).

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace purvex {

double TwipsPerPixel();
int TwipsToPixels(double twips);
QSize TwipsToPixels(QSize twips);

// Rounds halves to even, as the window placement of the maker's programs does.
int RoundToInteger(double value);

// All in twips, relative to the screen's top-left corner.
QPoint CentredOnScreen(QSize window, QSize screen);
// Centred over the owner; a box that would stick out beyond the right or
// bottom screen edge is moved in to touch that edge, and a negative left or
// top becomes 0.
QPoint CentredOverOwner(const QRect& owner, QSize box, QSize screen);

// The same on real windows, on the screen that shows the (owner) window.
void CentreOnScreen(QWidget* window);
void CentreOverOwner(const QWidget* owner, QWidget* box);

} // namespace purvex
