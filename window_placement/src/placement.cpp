/*
 * Works out where a window or dialog belongs and moves it there, a place being that of the frame.
 * Centring turns pixel frames into twips from the screen's corner, rounds there, and goes back to
 * pixels just before the move. Frame and client area are converted into each other with the
 * margins FrameMarginsOf gives, which before the window is framed may be borrowed or none. Both
 * centring calls therefore go through PlaceNowAndWhenFramed, which places at once and, when
 * needed, leaves a child object on the window to repeat the placing with the real margins. Keeping
 * a frame on a screen is separate arithmetic in pixels that moves no window.
 */
#include "window_placement/placement.h"

#include "window_placement/twips.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace torvan {

namespace {

int Round(double value, PlaceRange range) {
    return range == PlaceRange::Int16 ? RoundHalfEven16(value) : RoundHalfEven(value);
}

// One coordinate of CentredOverOwner.
int CentredAlong(int ownerStart, int ownerLength, int length, int screenLength, PlaceRange range) {
    // With owner 1000, 7000 long, and a dialog of 2895 this is 3052.5, which rounds to the even
    // 3052.
    const int at = Round(ownerStart + (ownerLength - length) / 2.0, range);
    // The far edge is tested first and returns directly: 16052 + 2895 passes 14400, so the dialog
    // goes to 11505. A dialog longer than the screen can thus get a negative coordinate here,
    // without reaching the clamp to 0.
    if (at + length > screenLength)
        return Round(double(screenLength) - length, range);
    return at < 0 ? 0 : at;
}

// Falls back to the primary screen for a null widget; the result can still be null when there is
// no screen, so callers test it.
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
    // The screen's corner is added in pixels, after the conversion, because the twips count from
    // that corner and not from the desktop's. The frame keeps its size, so only the position
    // changes.
    const QPoint origin = screen->geometry().topLeft();
    const QPoint at(origin.x() + TwipsToPixels(double(twips.x())),
                    origin.y() + TwipsToPixels(double(twips.y())));
    PlaceFrame(window, QRect(at, FrameRectOf(window).size()));
}

// While set, it overrides real margins for every window, and no later correction is created.
std::optional<QMargins> g_assumedMargins;

// Null margins mean "not framed" to the callers: a window that is hidden, has no native window
// yet, or has no frame all give the same answer.
QMargins OwnMargins(const QWidget* window) {
    if (!window || !window->isVisible() || !window->windowHandle())
        return {};
    return window->windowHandle()->frameMargins();
}

// Places a window once more when the window system has framed it and its
// margins are not those the first placing took: a window shown for the
// first time is framed only after it is mapped.
class FrameCorrection : public QObject {
public:
    static constexpr const char* kName = "frameCorrection";

    // The window is the parent, so the correction dies with it and window_ cannot dangle. The
    // object name is what RemovePendingCorrections searches for.
    FrameCorrection(QWidget* window, std::function<void()> place, const QMargins& used)
        : QObject(window), window_(window), place_(std::move(place)), used_(used) {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
        // A window manager that keeps the client area where it was asked to
        // be frames the window without a move or resize of it: look for the
        // frame for a while once the window is shown.
        poll_.setInterval(50);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] {
            // The tick after the last counted one stops the timer but still checks. The event
            // filter stays installed, so a later move, resize or state change can still find the
            // frame.
            if (++polls_ > kPolls)
                poll_.stop();
            check();
        });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        // A count above zero means polling has already run, so showing the window again does not
        // restart it.
        if (type == QEvent::Show && !poll_.isActive() && polls_ == 0)
            poll_.start();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
            type == QEvent::WindowStateChange)
            check();
        return false;
    }

