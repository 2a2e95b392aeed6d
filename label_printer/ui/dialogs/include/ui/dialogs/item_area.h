#pragma once
// The scrolled rows of items of the editing dialogs.

#include <QScrollBar>
#include <QSize>
#include <QWidget>

namespace torvan::dialogs {

// The scrolled item area: the viewport picItem clips the content
// picItemScroll, which the scroll bar vscItem moves up and down. Values of the
// scroll bar are twips, as the layout gives them.
class ItemArea : public QWidget {
    Q_OBJECT
public:
    // contentTwips: the size of picItemScroll.
    ItemArea(QSize contentTwips, QWidget* parent);
    QWidget* content() const { return content_; }
    QScrollBar* scrollBar() const { return scroll_; }
    // LayoutItemArea: places the viewport inside the client area of a tab
    // strip (pixels of the viewport's parent) and sets up the scroll bar.
    void layoutInside(const QRect& client);
    // Scrolls so that a control of the content is wholly visible.
    void ensureVisible(const QWidget* control);

protected:
    // The wheel anywhere over the rows scrolls them.
    void wheelEvent(QWheelEvent* event) override;

private:
    void scrollTo(int valueTwips);
    QWidget* content_;
    QScrollBar* scroll_;
};

} // namespace torvan::dialogs
