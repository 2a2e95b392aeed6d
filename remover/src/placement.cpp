/*
 * Centres windows on a screen or over an owner, calculating in twips, 1440 to the inch. Sizes are
 * read in pixels and converted, the position is worked out by functions that touch no window, and
 * MoveTo converts it back and adds the screen's origin. One scale, the primary screen's, serves
 * both directions.
 */
#include "remover/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace purvex {

namespace {

// Accepts null and may return null when there is no screen, so callers test the result.
const QScreen* ScreenOf(const QWidget* widget) {
    if (widget && widget->screen())
        return widget->screen();
    return QGuiApplication::primaryScreen();
}

int PixelsToTwips(int pixels) {
    return RoundToInteger(pixels * TwipsPerPixel());
}

QSize PixelsToTwips(QSize pixels) {
    return {PixelsToTwips(pixels.width()), PixelsToTwips(pixels.height())};
}

// Moves a top-level window so that its frame's top-left corner lies at the
// place given in twips from the screen's corner.
void MoveTo(QWidget* window, const QScreen* screen, QPoint twips) {
    const QPoint origin = screen->geometry().topLeft();
    window->move(origin.x() + TwipsToPixels(twips.x()), origin.y() + TwipsToPixels(twips.y()));
}

} // namespace

// At 96 dpi a pixel is 1440 / 96 = 15 twips, at 144 dpi 10. A missing screen or a dpi of 0 counts
// as 96, which avoids dividing by zero.
double TwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int TwipsToPixels(double twips) {
    return RoundToInteger(twips / TwipsPerPixel());
}

QSize TwipsToPixels(QSize twips) {
    return {TwipsToPixels(twips.width()), TwipsToPixels(twips.height())};
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundToInteger(double value) {
    return static_cast<int>(std::nearbyint(value));
}

QPoint CentredOnScreen(QSize window, QSize screen) {
    return {RoundToInteger((screen.width() - window.width()) / 2.0),
            RoundToInteger((screen.height() - window.height()) / 2.0)};
}

// Owner coordinates count from the screen's corner. Owner at 900 and 200 wide, box 300, screen
// 1000: x is 850, the box would end at 1150, so x becomes 700.
QPoint CentredOverOwner(const QRect& owner, QSize box, QSize screen) {
    int x = RoundToInteger(owner.x() + (owner.width() - box.width()) / 2.0);
    if (x + box.width() > screen.width())
        x = screen.width() - box.width();
    else if (x < 0)
        x = 0;
    int y = RoundToInteger(owner.y() + (owner.height() - box.height()) / 2.0);
    if (y + box.height() > screen.height())
        y = screen.height() - box.height();
    else if (y < 0)
        y = 0;
    return {x, y};
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    if (!window || !screen)
        return;
    const QSize windowTwips = PixelsToTwips(window->frameGeometry().size());
    const QSize screenTwips = PixelsToTwips(screen->geometry().size());
    MoveTo(window, screen, CentredOnScreen(windowTwips, screenTwips));
}

void CentreOverOwner(const QWidget* owner, QWidget* box) {
    const QScreen* screen = ScreenOf(owner);
    if (!box || !screen)
        return;
    const QRect screenPixels = screen->geometry();
    const QRect ownerPixels = owner ? owner->frameGeometry() : screenPixels;
    // Makes the position relative to the screen: x 2020 on a screen starting at 1920 is 100
    // pixels, or 1500 twips at 96 dpi.
    const QRect ownerTwips(PixelsToTwips(ownerPixels.x() - screenPixels.x()),
                           PixelsToTwips(ownerPixels.y() - screenPixels.y()),
                           PixelsToTwips(ownerPixels.width()), PixelsToTwips(ownerPixels.height()));
    MoveTo(box, screen,
           CentredOverOwner(ownerTwips, PixelsToTwips(box->frameGeometry().size()),
                            PixelsToTwips(screenPixels.size())));
}

} // namespace purvex
