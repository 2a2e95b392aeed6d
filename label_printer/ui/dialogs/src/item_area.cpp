/*
 * Shows a tall panel through a lower viewport with a scroll bar at its right. The bar counts in
 * twips and the widgets stand in pixels, so scrollTo converts each value into the panel's offset.
 * The wheel and ensureVisible also go through the bar, which keeps bar and panel in step. The
 * owner calls layoutInside to give the viewport its place and the bar its range.
 */
#include "ui/dialogs/item_area.h"

#include "window_placement/twips.h"

#include <QApplication>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace torvan::dialogs {

ItemArea::ItemArea(QSize contentTwips, QWidget* parent)
    : QWidget(parent), content_(new QWidget(this)), scroll_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("picItem"));
    content_->setObjectName(QStringLiteral("picItemScroll"));
    scroll_->setObjectName(QStringLiteral("vscItem"));
    content_->setAutoFillBackground(true);
    QPalette grey = content_->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0)); // &H00C0C0C0&
    content_->setPalette(grey);
    content_->setGeometry(QRect(QPoint(0, 0), TwipsToPixels(contentTwips)));
    // The bar and the panel are siblings and may overlap; the bar must lie on top.
    scroll_->raise();
    connect(scroll_, &QScrollBar::valueChanged, this, &ItemArea::scrollTo);
    // Tabbing into a row that lies outside the viewport brings it into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The signal reports focus changes in the whole application, and now is null when no
        // widget gains the focus.
        if (now && content_->isAncestorOf(now))
            ensureVisible(now);
    });
}

void ItemArea::layoutInside(const QRect& client) {
    const auto twips = [](int px) { return PixelsToTwips(px); };
    const double left = twips(client.left()) + 150;
    const double top = twips(client.top()) + 200;
    const double height = twips(client.height()) - 400;
    const double width = twips(client.width()) - 300;
    const int x = TwipsToPixels(left);
    const int y = TwipsToPixels(top);
    // The size is the difference of two converted edges, so rounding the left edge does not shift
    // the right one.
    setGeometry(x, y, std::max(0, TwipsToPixels(left + width) - x),
                std::max(0, TwipsToPixels(top + height) - y));
    update();

    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    const int barLeft = TwipsToPixels(twips(this->width()) - twips(barWidth) - 60);
    scroll_->setGeometry(barLeft, 0, barWidth,
                         std::max(0, TwipsToPixels(twips(this->height()) - 60)));
    scroll_->setMinimum(0);
    // A panel of 5910 twips in a viewport of 3600 gives a range of 2310; a panel that fits gives 0
    // and cannot scroll.
    const double range = twips(content_->height()) - twips(this->height());
    scroll_->setMaximum(std::max(0, int(std::lround(range))));
    scroll_->setSingleStep(300);
    scroll_->setPageStep(1500);
    scroll_->update();
}

void ItemArea::wheelEvent(QWheelEvent* event) {
    QCoreApplication::sendEvent(scroll_, event);
}

void ItemArea::scrollTo(int valueTwips) {
    content_->move(0, -TwipsToPixels(double(valueTwips)));
}

void ItemArea::ensureVisible(const QWidget* control) {
    // All in pixels of the panel. In a viewport 200 high at offset 0, a control from 190 to 209
    // has its lower edge at 209 + 1 = 210, so the new offset is 10.
    const QRect inContent(control->mapTo(content_, QPoint(0, 0)), control->size());
    const int visibleTop = -content_->y();
    const int visibleBottom = visibleTop + height();
    int top = visibleTop;
    if (inContent.top() < visibleTop)
        top = inContent.top();
    else if (inContent.bottom() + 1 > visibleBottom)
        top = inContent.bottom() + 1 - height();
    if (top != visibleTop)
        scroll_->setValue(int(std::lround(PixelsToTwips(top))));
}

} // namespace torvan::dialogs
