/*
 * Builds and places the controls shared by the editing dialogs, working in twips and converting to
 * pixels at the edges. VetoTabBar lets its owner refuse a tab change through mayChangeTo, and
 * LabelTabStrip puts such a bar above a page frame and adds shortcuts that ask the same question.
 * ItemArea scrolls a tall content widget behind a viewport, with the scroll bar's value as the one
 * source of the position. The remaining widgets turn mouse and key input into signals or filtered
 * digits and leave the reaction to their owner.
 */
#include "ui/dialogs/controls.h"

#include "model/number_text.h"
#include "render/colours.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStyleOptionTabWidgetFrame>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace torvan::dialogs {

QString ArrayName(const QString& name, int index) {
    return name + QLatin1Char('_') + QString::number(index);
}

// The design width is a minimum: a caption that needs more room under the current font widens the
// control to the right, while its left edge, top and height stay as designed.
void PlaceTwipsFitted(QWidget* widget, int left, int top, int width, int height) {
    PlaceTwips(widget, left, top, width, height);
    const QSize hint = widget->sizeHint();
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
    // Qt hides a visible window when its flags change, so this belongs before the dialog is shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setFixedSize(TwipsToPixels(twips));
}

void MoveToRemembered(QWidget* dialog, float left, float top) {
    // The place is the frame's; a place on a screen that has gone, or one
    // that leaves the buttons below the screen, comes onto the screen.
    const QPoint at(TwipsToPixels(double(left)), TwipsToPixels(double(top)));
    PlaceNowAndWhenFramed(dialog, [dialog, at] {
        // The frame's size is read each time the lambda runs, not once beforehand, because the
        // title bar and borders count only after the window system has added them.
        PlaceFrame(dialog, KeepOnScreen(QRect(at, FrameRectOf(dialog).size()), false));
    });
}

// Counterpart of MoveToRemembered: both use the frame's corner. Storing the client area's corner
// instead would shift the dialog by its title bar and border at each reopening.
QPointF RememberedPlace(const QWidget* dialog) {
    const QPoint frame = FrameRectOf(dialog).topLeft();
    return {PixelsToTwips(frame.x()), PixelsToTwips(frame.y())};
}

// Rows count from 0 and captions from 1, so row 0 gives the caption with a full-width 1.
QString ItemRowCaption(int row) {
    return QStringLiteral("項目") + FullWidthNumber(row + 1);
}

QString ShortestDecimal(float value) {
    return FloatToText(value, FloatNotation::Shortest);
}

float NumberFromText(const QString& text) {
    // Text that does not parse as a number counts as 0, so callers cannot tell it from a typed 0.
    return ParseTypedFloat(text).value_or(0.0f);
}

// --- VetoTabBar -------------------------------------------------------------

VetoTabBar::VetoTabBar(QWidget* parent) : QTabBar(parent) {
    // Captions are kept whole and tabs keep their natural width; when they do not fit, the bar
    // scrolls.
    setUsesScrollButtons(true);
    setExpanding(false);
    setDrawBase(false);
    setElideMode(Qt::ElideNone);
}

// Without a mayChangeTo function every change is allowed.
bool VetoTabBar::allowed(int target) const {
    return !mayChangeTo || mayChangeTo(target);
}

void VetoTabBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int target = tabAt(event->position().toPoint());
        // The owner is asked only when the click would really change the tab: not on empty space
        // (tabAt gives -1), the current tab or a disabled one. A refused press is swallowed; an
        // allowed one goes on to QTabBar, which makes the change.
        if (target >= 0 && target != currentIndex() && isTabEnabled(target) && !allowed(target)) {
            event->accept();
            return;
        }
    }
    QTabBar::mousePressEvent(event);
}

// Lets QTabBar work out where the input leads, since it knows which tabs to skip. With tab 2
// current, a key moves silently to 3, the bar is silently put back to 2, and only then is the
// owner asked about 3. So the owner still sees the old tab as current while deciding, and
// currentChanged comes once, on the final setCurrentIndex, or not at all after a refusal.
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

