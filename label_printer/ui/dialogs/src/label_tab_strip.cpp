/*
 * Shows a row of numbered label tabs above a frame that the strip paints itself. The child bar
 * holds the current tab, and the keyboard shortcuts move it through stepTab once mayChangeTo
 * agrees. The constructor makes the first tab, which stays; buildLabelTabs replaces those after
 * it.
 */
#include "ui/dialogs/label_tab_strip.h"

#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

namespace torvan::dialogs {

namespace {

// A tab's name for a screen reader, which reads "№ 2" poorly.
QString LabelTabName(int n) {
    return QStringLiteral("№") + QString::number(n) + QStringLiteral(" のラベル");
}

} // namespace

LabelTabStrip::LabelTabStrip(QWidget* parent) : QWidget(parent), bar_(new VetoTabBar(this)) {
    bar_->setObjectName(QStringLiteral("tabBar"));
    bar_->addTab(QStringLiteral("№1"));
    bar_->setTabToolTip(0, QStringLiteral("1枚目のレーベルの編集を行ないます."));
    bar_->setAccessibleTabName(0, LabelTabName(1));
    const auto shortcut = [this](QKeySequence keys, int delta) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, delta] { stepTab(delta); });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), +1);
    // Qt reports Shift+Tab as Key_Backtab, so the step back is registered for that key, both with
    // and without the Shift modifier.
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1);
}

void LabelTabStrip::stepTab(int delta) {
    const int count = bar_->count();
    if (count < 2)
        return;
    // Adding count keeps the sum from going negative and wraps at both ends: with 3 tabs, stepping
    // back from 0 gives (0 - 1 + 3) % 3 = 2.
    const int target = (bar_->currentIndex() + delta + count) % count;
    // An unset mayChangeTo allows the change.
    if (!bar_->mayChangeTo || bar_->mayChangeTo(target))
        bar_->setCurrentIndex(target);
}

void LabelTabStrip::buildLabelTabs(int count) {
    // The bar emits no currentChanged during the rebuild, so a caller has to deal with the return
    // to the first tab itself.
    const QSignalBlocker quiet(bar_);
    while (bar_->count() > 1)
        bar_->removeTab(bar_->count() - 1);
    bar_->setCurrentIndex(0);
    for (int n = 2; n <= count; ++n) {
        const int index = bar_->addTab(QStringLiteral("№ ") + QString::number(n));
        bar_->setTabToolTip(index, QStringLiteral(" ") + QString::number(n) +
                                       QStringLiteral("枚目のレーベルの編集を行ないます."));
        bar_->setAccessibleTabName(index, LabelTabName(n));
    }
}

QRect LabelTabStrip::clientRect() const {
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The same height as in resizeEvent and paintEvent, so that contents, bar and frame agree. A
    // 400 by 300 strip with a 24 pixel bar and a frame of 2 leaves 396 by 272 at (2, 26).
    const int top = bar_->sizeHint().height();
    return QRect(0, top, width(), height() - top).adjusted(frame, frame, -frame, -frame);
}

void LabelTabStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
}

void LabelTabStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    const int top = bar_->sizeHint().height();
    // The frame begins one pixel higher, under the bar's last row, so that no gap shows between
    // them.
    option.rect = QRect(0, top - 1, width(), height() - top + 1);
    option.shape = QTabBar::RoundedNorth;
    option.tabBarSize = bar_->sizeHint();
    option.tabBarRect = bar_->geometry();
    // tabRect is in the bar's coordinates, while the frame is drawn in the strip's.
    option.selectedTabRect = bar_->tabRect(bar_->currentIndex()).translated(bar_->pos());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}

} // namespace torvan::dialogs
