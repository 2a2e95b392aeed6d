/*
 * Helpers that place dialogs and their controls from measurements in twips. A dialog's place makes
 * a round trip: RememberedPlace reads the corner of the frame in twips, and MoveToRemembered takes
 * such a pair back and keeps the frame on the screen.
 */
#include "ui/dialogs/dialog_layout.h"

#include "ui/dialogs/screen_fit.h"

#include "model/number_text.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QPushButton>
#include <QWidget>

namespace torvan::dialogs {

QString ArrayName(const QString& name, int index) {
    return name + QLatin1Char('_') + QString::number(index);
}

void PlaceTwipsFitted(QWidget* widget, int left, int top, int width, int height) {
    PlaceTwips(widget, left, top, width, height);
    const QSize hint = widget->sizeHint();
    // The width grows only when the caption needs more than the given box, and then to the right;
    // the height stays as placed.
    if (hint.width() > widget->width())
        widget->resize(hint.width(), widget->height());
}

QPushButton* MakeCommandButton(QWidget* parent, const QString& name, const QString& caption,
                               int left, int top) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    PlaceTwips(button, left, top, 1230, 330);
    return button;
}

void MakeFixedDialog(QWidget* dialog, QSize twips) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setFixedSize(TwipsToPixels(twips));
}

void MoveToRemembered(QWidget* dialog, float left, float top) {
    FitOnScreen(dialog);
    // The place is the frame's; a place on a screen that has gone, or one
    // that leaves the buttons below the screen, comes onto the screen.
    const QPoint at(TwipsToPixels(double(left)), TwipsToPixels(double(top)));
    // The lambda holds the point by value and measures the frame anew on each run, so a run after
    // the window has gained its frame works with the real size.
    PlaceNowAndWhenFramed(dialog, [dialog, at] {
        PlaceFrame(dialog, KeepOnScreen(QRect(at, FrameRectOf(dialog).size()), false));
    });
}

QPointF RememberedPlace(const QWidget* dialog) {
    const QPoint frame = FrameRectOf(dialog).topLeft();
    return {PixelsToTwips(frame.x()), PixelsToTwips(frame.y())};
}

} // namespace torvan::dialogs
