/*
 * Makes a dialog that is too large for its screen usable by moving its controls into a scroll area
 * and shrinking the dialog to the room there is. A dialog that already fits is left as it is. The
 * controls must exist and the dialog must have its design size before the call, since both are
 * read once.
 */
#include "ui/dialogs/screen_fit.h"

#include "window_placement/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace torvan::dialogs {

namespace {

QRect AvailableArea(const QWidget* dialog) {
    // The owner's window decides the screen. With no screen at all the empty rectangle makes the
    // caller leave the dialog alone.
    const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : dialog;
    const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void FitOnScreen(QWidget* dialog) {
    // The named scroll area marks a dialog already fitted, so a second call does nothing.
    if (!dialog ||
        dialog->findChild<QScrollArea*>(QStringLiteral("dialogScroll"), Qt::FindDirectChildrenOnly))
        return;
    const QRect area = AvailableArea(dialog);
    const QMargins frame = FrameMarginsOf(dialog).margins;
    const QSize room(area.width() - frame.left() - frame.right(),
                     area.height() - frame.top() - frame.bottom());
    const QSize design = dialog->size();
    if (area.isEmpty() || (design.width() <= room.width() && design.height() <= room.height()))
        return;

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("dialogContent"));
    const QList<QWidget*> controls =
        dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (control->isWindow())
            continue;
        // setParent() hides a widget and moves it to the new parent's corner, so place and
        // visibility are read first and put back after.
        const QRect place = control->geometry();
        const bool hidden = control->isHidden();
        control->setParent(content);
        control->setGeometry(place);
        control->setVisible(!hidden);
    }
    content->setFixedSize(design);

    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("dialogScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    const int bar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    // A bar across takes room from the height, one down from the width.
    int width = design.width();
    int height = design.height();
    // With a design of 600 x 500, a room of 800 x 480 and a bar of 17, the height is too large, so
    // the width becomes 617 and the result is 617 x 480.
    if (height > room.height())
        width += bar;
    if (width > room.width())
        height += bar;
    const QSize fitted(std::min(width, room.width()), std::min(height, room.height()));
    dialog->setFixedSize(fitted);
    scroll->setGeometry(QRect(QPoint(0, 0), fitted));
    scroll->show();
}

} // namespace torvan::dialogs
