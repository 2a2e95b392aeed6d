#include "window_placement/placement.h"

#include "window_placement/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace torvan {

namespace {

int Round(double value, PlaceRange range) {
    return range == PlaceRange::Int16 ? RoundHalfEven16(value) : RoundHalfEven(value);
}

// One coordinate of CentredOverOwner.
int CentredAlong(int ownerStart, int ownerLength, int length, int screenLength, PlaceRange range) {
    const int at = Round(ownerStart + (ownerLength - length) / 2.0, range);
    if (at + length > screenLength)
        return Round(double(screenLength) - length, range);
    return at < 0 ? 0 : at;
}

const QScreen* ScreenOf(const QWidget* widget) {
    if (widget && widget->screen())
        return widget->screen();
    return QGuiApplication::primaryScreen();
}

int WholeTwips(int pixels) {
    return RoundHalfEven(PixelsToTwips(pixels));
}

QSize WholeTwips(QSize pixels) {
    return {WholeTwips(pixels.width()), WholeTwips(pixels.height())};
}

// Moves a window so that its frame's top-left corner lies at a place given
// in twips from the screen's corner.
void MoveTo(QWidget* window, const QScreen* screen, QPoint twips) {
    const QPoint origin = screen->geometry().topLeft();
    window->move(origin.x() + TwipsToPixels(double(twips.x())),
                 origin.y() + TwipsToPixels(double(twips.y())));
}

} // namespace

QPoint CentredOverOwner(const QRect& owner, QSize dialog, QSize screen, PlaceRange range) {
    return {CentredAlong(owner.x(), owner.width(), dialog.width(), screen.width(), range),
            CentredAlong(owner.y(), owner.height(), dialog.height(), screen.height(), range)};
}

QPoint CentredOnScreen(QSize window, QSize screen) {
    return {RoundHalfEven((screen.width() - window.width()) / 2.0),
            RoundHalfEven((screen.height() - window.height()) / 2.0)};
}

void CentreOverOwner(const QWidget* owner, QWidget* dialog, PlaceRange range) {
    const QScreen* screen = ScreenOf(owner);
    if (!screen || !dialog)
        return;
    const QRect screenPixels = screen->geometry();
    const QRect ownerPixels = owner ? owner->frameGeometry() : screenPixels;
    // In twips relative to the screen's own origin, as the screen size is.
    const QRect ownerTwips(WholeTwips(ownerPixels.x() - screenPixels.x()),
                           WholeTwips(ownerPixels.y() - screenPixels.y()),
                           WholeTwips(ownerPixels.width()), WholeTwips(ownerPixels.height()));
    MoveTo(dialog, screen,
           CentredOverOwner(ownerTwips, WholeTwips(dialog->frameGeometry().size()),
                            WholeTwips(screenPixels.size()), range));
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    if (!window || !screen)
        return;
    MoveTo(window, screen,
           CentredOnScreen(WholeTwips(window->frameGeometry().size()),
                           WholeTwips(screen->geometry().size())));
}

QRect KeepOnSomeScreen(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().intersects(frame))
            return frame;
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return frame;
    QRect moved = frame;
    moved.moveCenter(primary->availableGeometry().center());
    return moved;
}

} // namespace torvan
