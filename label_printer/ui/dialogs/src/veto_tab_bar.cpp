/*
 * Tab bar that asks the callback mayChangeTo before the user moves to another tab; with no
 * callback set, the move is allowed. A left press can be judged beforehand, because tabAt() tells
 * its target, and a refused one is not passed to QTabBar. Keys and the wheel go through
 * tryChange(), which learns the target by letting QTabBar move first.
 */
#include "ui/dialogs/veto_tab_bar.h"

#include <QToolButton>

#include <QMouseEvent>

namespace torvan::dialogs {

VetoTabBar::VetoTabBar(QWidget* parent) : QTabBar(parent) {
    setUsesScrollButtons(true);
    setExpanding(false);
    setDrawBase(false);
    setElideMode(Qt::ElideNone);
    // The arrow keys move between the tabs; the scroll arrows stay out of
    // the Tab chain.
    for (QToolButton* arrow : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        arrow->setFocusPolicy(Qt::NoFocus);
}

bool VetoTabBar::allowed(int target) const {
    return !mayChangeTo || mayChangeTo(target);
}

void VetoTabBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int target = tabAt(event->position().toPoint());
        if (target >= 0 && target != currentIndex() && isTabEnabled(target) && !allowed(target)) {
            event->accept();
            return;
        }
    }
    QTabBar::mousePressEvent(event);
}

// The trial move and the way back run with signals blocked, so listeners hear of an allowed change
// once, from the last setCurrentIndex(), and of a refused one not at all.
template <typename Handler> void VetoTabBar::tryChange(Handler&& handler) {
    const int before = currentIndex();
    {
        const QSignalBlocker quiet(this);
        handler();
    }
    const int after = currentIndex();
    if (after == before)
        return;
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(before);
    }
    if (allowed(after))
        setCurrentIndex(after);
}

void VetoTabBar::keyPressEvent(QKeyEvent* event) {
    tryChange([&] { QTabBar::keyPressEvent(event); });
}

void VetoTabBar::wheelEvent(QWheelEvent* event) {
    tryChange([&] { QTabBar::wheelEvent(event); });
}

} // namespace torvan::dialogs
