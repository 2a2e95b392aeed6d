#include "ui/dialogs/spin_button.h"

#include <QToolButton>

namespace torvan::dialogs {

SpinButton::SpinButton(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation), up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    up_->setObjectName(QStringLiteral("upArrow"));
    down_->setObjectName(QStringLiteral("downArrow"));
    const bool across = orientation == Qt::Horizontal;
    up_->setArrowType(across ? Qt::RightArrow : Qt::UpArrow);
    down_->setArrowType(across ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, &SpinButton::up);
    connect(down_, &QToolButton::clicked, this, &SpinButton::down);
}

void SpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (orientation_ == Qt::Horizontal) {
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
