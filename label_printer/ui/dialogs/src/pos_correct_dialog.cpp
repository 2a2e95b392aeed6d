#include "ui/dialogs/pos_correct_dialog.h"

#include "model/label_sheet.h"
#include "model/prompt.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/dialogs/screen_fit.h"
#include "ui/dialogs/spin_button.h"
#include "ui/dialogs/text_from_start.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace torvan {

using namespace dialogs;

namespace {

constexpr int kLimit = 30;

// The paper: a white diagonal cross-hatch inside a thin black border, on a
// transparent ground.
class PaperShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QBrush(Qt::white, Qt::DiagCrossPattern));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// A fixed red dotted line, one pixel wide, along its widget.
class DottedLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(QColor(0xFF, 0, 0), 1, Qt::DotLine)); // &H000000FF&
        if (width() >= height())
            painter.drawLine(0, 0, width() - 1, 0);
        else
            painter.drawLine(0, 0, 0, height() - 1);
    }
};

// The decoration beside and below the panel: a small pointer towards it.
class CorrectPoint : public QWidget {
public:
    CorrectPoint(Qt::ArrowType towards, QWidget* parent) : QWidget(parent), towards_(towards) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x80, 0, 0));
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        QPolygonF arrow;
        if (towards_ == Qt::LeftArrow)
            arrow << QPointF(r.left(), r.center().y()) << r.topRight() << r.bottomRight();
        else
            arrow << QPointF(r.center().x(), r.top()) << r.bottomLeft() << r.bottomRight();
        painter.drawPolygon(arrow);
    }

private:
    Qt::ArrowType towards_;
};

// A value box that takes nothing typed. A read-only QLineEdit discards keys
// but still tells an input method that it takes text, and takes its commits:
// with the input method on, a typed "9" and Enter would reach the value.
class ValueBox : public QLineEdit {
public:
    explicit ValueBox(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImEnabled)
            return false;
        return QLineEdit::inputMethodQuery(query);
    }

protected:
    void inputMethodEvent(QInputMethodEvent* event) override { event->ignore(); }
};

void PlaceLine(QWidget* line, int x1, int y1, int x2, int y2) {
    const int left = TwipsToPixels(double(x1));
    const int top = TwipsToPixels(double(y1));
    line->setGeometry(left, top, TwipsToPixels(double(x2)) - left + 1,
                      TwipsToPixels(double(y2)) - top + 1);
}

// The dialog's command buttons, in one row.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left) {
    return MakeCommandButton(parent, name, caption, left, 4500);
}

} // namespace

PosCorrectDialog::PosCorrectDialog(const PosCorrectContext& context, QWidget* owner)
    : QDialog(owner), context_(context) {
    BusyPointer busy;
    setObjectName(QStringLiteral("frmPosCorrect"));
    MakeFixedDialog(this, kDesignSize);
    setModal(true);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0)); // &H00C0C0C0&
    setPalette(grey);
    buildControls();

    dialogs::FitOnScreen(this);
    // Centred over the main window, also when the item settings dialog opens it.
    CentreOverOwner(context_.mainWindow, this);
    setWindowTitle(QStringLiteral("位置の補正"));
    const LabelSheet& sheet = context_.sheet;
    SetTextFromStart(boxX_, QString::number(sheet.PosCorrectX));
    SetTextFromStart(boxY_, QString::number(sheet.PosCorrectY));
    const double tpp = TwipsPerPixel();
    ShowCorrectionPicture(sheet.PosCorrectX * tpp, sheet.PosCorrectY * tpp);
    spinX_->setValue(sheet.PosCorrectX, -kLimit, kLimit);
    spinY_->setValue(sheet.PosCorrectY, -kLimit, kLimit);
}

