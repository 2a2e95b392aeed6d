#pragma once
// frmGridSetting: switches the preview's grid on and off and sets its
// spacing (0-100 mm) and colour. Nothing is stored until 確定.

#include "model/grid.h"
#include "model/prompt.h"

#include <QDialog>
#include <QSize>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace torvan {

namespace dialogs {
class ClickableLabel;
class SpinButton;
} // namespace dialogs

class GridSettingDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog's design size (twips).
    static constexpr QSize kDesignSize{2895, 2550};

    // save writes the three keys; refresh redraws the sheet. Both run on 確定.
    GridSettingDialog(const GridSettings& grid, UserPrompt& prompt,
                      std::function<void(const GridSettings&)> save, std::function<void()> refresh,
                      QWidget* parent = nullptr);

    // What the controls show now.
    GridSettings shownValues() const;

private:
    void enableByCheckBox();
    void stepSpacing(int delta);
    void chooseColour();
    void showColour();
    void confirm();

    UserPrompt& prompt_;
    std::function<void(const GridSettings&)> save_;
    std::function<void()> refresh_;
    int32_t colour_;

    QCheckBox* chkShowGridLine_;
    QGroupBox* fraSettingGridLine_;
    QLabel* lblSpase0_;
    QLabel* lblSpaseField_;
    QLabel* lblSpase1_;
    dialogs::SpinButton* spnGridLineSpase_;
    QLabel* lblColor_;
    dialogs::ClickableLabel* lblColorField_;
    QPushButton* cmdGridLineColor_;
};

} // namespace torvan
