#pragma once
// The spin buttons beside the number boxes of the editing dialogs.

#include <QWidget>

class QToolButton;

namespace torvan::dialogs {

// A spin button: two arrows and no value of its own. Horizontal: the left
// arrow is "down", the right one "up". Vertical: the upper arrow is "up", the
// lower one "down". Held arrows repeat. The arrows are the children named
// "upArrow" and "downArrow".
class SpinButton : public QWidget {
    Q_OBJECT
public:
    SpinButton(Qt::Orientation orientation, QWidget* parent = nullptr);
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }
Q_SIGNALS:
    void up();
    void down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Qt::Orientation orientation_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace torvan::dialogs
