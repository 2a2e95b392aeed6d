#pragma once
// The sheet view of the main window: the desk picForm (&H00E0FFFF), the
// sheet picPaper over it, which shows the backing image of the screen
// surface, and the scroll bars hscView and vscView, all placed by hand in
// twips. It is the window's central widget ("client").

#include "render/screen_surface.h"

#include <QWidget>

class QScrollBar;

namespace torvan {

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

Q_SIGNALS:
    // The right button released over the desk or the sheet (the popup menu).
    void popupRequested(const QPoint& globalPos);
    // A left double click on the desk or the sheet (the item text input).
    void editRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeDesk();

    QWidget* desk_;
    QWidget* paper_;
    QScrollBar* hscView_;
    QScrollBar* vscView_;
};

} // namespace torvan