// --- LabelTabStrip ----------------------------------------------------------

LabelTabStrip::LabelTabStrip(QWidget* parent) : QWidget(parent), bar_(new VetoTabBar(this)) {
    bar_->setObjectName(QStringLiteral("tabBar"));
    bar_->addTab(QStringLiteral("№1"));
    bar_->setTabToolTip(0, QStringLiteral("1枚目のレーベルの編集を行ないます."));
    const auto shortcut = [this](QKeySequence keys, int delta) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, delta] { stepTab(delta); });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), +1);
    // Qt reports Tab with Shift as Backtab, with or without the Shift modifier, so both forms are
    // registered.
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1);
}

void LabelTabStrip::stepTab(int delta) {
    const int count = bar_->count();
    if (count < 2)
        return;
    // Wraps at both ends. Adding count keeps the left side of % from going negative: with 5 tabs,
    // stepping back from tab 0 gives (0 - 1 + 5) % 5 = 4.
    const int target = (bar_->currentIndex() + delta + count) % count;
    // A programmatic setCurrentIndex() does not ask the owner, so the question is put here.
    if (!bar_->mayChangeTo || bar_->mayChangeTo(target))
        bar_->setCurrentIndex(target);
}

// Rebuilds the strip around the first tab, which the constructor made and which stays even for a
// count of 0. Signals are blocked, so the owner gets no currentChanged and must load the first
// label's page itself.
void LabelTabStrip::buildLabelTabs(int count) {
    const QSignalBlocker quiet(bar_);
    while (bar_->count() > 1)
        bar_->removeTab(bar_->count() - 1);
    bar_->setCurrentIndex(0);
    for (int n = 2; n <= count; ++n) {
        const int index = bar_->addTab(QStringLiteral("№ ") + QString::number(n));
        bar_->setTabToolTip(index, QStringLiteral(" ") + QString::number(n) +
                                       QStringLiteral("枚目のレーベルの編集を行ないます."));
    }
}

// The page area below the tabs and inside the frame, in the strip's coordinates. With a height of
// 300, a bar of 24 and a frame of 2, it starts at y 26 and is 272 high.
QRect LabelTabStrip::clientRect() const {
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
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
    // The frame begins one pixel higher than the bar's lower edge, so that the selected tab joins
    // the page without a line between them.
    option.rect = QRect(0, top - 1, width(), height() - top + 1);
    option.shape = QTabBar::RoundedNorth;
    option.tabBarSize = bar_->sizeHint();
    option.tabBarRect = bar_->geometry();
    option.selectedTabRect = bar_->tabRect(bar_->currentIndex()).translated(bar_->pos());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}

// --- ItemArea ---------------------------------------------------------------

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
    scroll_->raise();
    // The wheel, the bar and ensureVisible() all act through this value, which keeps the bar and
    // the content in step.
    connect(scroll_, &QScrollBar::valueChanged, this, &ItemArea::scrollTo);
    // Tabbing into a row that lies outside the viewport brings it into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && content_->isAncestorOf(now))
            ensureVisible(now);
    });
}

