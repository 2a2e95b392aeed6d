/*
 * Shows the label sheet on a scrollable desk and describes its labels to assistive tools.
 * DescribeSheet turns a sheet into names and pixel rectangles, which SheetView::describe hands to
 * the paper widget; the accessible classes read them from there. Painting takes another path,
 * straight from the ScreenSurface. Sizes and scroll values are in twips and become pixels when
 * widgets are placed. After sizeSheet, placeScrollBars has to run, since it derives the scroll
 * ranges from the new desk size.
 */
#include "ui/main/sheet_view.h"

#include "model/label_sheet.h"
#include "model/stock_catalogue.h"
#include "window_placement/twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace torvan {

namespace {

constexpr int kDeskMargin = 630; // twips of desk around the sheet
// Scroll bar values are twips, not pixels; placeDesk converts them.
constexpr int kScrollLargeChange = 1000;
constexpr int kScrollSmallChange = 100;
const QColor kDeskColour(0xFF, 0xFF, 0xE0); // &H00E0FFFF

// The scroll range covers the whole desk at every zoom and window size (the
// bars take any int, so a range beyond 16 bits is kept too); the desk that
// fits in the window scrolls nowhere.
void SetScrollMaximum(QScrollBar* bar, double maximum) {
    // When the desk is smaller than the window the maximum comes out negative, say -2700, and is
    // held at 0.
    bar->setMaximum(std::max(0, static_cast<int>(std::nearbyint(maximum))));
}

// picForm: the desk behind the sheet.
class DeskWidget : public QWidget {
public:
    explicit DeskWidget(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("picForm"));
        // Without this a plain child widget does not paint its palette's Window colour.
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, kDeskColour);
        setPalette(palette);
    }
};

// picPaper: shows what the screen surface keeps of the last drawing of the
// sheet, drawn again into the part to be painted; the sheet is drawn from
// the document by RefreshSheetView alone.
class SheetWidget : public QWidget {
public:
    SheetWidget(const ScreenSurface& surface, QWidget* parent)
        : QWidget(parent), surface_(surface) {
        setObjectName(QStringLiteral("picPaper"));
        setFocusPolicy(Qt::StrongFocus);
        // Qt does not clear the widget before painting, so the surface has to cover the whole
        // region it is given.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // The label interfaces are registered with QAccessible, not owned by this widget, so they must
    // be removed explicitly.
    ~SheetWidget() override { forgetLabels(); }

    const SheetDescription& description() const { return description_; }
    void describe(const SheetDescription& description);
    // The interface of label i, made once per description.
    QAccessibleInterface* label(int i);

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        surface_.paint(painter, event->region());
    }

private:
    void forgetLabels();
    // Held by reference: the surface must outlive the widget.
    const ScreenSurface& surface_;
    SheetDescription description_;
    // Entry i is the id of label i. The list grows on demand and may be shorter than the list of
    // labels.
    QList<QAccessible::Id> labels_;
};

// One label of the sheet: its number and printed texts.
class LabelAccessible : public QAccessibleInterface {
public:
    LabelAccessible(SheetWidget* sheet, int index) : sheet_(sheet), index_(index) {}
    // Assistive tools may still ask after the sheet is gone or has fewer labels; own() may be used
    // only when this holds.
    bool isValid() const override { return sheet_ && index_ < sheet_->description().labels.size(); }
    // A label has no QObject of its own, which is why it is registered by id and reached through
    // its sheet.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return sheet_ ? sheet_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(sheet_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? own().name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // Rounds outwards to whole pixels, so a label from 10.4 to 20.2 covers 10 to 21 and no
        // edge is cut off.
        const QRect onSheet = own().pixels.toAlignedRect();
        return QRect(sheet_->mapToGlobal(onSheet.topLeft()), onSheet.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    const SheetDescription::Label& own() const { return sheet_->description().labels[index_]; }
    // Becomes null by itself when the sheet widget is destroyed.
    QPointer<SheetWidget> sheet_;
    int index_;
};

// The sheet: a list of its labels, named after the stock.
class SheetAccessible : public QAccessibleWidget {
public:
    explicit SheetAccessible(SheetWidget* sheet) : QAccessibleWidget(sheet, QAccessible::List) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString stock = sheet()->description().stock;
        return stock.isEmpty() ? QStringLiteral("用紙のプレビュー")
                               : QStringLiteral("用紙のプレビュー ") + stock;
    }
    int childCount() const override { return int(sheet()->description().labels.size()); }
    QAccessibleInterface* child(int index) const override { return sheet()->label(index); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            // label() returns the same interface for the same index until the next description, so
            // comparing pointers is enough.
            if (sheet()->label(i) == child)
                return i;
        }
        return -1;
    }

