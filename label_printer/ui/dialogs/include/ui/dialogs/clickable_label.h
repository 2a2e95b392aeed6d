#pragma once
// A label that takes clicks, and the white fields made of it.

#include <QLabel>

namespace torvan::dialogs {

// A label that reports clicks, as a button takes them: the left button
// pressed on it and released over it.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// The white sunken field of a clickable label (font name, size and style).
ClickableLabel* MakeWhiteField(ClickableLabel* label);

} // namespace torvan::dialogs
