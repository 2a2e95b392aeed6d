#pragma once
// The spin buttons beside the number boxes of the editing dialogs.

#include <QWidget>

#include <optional>

class QToolButton;

namespace torvan::dialogs {

// A spin button: two arrows and no value of its own. Horizontal: the left
// arrow is "down", the right one "up". Vertical: the upper arrow is "up", the
// lower one "down". Held arrows repeat. The arrows are the children named
// "upArrow" and "downArrow". Tab reaches the spin button (the arrows take no
// focus); Up and Down (and across, Right and Left) press its arrows,
// PageUp and PageDown ask for a page up or down.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    SpinButton(Qt::Orientation orientation, QWidget* parent = nullptr);
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }
    Qt::Orientation orientation() const { return orientation_; }
    // The value that the arrows change and its range, as a screen reader
    // reads them; the owner sets them at every change.
    void setValue(int value, int minimum, int maximum);
    int value() const { return value_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
Q_SIGNALS:
    void up();
    void down();
    void pageUp();
    void pageDown();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Qt::Orientation orientation_;
    QToolButton* up_;
    QToolButton* down_;
    QWidget* focusFrame_;
    int value_ = 0;
    int minimum_ = 0;
    int maximum_ = 0;
};

// The value a spin button's page step gives: value moved by page (signed)
// towards the limit and stopped there, or nothing when the value is already
// at or beyond the limit in that direction (the caller beeps).
std::optional<int> PagedValue(int value, int page, int lowest, int highest);

} // namespace torvan::dialogs
