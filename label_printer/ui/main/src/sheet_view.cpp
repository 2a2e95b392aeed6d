#include "ui/main/sheet_view.h"

#include "window_placement/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace torvan {

namespace {

constexpr int kDeskMargin = 630; // twips of desk around the sheet
constexpr int kScrollLargeChange = 1000;
constexpr int kScrollSmallChange = 100;
const QColor kDeskColour(0xFF, 0xFF, 0xE0); // &H00E0FFFF

// The scroll range covers the whole desk at every zoom and window size (the
// bars take any int, so a range beyond 16 bits is kept too); the desk that
// fits in the window scrolls nowhere.
void SetScrollMaximum(QScrollBar* bar, double maximum) {
    bar->setMaximum(std::max(0, static_cast<int>(std::nearbyint(maximum))));
}

// picForm: the desk behind the sheet.
class DeskWidget : public QWidget {
public:
    explicit DeskWidget(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("picForm"));
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, kDeskColour);
        setPalette(palette);
    }
};

// picPaper: shows the backing image of the screen surface; repaints only
// copy it, the sheet is drawn by RefreshSheetView alone.
class SheetWidget : public QWidget {
public:
    SheetWidget(const ScreenSurface& surface, QWidget* parent)
        : QWidget(parent), surface_(surface) {
        setObjectName(QStringLiteral("picPaper"));
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        painter.drawImage(QPoint(0, 0), surface_.image());
    }

private:
    const ScreenSurface& surface_;
};

} // namespace

SheetView::SheetView(const ScreenSurface& surface, QWidget* parent)
    : QWidget(parent), desk_(new DeskWidget(this)), paper_(new SheetWidget(surface, this)),
      hscView_(new QScrollBar(Qt::Horizontal, this)), vscView_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("client"));
    hscView_->setObjectName(QStringLiteral("hscView"));
    vscView_->setObjectName(QStringLiteral("vscView"));
    for (QScrollBar* bar : {hscView_, vscView_}) {
        bar->setRange(0, 0);
        bar->setPageStep(kScrollLargeChange);
        bar->setSingleStep(kScrollSmallChange);
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this] { placeDesk(); });
    }
    paper_->raise();
    hscView_->raise();
    vscView_->raise();
    desk_->installEventFilter(this);
    paper_->installEventFilter(this);
}

void SheetView::sizeSheet(double paperWidth, double paperHeight) {
    paper_->resize(TwipsToPixels(paperWidth), TwipsToPixels(paperHeight));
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
    SetScrollMaximum(vscView_, formH - clientH + barHTwips);
    hscView_->setGeometry(0, height() - barH, std::max(0, width() - barV), barH);
    SetScrollMaximum(hscView_, formW - clientW + barVTwips);
    placeDesk();
}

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
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace torvan