private:
    // The cast holds because the constructor takes nothing but a SheetWidget.
    SheetWidget* sheet() const { return static_cast<SheetWidget*>(widget()); }
};

// SheetWidget has no Q_OBJECT, so Qt's class name cannot tell it from other widgets; the object
// name and the cast do. Returning nullptr leaves the object to other factories.
QAccessibleInterface* SheetAccessibleFactory(const QString&, QObject* object) {
    if (object && object->objectName() == QLatin1String("picPaper")) {
        if (auto* sheet = dynamic_cast<SheetWidget*>(object))
            return new SheetAccessible(sheet);
    }
    return nullptr;
}

// The old interfaces go first, as they belong to the old labels. The events come last, so a tool
// that reacts to them at once reads the new description.
void SheetWidget::describe(const SheetDescription& description) {
    forgetLabels();
    description_ = description;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleTableModelChangeEvent reordered(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reordered);
}

QAccessibleInterface* SheetWidget::label(int i) {
    if (i < 0 || i >= description_.labels.size())
        return nullptr;
    // Fills every gap up to i: asking for label 2 first registers 0, 1 and 2. The size before the
    // append is the new label's index, which keeps ids and labels in step.
    while (labels_.size() <= i)
        labels_.append(QAccessible::registerAccessibleInterface(
            new LabelAccessible(this, int(labels_.size()))));
    return QAccessible::accessibleInterface(labels_[i]);
}

void SheetWidget::forgetLabels() {
    // This deletes the interfaces as well, so pointers from earlier label() calls must not be used
    // afterwards.
    for (const QAccessible::Id id : std::as_const(labels_))
        QAccessible::deleteAccessibleInterface(id);
    labels_.clear();
}

} // namespace

// A stock that FindStock does not know still gives its name, but no labels, as there are no
// rectangles to compute.
SheetDescription DescribeSheet(const LabelSheet& sheet, double zoomFactor) {
    SheetDescription description;
    description.stock = sheet.LabelStyle.trimmed();
    const LabelStock* stock = FindStock(sheet.LabelStyle);
    if (!stock)
        return description;
    // With 15 twips to the pixel and a zoom of 2, a label 1440 twips wide becomes 192 pixels.
    const double pixelsPerTwip = zoomFactor / TwipsPerPixel();
    // The second bound keeps k within the capacity even if LabelCount is larger.
    for (int k = 0; k < sheet.LabelCount && k < kLabelCapacity; ++k) {
        QStringList parts{QStringLiteral("№") + QString::number(k + 1)};
        for (int i = 0; i < kItemCount; ++i) {
            const QString text = sheet.Texts[k].trimmed(i);
            // Only items flagged exactly 1 and not blank are named, so a label without any is just
            // its number, such as "№3".
            if (sheet.Attributes[k].PrintFlag[i] == 1 && !text.isEmpty())
                parts << text;
        }
        const RectD r = LabelRect(*stock, k);
        description.labels.append(
            {parts.join(QLatin1Char(' ')), QRectF(QPointF(r.left, r.top) * pixelsPerTwip,
                                                  QPointF(r.right, r.bottom) * pixelsPerTwip)});
    }
    return description;
}

SheetView::SheetView(const ScreenSurface& surface, QWidget* parent)
    : QWidget(parent), desk_(new DeskWidget(this)), paper_(new SheetWidget(surface, this)),
      hscView_(new QScrollBar(Qt::Horizontal, this)), vscView_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("client"));
    hscView_->setObjectName(QStringLiteral("hscView"));
    vscView_->setObjectName(QStringLiteral("vscView"));
    for (QScrollBar* bar : {hscView_, vscView_}) {
        // Nothing scrolls until placeScrollBars sets the real maximum.
        bar->setRange(0, 0);
        bar->setPageStep(kScrollLargeChange);
        bar->setSingleStep(kScrollSmallChange);
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this] { placeDesk(); });
    }
    // Desk and paper are siblings, so stacking order alone keeps the paper over the desk and the
    // bars over both.
    paper_->raise();
    hscView_->raise();
    vscView_->raise();
    desk_->installEventFilter(this);
    paper_->installEventFilter(this);
    // A static initialiser runs once, so further views do not install the factory again.
    static const bool accessible = [] {
        QAccessible::installFactory(SheetAccessibleFactory);
        return true;
    }();
    (void)accessible;
}