// Places the viewport within client with margins of 150 twips at the sides and 200 above and
// below. The far edges are converted to pixels and the near ones subtracted, so that rounding does
// not shift them. At 15 twips to a pixel, a client 400 wide starting at 2 gives x = 180 / 15 = 12
// and a right edge of 5880 / 15 = 392, so a width of 380.
void ItemArea::layoutInside(const QRect& client) {
    const auto twips = [](int px) { return PixelsToTwips(px); };
    const double left = twips(client.left()) + 150;
    const double top = twips(client.top()) + 200;
    const double height = twips(client.height()) - 400;
    const double width = twips(client.width()) - 300;
    const int x = TwipsToPixels(left);
    const int y = TwipsToPixels(top);
    setGeometry(x, y, std::max(0, TwipsToPixels(left + width) - x),
                std::max(0, TwipsToPixels(top + height) - y));
    update();

    // From here on the viewport's new size is used, so setGeometry() has to come first.
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    const int barLeft = TwipsToPixels(twips(this->width()) - twips(barWidth) - 60);
    scroll_->setGeometry(barLeft, 0, barWidth,
                         std::max(0, TwipsToPixels(twips(this->height()) - 60)));
    scroll_->setMinimum(0);
    // The scroll range is in twips: content 400 pixels high in a viewport of 300, at 15 twips to a
    // pixel, gives 6000 - 4500 = 1500. Content that fits gives 0. When the maximum drops below the
    // current value, the bar lowers the value and the content follows.
    const double range = twips(content_->height()) - twips(this->height());
    scroll_->setMaximum(std::max(0, int(std::lround(range))));
    scroll_->setSingleStep(300);
    scroll_->setPageStep(1500);
    scroll_->update();
}

void ItemArea::wheelEvent(QWheelEvent* event) {
    // The bar applies its own steps and limits, so turning the wheel over the rows acts as it does
    // over the bar.
    QCoreApplication::sendEvent(scroll_, event);
}

void ItemArea::scrollTo(int valueTwips) {
    content_->move(0, -TwipsToPixels(double(valueTwips)));
}

// Scrolls by the least amount that shows the control. In a viewport 300 high at position 0, a
// control at 290 with height 20 ends at 310, so the new top is 10. The 1 is added because
// QRect::bottom() is the last row inside the rectangle. A control above the view is aligned to the
// top.
void ItemArea::ensureVisible(const QWidget* control) {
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

// --- ClickableLabel ---------------------------------------------------------

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText); // a face name is shown as it is, never as markup
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Press and release must both be of the left button, and the release must fall inside the
    // label; dragging off it cancels the click.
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
    white.setColor(QPalette::Window, Qt::white);
    label->setPalette(white);
    label->setIndent(3);
    return label;
}

// --- ColourBox --------------------------------------------------------------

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
    // QFrame's painting is called directly, passing over QLabel's, so the border is drawn but no
    // label text.
    QFrame::paintEvent(event);
}

// --- DigitsLineEdit ---------------------------------------------------------

DigitsLineEdit::DigitsLineEdit(QWidget* parent) : QLineEdit(parent) {
    // The three characters are a limit on typing: a longer value from a label
    // file is shown whole, not cut.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // What keys cannot bring in (a paste, an input method) must be digits too.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
}

void DigitsLineEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Shortcuts such as Ctrl+V pass to QLineEdit, where the validator judges what they bring in.
    const bool shortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Backspace) {
        event->accept();
        return;
    }
    // Keys like Tab or Return carry text that is not printable; they pass on and keep their usual
    // work.
    if (!shortcut && !text.isEmpty() && text.at(0).isPrint()) {
        // Only ASCII digits count: QChar::isDigit() would also let full-width ones in.
        const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        if (!digits) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DigitsLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After a click the press would place the cursor again: select afterwards.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

// --- SpinButton -------------------------------------------------------------

SpinButton::SpinButton(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation), up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    up_->setObjectName(QStringLiteral("upArrow"));
    down_->setObjectName(QStringLiteral("downArrow"));
    const bool across = orientation == Qt::Horizontal;
    up_->setArrowType(across ? Qt::RightArrow : Qt::UpArrow);
    down_->setArrowType(across ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton* arrow : {up_, down_}) {
        // A held arrow emits clicked at each repeat, so the owner gets one up() or down() per
        // step.
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, &SpinButton::up);
    connect(down_, &QToolButton::clicked, this, &SpinButton::down);
}

void SpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (orientation_ == Qt::Horizontal) {
        // The second arrow takes the remainder, so an odd size leaves no gap: a width of 17 gives
        // 8 to "down" and 9 to "up".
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
