#pragma once
// Placing dialogs and windows on the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace torvan {

// The integers a place is worked out in: the label printer keeps its dialog
// places in 16 bits, the settings remover does not.
enum class PlaceRange { Int16, Unbounded };

// CentreOverOwner in its own units: the dialog centred over the owner, moved
// in so that its right or bottom edge meets the screen edge when it would
// stick out there, otherwise a negative coordinate becomes 0. Halves round
// to even.
QPoint CentredOverOwner(const QRect& owner, QSize dialog, QSize screen,
                        PlaceRange range = PlaceRange::Int16);
// A window centred on the screen, in its own units, halves to even.
QPoint CentredOnScreen(QSize window, QSize screen);

// Moves the dialog (already sized) centred over its owner, in twips on the
// owner's screen.
void CentreOverOwner(const QWidget* owner, QWidget* dialog, PlaceRange range = PlaceRange::Int16);
// Moves a window (already sized) to the middle of its screen, in twips.
void CentreOnScreen(QWidget* window);

// A window rectangle (pixels) that would lie wholly off every screen (a
// monitor removed since it was stored) is moved onto the primary screen,
// centred; a rectangle that touches a screen is returned as it is.
QRect KeepOnSomeScreen(const QRect& frame);

} // namespace torvan
