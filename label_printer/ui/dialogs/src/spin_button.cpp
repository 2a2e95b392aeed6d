/*
 * A pair of arrow buttons that reports steps and pages as signals but changes no number itself.
 * The owner answers a signal by working out the next value, for which PagedValue serves, and hands
 * it back through setValue, which records it and tells assistive tools. The control takes the
 * keyboard focus as a whole; its arrows never do, and a frame drawn over both shows it.
 */
#include "ui/dialogs/spin_button.h"

#include "ui/dialogs/accessibility.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>

#include <algorithm>

namespace torvan::dialogs {

namespace {

// A focus frame drawn over the widgets below it, transparent to the mouse.
class FocusFrameOverlay : public QWidget {
public:
    explicit FocusFrameOverlay(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

} // namespace

SpinButton::SpinButton(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation), up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    up_->setObjectName(QStringLiteral("upArrow"));
    down_->setObjectName(QStringLiteral("downArrow"));
    const bool across = orientation == Qt::Horizontal;
    // "Up" means right on a horizontal control and "down" means left, so the owner connects to the
    // same two signals either way round.
    up_->setArrowType(across ? Qt::RightArrow : Qt::UpArrow);
    down_->setArrowType(across ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, &SpinButton::up);
    connect(down_, &QToolButton::clicked, this, &SpinButton::down);
    // Reached with the Tab key only; a click on an arrow steps without moving the focus.
    setFocusPolicy(Qt::TabFocus);
    InstallControlAccessibility();
    const bool acrossArrows = orientation == Qt::Horizontal;
    up_->setAccessibleName(acrossArrows ? QStringLiteral("右へ") : QStringLiteral("上へ"));
    down_->setAccessibleName(acrossArrows ? QStringLiteral("左へ") : QStringLiteral("下へ"));
    // The focus is shown by a frame over both arrows, which lets the mouse
    // through to them.
    focusFrame_ = new FocusFrameOverlay(this);
    focusFrame_->hide();
}

// Up and Down work in both orientations, Left and Right only on a horizontal control. Other keys
// go to QWidget, which leaves them unaccepted, so that Enter and Esc still reach the dialog.
void SpinButton::keyPressEvent(QKeyEvent* event) {
    const bool across = orientation_ == Qt::Horizontal;
    switch (event->key()) {
    case Qt::Key_Up:
        Q_EMIT up();
        break;
    case Qt::Key_Down:
        Q_EMIT down();
        break;
    case Qt::Key_Right:
        if (!across)
            return QWidget::keyPressEvent(event);
        Q_EMIT up();
        break;
    case Qt::Key_Left:
        if (!across)
            return QWidget::keyPressEvent(event);
        Q_EMIT down();
        break;
    case Qt::Key_PageUp:
        Q_EMIT pageUp();
        break;
    case Qt::Key_PageDown:
        Q_EMIT pageDown();
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    event->accept();
}

void SpinButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    focusFrame_->setGeometry(rect());
    focusFrame_->raise();
    focusFrame_->show();
}

void SpinButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    focusFrame_->hide();
}

// Emits none of the step signals, so an owner may call it while handling one. The new value is
// stored before the event goes out, for a listener that asks at once; the limits are stored even
// when the value is the same.
void SpinButton::setValue(int value, int minimum, int maximum) {
    const bool changed = value != value_;
    value_ = value;
    minimum_ = minimum;
    maximum_ = maximum;
    if (changed) {
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    }
}

// Nothing is returned when the value is already at or past the limit in that direction, or the
// page is 0. Within -30 to 30, 25 and +10 give 30, 30 and +10 give nothing, and 45 and -10 give
// 35, so a value outside can come back.
std::optional<int> PagedValue(int value, int page, int lowest, int highest) {
    if (page > 0)
        return value >= highest ? std::nullopt : std::optional(std::min(value + page, highest));
    if (page < 0)
        return value <= lowest ? std::nullopt : std::optional(std::max(value + page, lowest));
    return std::nullopt;
}

void SpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    focusFrame_->setGeometry(rect());
    if (orientation_ == Qt::Horizontal) {
        // The second arrow takes the odd pixel: a width of 49 gives 24 and 25, with no gap
        // between.
        const int half = width() / 2;
        down_->setGeometry(0, 0, half, height());
        up_->setGeometry(half, 0, width() - half, height());
    } else {
        const int half = height() / 2;
        up_->setGeometry(0, 0, width(), half);
        down_->setGeometry(0, half, width(), height() - half);
    }
}

} // namespace torvan::dialogs
