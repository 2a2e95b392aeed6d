#pragma once
// The sheet view of the main window: the desk picForm (&H00E0FFFF), the
// sheet picPaper over it, which shows the drawing that the screen surface
// keeps, and the scroll bars hscView and vscView, all placed by hand in
// twips. It is the window's central widget ("client"). The mouse wheel over
// the desk or the sheet scrolls vertically, with Shift horizontally.

#include "render/screen_surface.h"

#include <QList>
#include <QRectF>
#include <QWidget>

class QScrollBar;
class QWheelEvent;

namespace torvan {

struct LabelSheet;

// The sheet as a screen reader reads it: the stock, and each label's
// number and printed texts in order, with its place on the sheet.
struct SheetDescription {
    struct Label {
        QString name;  // "№1 ビデオ 第１巻 2026年 夏"
        QRectF pixels; // on picPaper
    };
    QString stock;
    QList<Label> labels;
};
SheetDescription DescribeSheet(const LabelSheet& sheet, double zoomFactor);

class SheetView final : public QWidget {
    Q_OBJECT
public:
    SheetView(const ScreenSurface& surface, QWidget* parent);

    // picPaper and picForm.
    QWidget* paper() const { return paper_; }
    QWidget* desk() const { return desk_; }

    // Sizes the sheet for a paper of the given twips, and the desk around it.
    void sizeSheet(double paperWidth, double paperHeight);
    // Places the scroll bars along the right and the bottom edge, sets their
    // ranges to cover the whole desk, and puts sheet and desk where the
    // scroll values say.
    void placeScrollBars();
    // The keyboard focus to picPaper, when it is shown.
    void focusPaper();
    // What picPaper tells a screen reader: its name 「用紙のプレビュー」 with
    // the stock's, one child per label.
    void describe(const SheetDescription& description);

Q_SIGNALS:
    // The right button released over the desk or the sheet (the popup menu).
    void popupRequested(const QPoint& globalPos);
    // A left double click on the desk or the sheet (the item text input).
    void editRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeDesk();
    void scrollByWheel(const QWheelEvent& wheel);

    QWidget* desk_;
    QWidget* paper_;
    QScrollBar* hscView_;
    QScrollBar* vscView_;
    int pendingWheelX_ = 0; // eighths of a degree short of a notch
    int pendingWheelY_ = 0;
};

} // namespace torvan
