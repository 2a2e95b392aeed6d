#include "ui/dialogs/colour_box.h"

#include "render/colours.h"

#include <QPainter>

namespace torvan::dialogs {

ColourBox::ColourBox(QWidget* parent) : ClickableLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void ColourBox::setValue(int32_t value) {
    value_ = value;
    update();
}

void ColourBox::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(), ColourFromValue(value_, palette()));
    }
    QFrame::paintEvent(event);
}

} // namespace torvan::dialogs
