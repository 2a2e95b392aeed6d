#pragma once
// A label that takes clicks, and the white fields made of it.

#include <QLabel>

class QPainter;

namespace torvan::dialogs {

// A label that reports clicks, as a button takes them: the left button
// pressed on it and released over it, or Space, Enter or Return while it has
// the focus. Tab reaches it (a click gives it no focus, so a mouse user sees
// it as before); while focused it shows a focus frame.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
    // What a screen reader reads after the accessible name: the text shown.
    virtual QString spokenText() const { return text(); }
Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The focus frame inside the border.
    void paintFocusFrame(QPainter& painter);

private:
    bool pressed_ = false;
};

// The white sunken field of a clickable label (font name, size and style).
ClickableLabel* MakeWhiteField(ClickableLabel* label);

} // namespace torvan::dialogs