void SheetView::describe(const SheetDescription& description) {
    static_cast<SheetWidget*>(paper_)->describe(description);
}

void SheetView::sizeSheet(double paperWidth, double paperHeight) {
    paper_->resize(TwipsToPixels(paperWidth), TwipsToPixels(paperHeight));
    // The margin counts twice, once for each side: 1260 twips more than the paper in both
    // directions.
    desk_->resize(TwipsToPixels(paperWidth + 2 * kDeskMargin),
                  TwipsToPixels(paperHeight + 2 * kDeskMargin));
}

void SheetView::placeScrollBars() {
    const double clientW = PixelsToTwips(width());
    const double clientH = PixelsToTwips(height());
    const int barV = vscView_->sizeHint().width();
    const int barH = hscView_->sizeHint().height();
    const double barVTwips = PixelsToTwips(barV);
    const double barHTwips = PixelsToTwips(barH);
    const double formW = PixelsToTwips(desk_->width());
    const double formH = PixelsToTwips(desk_->height());
    vscView_->setGeometry(width() - barV, 0, barV, std::max(0, height() - barH));
    // The bar across the bottom hides part of the view, so its height is added. With a desk of
    // 17000, a window of 9000 and a bar of 255, the maximum is 8255, where the desk's lower edge
    // meets the bar.
    SetScrollMaximum(vscView_, formH - clientH + barHTwips);
    hscView_->setGeometry(0, height() - barH, std::max(0, width() - barV), barH);
    SetScrollMaximum(hscView_, formW - clientW + barVTwips);
    // The bars signal only when a value changes, so the widgets are placed here in any case.
    placeDesk();
}

// Moves both siblings by the same scroll: at value 1000 the desk lies at -1000 twips and the paper
// at -370.
void SheetView::placeDesk() {
    const int h = hscView_->value();
    const int v = vscView_->value();
    desk_->move(TwipsToPixels(double(-h)), TwipsToPixels(double(-v)));
    paper_->move(TwipsToPixels(double(kDeskMargin - h)), TwipsToPixels(double(kDeskMargin - v)));
}

void SheetView::focusPaper() {
    if (paper_->isVisible())
        paper_->setFocus(Qt::OtherFocusReason);
}

// Returning true ends the event here; other buttons and events go on to the widget as usual.
bool SheetView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == desk_ || watched == paper_) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                Q_EMIT popupRequested(mouse->globalPosition().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                Q_EMIT editRequested();
                return true;
            }
        } else if (event->type() == QEvent::Wheel) {
            scrollByWheel(*static_cast<QWheelEvent*>(event));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The wheel over the desk or the sheet scrolls as over the scroll bar:
// vertically, or horizontally with Shift (and for a sideways wheel), the
// desktop's lines per notch of 120, each a small change; the parts of a
// notch that fine wheels send add up.
void SheetView::scrollByWheel(const QWheelEvent& wheel) {
    const QPoint delta = wheel.angleDelta();
    const bool sideways = (wheel.modifiers() & Qt::ShiftModifier) || delta.y() == 0;
    // With Shift the vertical turn still supplies the amount; the sideways one counts only when
    // there is no vertical turn.
    const int eighths = delta.y() != 0 ? delta.y() : delta.x();
    QScrollBar* bar = sideways ? hscView_ : vscView_;
    int& pending = sideways ? pendingWheelX_ : pendingWheelY_;
    pending += eighths;
    // Division truncates towards zero and the remainder keeps its sign: three turns of 50 make
    // 150, which is one notch with 30 left over, and -150 gives -1 with -30 left.
    const int notches = pending / QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0)
        return;
    pending -= notches * QWheelEvent::DefaultDeltasPerStep;
    // At least one line, so the wheel still scrolls if the desktop setting is 0. With 3 lines, a
    // notch moves 300 twips.
    const int lines = std::max(1, QApplication::wheelScrollLines());
    // Turning the wheel away from the user shows what is above (or left).
    bar->setValue(bar->value() - notches * lines * bar->singleStep());
}

} // namespace torvan
