#pragma once
// The tab bar under the label tabs of the editing dialogs.

#include <QTabBar>

namespace torvan::dialogs {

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

} // namespace torvan::dialogs
