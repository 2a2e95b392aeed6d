#pragma once
// The row of label tabs of the editing dialogs over their client area.

#include "ui/dialogs/veto_tab_bar.h"

#include <QWidget>

namespace torvan::dialogs {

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

} // namespace torvan::dialogs
