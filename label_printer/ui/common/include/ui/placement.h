#pragma once
// Placing dialogs and windows on the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace torvan {

// CentreOverOwner in its own units: the dialog centred over the owner, moved
// in so that its right or bottom edge meets the screen edge when it would
// stick out there, otherwise a negative coordinate becomes 0.
QPoint CentredOverOwner(const QRect& owner, QSize dialog, QSize screen);

// Moves the dialog (already sized) centred over its owner, in twips on the
// owner's screen.
void CentreOverOwner(const QWidget* owner, QWidget* dialog);

// A window rectangle (pixels) that would lie wholly off every screen (a
// monitor removed since it was stored) is moved onto the primary screen,
// centred; a rectangle that touches a screen is returned as it is.
QRect KeepOnSomeScreen(const QRect& frame);

} // namespace torvan
