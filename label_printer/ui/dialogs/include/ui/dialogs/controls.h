#pragma once
// The small controls that the editing dialogs are built from, and the helpers
// that place them in twips.
//
// Rows of like controls form arrays: element i of the array `name` is the
// widget whose objectName is "name_i" (txtItemEdit_0 ... txtItemEdit_9,
// optCuttingLine_1, LinCorrectLine_0). ArrayName builds these names.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPushButton;
class QToolButton;

namespace torvan::dialogs {

QString ArrayName(const QString& name, int index);

// PlaceTwips (window_placement/twips.h), growing the width to the widget's size hint so that a
// caption is never cut.
void PlaceTwipsFitted(QWidget* widget, int left, int top, int width, int height);

// A command button of the editing dialogs (1230 x 330 twips) at left, top.
QPushButton* MakeCommandButton(QWidget* parent, const QString& name, const QString& caption,
                               int left, int top);

// Gives a dialog its fixed client size in twips, a frame without minimise
// and maximise buttons, and keeps it out of the task bar.
void MakeFixedDialog(QWidget* dialog, QSize twips);

// Moves a dialog's frame to a remembered place (left, top in twips), kept
// on a screen: a place on a monitor removed since, or one that would leave
// part of the dialog off the screen, is moved as little as it takes.
void MoveToRemembered(QWidget* dialog, float left, float top);
// The left and top of the dialog's frame in twips, to be remembered.
QPointF RememberedPlace(const QWidget* dialog);

// "項目１" ... "項目９", "項目10": the caption of item row i.
QString ItemRowCaption(int row);

// The shortest decimal text of a float that reads back as the same float:
// 12, 10.5, 11.25.
QString ShortestDecimal(float value);

// A whole number from a text box; an empty or unreadable text counts as 0.
float NumberFromText(const QString& text);

// A tab bar whose owner may refuse a change before it happens. Clicks ask
// before the tab changes; keys and the wheel are tried first and put back
// when refused. Programmatic setCurrentIndex() is never asked about.
class VetoTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit VetoTabBar(QWidget* parent = nullptr);
    // Asked with the index of the tab about to be selected; false keeps the
    // current tab.
    std::function<bool(int target)> mayChangeTo;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    template <typename Handler> void tryChange(Handler&& handler);
    bool allowed(int target) const;
};

// A tab strip: the row of label tabs over a client area framed like a tab
// page. The controls of the selected label lie over the client area.
class LabelTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit LabelTabStrip(QWidget* parent = nullptr);
    VetoTabBar* tabBar() const { return bar_; }
    // The part below the tab row, inside the frame, in this widget's pixels.
    QRect clientRect() const;
    // Keeps the design-time tab "№1" and adds "№ 2" ... "№ count" after it,
    // each with its tool tip. Emits no change.
    void buildLabelTabs(int count);
    // Ctrl+Tab and Ctrl+Shift+Tab anywhere in the window: the next or the
    // previous tab, asked about like a click.
    void stepTab(int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VetoTabBar* bar_;
};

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

// A small box whose background shows a colour value (0x00BBGGRR or a system
// colour index, kept exactly as given), and that reports clicks.
class ColourBox : public ClickableLabel {
    Q_OBJECT
public:
    explicit ColourBox(QWidget* parent = nullptr);
    int32_t value() const { return value_; }
    void setValue(int32_t value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t value_ = 0;
};

// A right-aligned box of at most three ASCII digits. A typed character other
// than "0" to "9" is discarded, Backspace included; keys without a character
// (Delete, arrows) and the shortcuts work as usual. Pasted text and input
// method text that is not all digits is refused. Selects its whole text when
// it receives the focus, so that typing replaces the old value.
class DigitsLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitsLineEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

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
