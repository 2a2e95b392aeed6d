/*
 * Works out where dialogs and windows go on the screen. CentreOverOwner measures owner, dialog and
 * screen in twips from the screen's origin, leaves the arithmetic to CentredOverOwner and moves
 * the dialog to the result in pixels. KeepOnSomeScreen stands apart and works in pixels
 * throughout.
 */
#include "ui/placement.h"

#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace torvan {

QPoint CentredOverOwner(const QRect& owner, QSize dialog, QSize screen) {
    // Owner at 1000, 3000 wide, with a dialog 4395 wide: 1000 - 697.5 = 302.5, which rounds to the
    // even 302.
    int x = RoundHalfEven16(owner.x() + (owner.width() - dialog.width()) / 2.0);
    if (x + dialog.width() > screen.width())
        x = RoundHalfEven16(double(screen.width()) - dialog.width());
    else if (x < 0)
        x = 0;
    int y = RoundHalfEven16(owner.y() + (owner.height() - dialog.height()) / 2.0);
    if (y + dialog.height() > screen.height())
        y = RoundHalfEven16(double(screen.height()) - dialog.height());
    else if (y < 0)
        y = 0;
    return {x, y};
}

void CentreOverOwner(const QWidget* owner, QWidget* dialog) {
    // With no owner the dialog is centred on the primary screen, whose geometry then takes the
    // owner's place.
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen || !dialog)
        return;
    const double tpp = TwipsPerPixel();
    const QRect ownerFrame = owner ? owner->frameGeometry() : screen->geometry();
    const QRect screenGeometry = screen->geometry();
    auto toTwips = [tpp](int v) { return static_cast<int>(v * tpp); };
    // Work in twips relative to the screen's own origin, as the screen size does.
    const QRect ownerTwips(toTwips(ownerFrame.x() - screenGeometry.x()),
                           toTwips(ownerFrame.y() - screenGeometry.y()), toTwips(ownerFrame.width()),
                           toTwips(ownerFrame.height()));
    // The size includes the window frame, as does the position that move() sets.
    const QSize frame = dialog->frameGeometry().size();
    const QSize dialogTwips(toTwips(frame.width()), toTwips(frame.height()));
    const QSize screenTwips(toTwips(screenGeometry.width()), toTwips(screenGeometry.height()));
    const QPoint at = CentredOverOwner(ownerTwips, dialogTwips, screenTwips);
    dialog->move(screenGeometry.x() + TwipsToPixels(double(at.x())),
                 screenGeometry.y() + TwipsToPixels(double(at.y())));
}

QRect KeepOnSomeScreen(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        // A single shared pixel is enough to leave the rectangle where it is.
        if (screen->geometry().intersects(frame))
            return frame;
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return frame;
    QRect moved = frame;
    // The available area leaves out task bars and the like; only the position changes, never the
    // size.
    moved.moveCenter(primary->availableGeometry().center());
    return moved;
}

} // namespace torvan
