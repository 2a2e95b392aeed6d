#pragma once
// Placing dialogs and windows on the screen.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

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
// owner's screen, frame over frame; again once the dialog is framed.
void CentreOverOwner(const QWidget* owner, QWidget* dialog, PlaceRange range = PlaceRange::Int16);
// Moves a window (already sized) to the middle of its screen, in twips, by
// its frame; again once the window is framed.
void CentreOnScreen(QWidget* window);

// The frame that the window manager draws around a top-level window: its
// title bar and borders. Every place and size of a window that the program
// stores or works out is that of the frame; Qt's geometry() is the client
// area inside it.
struct FrameMargins {
    enum class Source {
        Own,      // the window's own, reported by the window system
        Borrowed, // those of another framed window of the program
        Assumed,  // set by SetAssumedFrameMargins
        Unknown,  // nothing is framed yet: taken as none
    };
    QMargins margins;
    Source source = Source::Unknown;
};

// A window's frame margins: its own once the window system has framed it,
// else those of another visible framed window (the dialogs of one program
// get the same frame), else none.
FrameMargins FrameMarginsOf(const QWidget* window);
// Tests on a platform without frames set the margins that every window is
// taken to have; nullopt asks the window system again.
void SetAssumedFrameMargins(std::optional<QMargins> margins);

// Whether the window is in its normal state: neither minimised, maximised
// nor full screen.
bool IsInNormalState(const QWidget* window);

// The frame rectangle of a top-level window, in pixels.
QRect FrameRectOf(const QWidget* window);
// Gives the window the frame rectangle, in pixels: the client area gets it
// less the frame margins.
void PlaceFrame(QWidget* window, const QRect& frame);
// Runs place, which places the window, now; and where the margins it could
// take were not the window's own (it has not been framed yet), once more as
// soon as the window system has framed it, in its normal state, with other
// margins. A later call replaces the pending one.
void PlaceNowAndWhenFramed(QWidget* window, const std::function<void()>& place);

// A frame rectangle kept on a screen, with the screens' available areas
// (the primary screen's first): the area that holds most of the frame, or
// the first when it touches none. A resizable window is made no larger than
// that area; then the frame is moved, as little as it takes, wholly into the
// area, and where it is larger than the area its top-left corner (the title
// bar) meets the area's.
QRect KeptOnScreen(const QRect& frame, const QList<QRect>& availableAreas, bool resizable);
// The same over the screens there are now.
QRect KeepOnScreen(const QRect& frame, bool resizable);

} // namespace torvan
