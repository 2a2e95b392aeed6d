/*
 * Shows a colour value as a filled, sunken box that can be clicked, and gives the same colour in
 * words as its spoken text.
 */
#include "ui/dialogs/colour_box.h"

#include "render/colours.h"
#include "ui/dialogs/accessibility.h"

#include <QAccessible>
#include <QPainter>

namespace torvan::dialogs {

ColourBox::ColourBox(QWidget* parent) : ClickableLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void ColourBox::setValue(int32_t value) {
    value_ = value;
    update();
    // The colour is part of the accessible name, so a new value changes the name.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

QString ColourBox::spokenText() const {
    return SpokenColour(ColourFromValue(value_, palette()));
}

void ColourBox::paintEvent(QPaintEvent* event) {
    {
        // The block ends this painter before QFrame paints with its own.
        QPainter painter(this);
        painter.fillRect(contentsRect(), ColourFromValue(value_, palette()));
    }
    QFrame::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        paintFocusFrame(painter);
    }
}

} // namespace torvan::dialogs