void PosCorrectDialog::buildControls() {
    spinX_ = new SpinButton(Qt::Horizontal, this);
    spinX_->setObjectName(QStringLiteral("SpnXPos"));
    PlaceTwips(spinX_, 1665, 270, 735, 420);
    spinY_ = new SpinButton(Qt::Vertical, this);
    spinY_->setObjectName(QStringLiteral("SpnYPos"));
    PlaceTwips(spinY_, 315, 1485, 420, 735);

    // The values change only through the arrows: nothing can be typed, pasted
    // or deleted, but the value can still be selected and copied.
    const auto makeBox = [this](const QString& name, int left, int top) {
        auto* box = new ValueBox(this);
        box->setObjectName(name);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceTwips(box, left, top, 465, 285);
        return box;
    };
    boxX_ = makeBox(QStringLiteral("txtXPos"), 2475, 360);
    boxY_ = makeBox(QStringLiteral("txtYPos"), 180, 2340);
    spinX_->setAccessibleName(QStringLiteral("左右の補正（㎜）"));
    spinY_->setAccessibleName(QStringLiteral("上下の補正（㎜）"));
    boxX_->setAccessibleName(QStringLiteral("左右の補正（㎜）"));
    boxY_->setAccessibleName(QStringLiteral("上下の補正（㎜）"));

    auto* mmX = new QLabel(QStringLiteral("㎜"), this);
    mmX->setObjectName(QStringLiteral("lblPoiX"));
    PlaceTwipsFitted(mmX, 3015, 360, 255, 285);
    auto* mmY = new QLabel(QStringLiteral("㎜"), this);
    mmY->setObjectName(QStringLiteral("lblPoiY"));
    PlaceTwipsFitted(mmY, 720, 2340, 255, 285);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PnlViewWindow"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    PlaceTwips(panel, 945, 855, 2895, 2760);
    // What the panel holds is clipped inside its border; places are still
    // given from the panel's corner.
    view_ = new QWidget(panel);
    view_->setGeometry(panel->contentsRect());
    paper_ = new PaperShape(view_);
    paper_->setObjectName(QStringLiteral("ShpPaper"));
    auto* across = new DottedLine(view_);
    across->setObjectName(ArrayName(QStringLiteral("LinCorrectLine"), 0));
    PlaceLine(across, 990, 990, 2880, 990);
    auto* down = new DottedLine(view_);
    down->setObjectName(ArrayName(QStringLiteral("LinCorrectLine"), 1));
    PlaceLine(down, 990, 990, 990, 2745);
    across->move(across->pos() - view_->pos());
    down->move(down->pos() - view_->pos());

    auto* besides = new CorrectPoint(Qt::LeftArrow, this);
    besides->setObjectName(ArrayName(QStringLiteral("imgCorrectPoint"), 0));
    PlaceTwips(besides, 3915, 1755, 300, 300);
    auto* below = new CorrectPoint(Qt::UpArrow, this);
    below->setObjectName(ArrayName(QStringLiteral("imgCorrectPoint"), 1));
    PlaceTwips(below, 1755, 3645, 300, 300);

    saveDefault_ = new QCheckBox(QStringLiteral("ﾃﾞｨﾌｫﾙﾄ値として登録する"), this);
    saveDefault_->setObjectName(QStringLiteral("chkCorrectDefault"));
    PlaceTwipsFitted(saveDefault_, 270, 4050, 2715, 330);
    saveDefault_->setChecked(false);

    auto* help = MakeButton(this, QStringLiteral("cmdHelp"), QStringLiteral("ﾍﾙﾌﾟ"), 315);
    auto* cancel = MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("ｷｬﾝｾﾙ"), 1620);
    auto* decision = MakeButton(this, QStringLiteral("cmdDecision"), QStringLiteral("確定"), 2925);
    decision->setDefault(true);
    connect(help, &QPushButton::clicked, this, [this] { context_.showHelpTopic(14); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(decision, &QPushButton::clicked, this, &PosCorrectDialog::decide);

    // X: the left arrow makes it smaller. Y: the upper arrow makes it
    // smaller (the print moves up), the lower one larger.
    connect(spinX_, &SpinButton::down, this, [this] { step(boxX_, -1); });
    connect(spinX_, &SpinButton::up, this, [this] { step(boxX_, +1); });
    connect(spinY_, &SpinButton::up, this, [this] { step(boxY_, -1); });
    connect(spinY_, &SpinButton::down, this, [this] { step(boxY_, +1); });
    // A page is ten steps, stopping at the limit.
    connect(spinX_, &SpinButton::pageDown, this, [this] { step(boxX_, -10); });
    connect(spinX_, &SpinButton::pageUp, this, [this] { step(boxX_, +10); });
    connect(spinY_, &SpinButton::pageUp, this, [this] { step(boxY_, -10); });
    connect(spinY_, &SpinButton::pageDown, this, [this] { step(boxY_, +10); });

    // The keys go as the controls stand: the X arrows and box, the Y arrows
    // and box, the check box, then the buttons.
    QWidget* const chain[] = {spinX_, boxX_, spinY_, boxY_, saveDefault_, help, cancel, decision};
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

int PosCorrectDialog::valueOf(const QLineEdit* box) const {
    return box->text().toInt();
}

void PosCorrectDialog::step(QLineEdit* box, int delta) {
    // Tested before the change, so that a value outside the range (from a
    // label file) can still come back into it.
    const auto value = PagedValue(valueOf(box), delta, -kLimit, kLimit);
    if (!value) {
        context_.beep();
        return;
    }
    box->setText(QString::number(*value));
    (box == boxX_ ? spinX_ : spinY_)->setValue(*value, -kLimit, kLimit);
    showPictureFromBoxes();
}

void PosCorrectDialog::showPictureFromBoxes() {
    const double tpp = TwipsPerPixel();
    ShowCorrectionPicture(valueOf(boxX_) * tpp, valueOf(boxY_) * tpp);
}

void PosCorrectDialog::ShowCorrectionPicture(double dx, double dy) {
    dx *= 2;
    dy *= 2;
    const int left = TwipsToPixels(1000 + dx);
    const int top = TwipsToPixels(1000 + dy);
    paper_->setGeometry(QRect(QPoint(left, top) - view_->pos(), TwipsToPixels(QSize(5000, 5000))));
}

void PosCorrectDialog::TakeCorrection() {
    LabelSheet& sheet = context_.sheet;
    sheet.PosCorrectX = static_cast<int16_t>(valueOf(boxX_));
    sheet.PosCorrectY = static_cast<int16_t>(valueOf(boxY_));
}

void PosCorrectDialog::SaveDefaultCorrection() {
    context_.saveDefaultCorrection(valueOf(boxX_), valueOf(boxY_));
}

void PosCorrectDialog::decide() {
    {
        BusyPointer busy;
        TakeCorrection();
        if (saveDefault_->isChecked())
            SaveDefaultCorrection();
        context_.markModified();
    }
    accept();
}

} // namespace torvan
