/*
 * Makes a QLabel behave as a button: a left click, or Space, Return or Enter while it has the
 * focus, emits clicked(). The mouse path runs over two events, with pressed_ carrying the state
 * from the press to the release. While focused, the label draws a focus frame over its normal
 * content.
 */
#include "ui/dialogs/clickable_label.h"

#include "ui/dialogs/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace torvan::dialogs {

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText); // a face name is shown as it is, never as markup
    setFocusPolicy(Qt::TabFocus);
    InstallControlAccessibility();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the number pad arrives with KeypadModifier, so that one is let through.
        // Combinations with Ctrl, Alt or Shift go on to QLabel.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            Q_EMIT clicked();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        paintFocusFrame(painter);
    }
}

void ClickableLabel::paintFocusFrame(QPainter& painter) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // One pixel inside the contents, so the focus frame stays clear of the label's own border.
    option.rect = contentsRect().adjusted(1, 1, -1, -1);
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the label cancels the click. The result is worked out before pressed_ is
    // reset, and the signal comes last, after the label's state is settled.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

ClickableLabel* MakeWhiteField(ClickableLabel* label) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    QPalette white = label->palette();
    // QPalette::Window is the role that the automatic background fill paints with.
    white.setColor(QPalette::Window, Qt::white);
    label->setPalette(white);
    label->setIndent(3);
    return label;
}

} // namespace torvan::dialogs