private:
    static constexpr int kPolls = 60; // 3 s

    void check() {
        // A window that is minimised, maximised or full screen stays pending; its return to normal
        // arrives as a WindowStateChange and checks again.
        if (done_ || !IsInNormalState(window_))
            return;
        const QMargins own = OwnMargins(window_);
        if (own.isNull())
            return;
        // Set before the queued call runs, so that further events in between cannot queue a second
        // placing.
        done_ = true;
        poll_.stop();
        window_->removeEventFilter(this);
        if (own != used_) {
            // Not from inside the window's own move or resize.
            QMetaObject::invokeMethod(
                this, [this] { finish(); }, Qt::QueuedConnection);
        } else {
            // Borrowed margins turned out right, so the first placing stands. Deletion is deferred
            // because this runs inside the object's own event filter or timer callback.
            deleteLater();
        }
    }

    void finish() {
        // Moved to a local so that the function outlives this object, should running it place the
        // window through PlaceNowAndWhenFramed and so delete the correction.
        const std::function<void()> place = std::move(place_);
        deleteLater();
        place();
    }

    QWidget* window_;
    std::function<void()> place_;
    QMargins used_;
    QTimer poll_;
    int polls_ = 0;
    bool done_ = false;
};

void RemovePendingCorrections(QWidget* window) {
    // A class without a meta-object of its own: found by its name.
    for (QObject* pending : window->findChildren<QObject*>(QLatin1String(FrameCorrection::kName),
                                                           Qt::FindDirectChildrenOnly)) {
        window->removeEventFilter(pending);
        // Deleted at once, not later: this also drops a finish() already queued, so an older
        // placing cannot run after a newer one.
        delete pending;
    }
}

} // namespace

// One placing each; CentreOverOwner and CentreOnScreen run them again once
// the window is framed.
void CentreOverOwnerOnce(const QWidget* owner, QWidget* dialog, PlaceRange range);
void CentreOnScreenOnce(QWidget* window);

FrameMargins FrameMarginsOf(const QWidget* window) {
    if (g_assumedMargins)
        return {*g_assumedMargins, FrameMargins::Source::Assumed};
    if (const QMargins own = OwnMargins(window); !own.isNull())
        return {own, FrameMargins::Source::Own};
    // The list of top-level widgets is asked for only when the application object is a
    // QApplication.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (other == window || other->windowType() == Qt::Popup ||
                other->windowType() == Qt::ToolTip)
                continue;
            if (const QMargins margins = OwnMargins(other); !margins.isNull())
                return {margins, FrameMargins::Source::Borrowed};
        }
    }
    return {};
}

void SetAssumedFrameMargins(std::optional<QMargins> margins) {
    g_assumedMargins = margins;
}

bool IsInNormalState(const QWidget* window) {
    return !(window->windowState() &
             (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Client area (300, 250) 200 x 100 with margins 4, 25, 4, 4 gives the frame (296, 225) 208 x 129.
// PlaceFrame is the inverse as long as both see the same margins.
QRect FrameRectOf(const QWidget* window) {
    if (!window)
        return {};
    return window->geometry().marginsAdded(FrameMarginsOf(window).margins);
}

void PlaceFrame(QWidget* window, const QRect& frame) {
    if (window)
        window->setGeometry(frame.marginsRemoved(FrameMarginsOf(window).margins));
}

void PlaceNowAndWhenFramed(QWidget* window, const std::function<void()>& place) {
    if (!window)
        return;
    RemovePendingCorrections(window);
    // Read before placing, so that the correction later compares the real margins with those this
    // placing started from.
    const FrameMargins margins = FrameMarginsOf(window);
    place();
    if (margins.source == FrameMargins::Source::Borrowed ||
        margins.source == FrameMargins::Source::Unknown)
        new FrameCorrection(window, place, margins.margins);
}

QRect KeptOnScreen(const QRect& frame, const QList<QRect>& availableAreas, bool resizable) {
    if (availableAreas.isEmpty())
        return frame;
    QRect area = availableAreas.front();
    qint64 most = 0;
    for (const QRect& candidate : availableAreas) {
        const QRect common = candidate.intersected(frame);
        // A screen the frame does not touch gives 0 and never beats the starting value, which
        // leaves the first area chosen. On a tie the earlier area stays.
        const qint64 size = qint64(common.width()) * common.height();
        if (size > most) {
            most = size;
            area = candidate;
        }
    }
    QRect kept = frame;
    // Shrinking comes before moving, so that a resizable frame always fits: 66667 x 66667 on 640 x
    // 480 becomes 640 x 480.
    if (resizable) {
        kept.setWidth(std::min(kept.width(), area.width()));
        kept.setHeight(std::min(kept.height(), area.height()));
    }
    // Past the far edge: back to it; then never before the near edge, so
    // that the title bar stays on the screen.
    auto along = [](int start, int length, int areaStart, int areaLength) {
        // Start 573, length 467 on a 640 wide area moves to 173. Length 534 from 200 on a height
        // of 480 gives -54, which the max below turns into 0.
        if (start + length > areaStart + areaLength)
            start = areaStart + areaLength - length;
        return std::max(start, areaStart);
    };
    kept.moveTo(along(kept.x(), kept.width(), area.x(), area.width()),
                along(kept.y(), kept.height(), area.y(), area.height()));
    return kept;
}

QRect KeepOnScreen(const QRect& frame, bool resizable) {
    QList<QRect> areas;
    // The primary screen goes first because KeptOnScreen falls back to the first area. With no
    // screens the list is empty and the frame comes back unchanged.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    }
    return KeptOnScreen(frame, areas, resizable);
}

QPoint CentredOverOwner(const QRect& owner, QSize dialog, QSize screen, PlaceRange range) {
    return {CentredAlong(owner.x(), owner.width(), dialog.width(), screen.width(), range),
            CentredAlong(owner.y(), owner.height(), dialog.height(), screen.height(), range)};
}

// Nothing is clamped: a window larger than the screen gets a negative coordinate and sticks out
// about equally on both sides.
QPoint CentredOnScreen(QSize window, QSize screen) {
    return {RoundHalfEven((screen.width() - window.width()) / 2.0),
            RoundHalfEven((screen.height() - window.height()) / 2.0)};
}

void CentreOverOwner(const QWidget* owner, QWidget* dialog, PlaceRange range) {
    if (!dialog)
        return;
    // The placing may run again after the owner is gone. The raw pointer only tells whether an
    // owner was given, and the guarded one whether it still exists; a dialog given no owner is
    // still placed.
    QPointer<const QWidget> ownerLater(owner);
    PlaceNowAndWhenFramed(dialog, [ownerLater, owner, dialog, range] {
        if (owner && !ownerLater)
            return;
        CentreOverOwnerOnce(owner, dialog, range);
    });
}

void CentreOverOwnerOnce(const QWidget* owner, QWidget* dialog, PlaceRange range) {
    const QScreen* screen = ScreenOf(owner);
    if (!screen || !dialog)
        return;
    // The whole screen counts here, panels included, unlike the available areas in KeepOnScreen.
    // Without an owner the screen itself is what the dialog is centred over.
    const QRect screenPixels = screen->geometry();
    const QRect ownerPixels = owner ? FrameRectOf(owner) : screenPixels;
    // In twips relative to the screen's own origin, as the screen size is.
    const QRect ownerTwips(WholeTwips(ownerPixels.x() - screenPixels.x()),
                           WholeTwips(ownerPixels.y() - screenPixels.y()),
                           WholeTwips(ownerPixels.width()), WholeTwips(ownerPixels.height()));
    // At 15 twips per pixel, an owner frame at x 96, 608 wide, and a dialog frame 208 wide give
    // 1440 + (9120 - 3120) / 2 = 4440 twips, which is pixel 296.
    MoveTo(dialog, screen,
           CentredOverOwner(ownerTwips, WholeTwips(FrameRectOf(dialog).size()),
                            WholeTwips(screenPixels.size()), range));
}

void CentreOnScreen(QWidget* window) {
    PlaceNowAndWhenFramed(window, [window] { CentreOnScreenOnce(window); });
}

// Sizes are read afresh on each run, so the repeat after framing centres with the real margins.
void CentreOnScreenOnce(QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    if (!window || !screen)
        return;
    MoveTo(window, screen,
           CentredOnScreen(WholeTwips(FrameRectOf(window).size()),
                           WholeTwips(screen->geometry().size())));
}

} // namespace torvan
