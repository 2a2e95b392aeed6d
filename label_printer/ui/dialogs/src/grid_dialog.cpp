/*
 * Edits the grid's settings (shown or not, spacing in millimetres, colour) and hands them to the
 * caller's functions. While the dialog is open the check box and the spacing label hold their own
 * values, and colour_ holds the colour that showColour paints. The spacing cannot be typed: each
 * step goes through stepSpacing, which keeps the label and the spin button at the same number.
 * confirm collects the values, saves, refreshes and then accepts, while a cancel calls neither
 * function.
 */
#include "ui/dialogs/grid_dialog.h"

#include "render/colours.h"
#include "ui/common/colour_chooser.h"
#include "ui/dialogs/accessibility.h"
#include "ui/dialogs/clickable_label.h"
#include "ui/dialogs/screen_fit.h"
#include "ui/dialogs/spin_button.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace torvan {

// Builds and connects the controls first and fills them from grid at the end. Either function may
// be empty, as confirm tests each one before calling it.
GridSettingDialog::GridSettingDialog(const GridSettings& grid, UserPrompt& prompt,
                                     std::function<void(const GridSettings&)> save,
                                     std::function<void()> refresh, QWidget* parent)
    : QDialog(parent), prompt_(prompt), save_(std::move(save)), refresh_(std::move(refresh)),
      colour_(grid.colour) {
    BusyPointer busy;
    setObjectName(QStringLiteral("frmGridSetting"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(kDesignSize));

    chkShowGridLine_ = new QCheckBox(QStringLiteral("グリッドを表示する"), this);
    chkShowGridLine_->setObjectName(QStringLiteral("chkShowGridLine"));
    PlaceTwips(chkShowGridLine_, 120, 90, 2600, 300);

    fraSettingGridLine_ = new QGroupBox(QStringLiteral(" 設定 "), this);
    fraSettingGridLine_->setObjectName(QStringLiteral("fraSettingGridLine"));
    PlaceTwips(fraSettingGridLine_, 120, 420, 2640, 1380);

    lblSpase0_ = new QLabel(QStringLiteral("間隔："), fraSettingGridLine_);
    lblSpase0_->setObjectName(QStringLiteral("lblGridLineSpase_0"));
    PlaceTwips(lblSpase0_, 150, 360, 600, 300);
    lblSpaseField_ = new QLabel(fraSettingGridLine_);
    lblSpaseField_->setObjectName(QStringLiteral("lblGridLineSpaseField"));
    lblSpaseField_->setFrameShape(QFrame::Box);
    lblSpaseField_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A field's colours (text on base), which the style greys out when the
    // field is disabled.
    lblSpaseField_->setAutoFillBackground(true);
    lblSpaseField_->setBackgroundRole(QPalette::Base);
    lblSpaseField_->setForegroundRole(QPalette::Text);
    PlaceTwips(lblSpaseField_, 780, 345, 720, 330);
    spnGridLineSpase_ = new dialogs::SpinButton(Qt::Vertical, fraSettingGridLine_);
    spnGridLineSpase_->setObjectName(QStringLiteral("spnGridLineSpase"));
    // The arrows touch the right edge of the field: 780 + 720 = 1500.
    PlaceTwips(spnGridLineSpase_, 1500, 345, 255, 330);
    lblSpase1_ = new QLabel(QStringLiteral("㎜"), fraSettingGridLine_);
    lblSpase1_->setObjectName(QStringLiteral("lblGridLineSpase_1"));
    PlaceTwips(lblSpase1_, 1830, 360, 400, 300);

    lblColor_ = new QLabel(QStringLiteral("色："), fraSettingGridLine_);
    lblColor_->setObjectName(QStringLiteral("lblGridLineColor"));
    PlaceTwips(lblColor_, 150, 840, 600, 300);
    lblColorField_ = new dialogs::ClickableLabel(fraSettingGridLine_);
    lblColorField_->setObjectName(QStringLiteral("lblGridLineColorField"));
    lblColorField_->setFrameShape(QFrame::Box);
    // showColour puts the colour into the palette's Window entry, and the label fills itself with
    // that entry only while this is on.
    lblColorField_->setAutoFillBackground(true);
    lblColorField_->setCursor(Qt::PointingHandCursor);
    PlaceTwips(lblColorField_, 780, 825, 720, 330);
    cmdGridLineColor_ = new QPushButton(QStringLiteral("Color..."), fraSettingGridLine_);
    cmdGridLineColor_->setObjectName(QStringLiteral("cmdGridLineColor"));
    PlaceTwips(cmdGridLineColor_, 1560, 810, 960, 360);

    auto* cmdDecision = new QPushButton(QStringLiteral("確定"), this);
    cmdDecision->setObjectName(QStringLiteral("cmdDecision"));
    cmdDecision->setDefault(true);
    PlaceTwips(cmdDecision, 240, 1920, 1140, 390);
    auto* cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    PlaceTwips(cmdCancel, 1500, 1920, 1140, 390);

    connect(chkShowGridLine_, &QCheckBox::stateChanged, this, &GridSettingDialog::enableByCheckBox);
    connect(spnGridLineSpase_, &dialogs::SpinButton::up, this, [this] { stepSpacing(+1); });
    connect(spnGridLineSpase_, &dialogs::SpinButton::down, this, [this] { stepSpacing(-1); });
    connect(spnGridLineSpase_, &dialogs::SpinButton::pageUp, this, [this] { stepSpacing(+10); });
    connect(spnGridLineSpase_, &dialogs::SpinButton::pageDown, this, [this] { stepSpacing(-10); });
    connect(lblColorField_, &dialogs::ClickableLabel::clicked, this,
            &GridSettingDialog::chooseColour);
    connect(cmdGridLineColor_, &QPushButton::clicked, this, &GridSettingDialog::chooseColour);
    connect(cmdDecision, &QPushButton::clicked, this, &GridSettingDialog::confirm);
    // Esc and the close box reject: nothing changes, nothing is redrawn.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    dialogs::FitOnScreen(this);
    CentreOverOwner(parent, this);
    setWindowTitle(QStringLiteral("グリッドの設定"));
    // Only 1 ticks the box; shownValues gives back 1 or 0.
    chkShowGridLine_->setChecked(grid.shown == 1);
    lblSpaseField_->setText(QString::number(grid.spacingMm));
    spnGridLineSpase_->setAccessibleName(QStringLiteral("間隔（㎜）"));
    // The limits 0 and 100 are the same as in stepSpacing, and the two places have to change
    // together.
    spnGridLineSpase_->setValue(grid.spacingMm, 0, 100);
    showColour();
    // setChecked sends stateChanged only when the state changes. A box that starts clear and stays
    // clear sends nothing, and without this call the controls of the group would stay enabled.
    enableByCheckBox();
}

GridSettings GridSettingDialog::shownValues() const {
    GridSettings grid;
    grid.shown = chkShowGridLine_->isChecked() ? 1 : 0;
    // The label's text is the one record of the spacing that is read back, so it must stay a bare
    // number; the unit stands in a label of its own.
    grid.spacingMm = lblSpaseField_->text().toInt();
    grid.colour = colour_;
    return grid;
}

// The check box and the two command buttons are not in the list, so the grid can be switched on
// again and the dialog closed while the rest is grey.
void GridSettingDialog::enableByCheckBox() {
    const Qt::CheckState state = chkShowGridLine_->checkState();
    if (state == Qt::PartiallyChecked)
        return;
    const bool on = state == Qt::Checked;
    for (QWidget* w : std::initializer_list<QWidget*>{fraSettingGridLine_, lblSpase0_, lblSpase1_,
                                                      lblSpaseField_, spnGridLineSpase_, lblColor_,
                                                      lblColorField_, cmdGridLineColor_})
        w->setEnabled(on);
}

void GridSettingDialog::stepSpacing(int delta) {
    // An arrow's step of 1, or a page of 10 that stops at the limit.
    const auto spacing = dialogs::PagedValue(lblSpaseField_->text().toInt(), delta, 0, 100);
    // No value means that there is no step to take: the user hears a beep, and the label and the
    // spin button keep their number.
    if (!spacing) {
        prompt_.beep();
        return;
    }
    lblSpaseField_->setText(QString::number(*spacing));
    spnGridLineSpase_->setValue(*spacing, 0, 100);
}

void GridSettingDialog::chooseColour() {
    // The chooser works on a copy, so a cancelled choice leaves colour_ and the painted field as
    // they were.
    int32_t colour = colour_;
    if (ChooseColour(this, colour)) {
        colour_ = colour;
        showColour();
    }
}

void GridSettingDialog::showColour() {
    QPalette palette = lblColorField_->palette();
    // The QColor serves only the painted field and its spoken name. colour_ keeps the stored
    // number, and that number is what shownValues returns.
    const QColor shown = ColourFromValue(colour_, QApplication::palette());
    palette.setColor(QPalette::Window, shown);
    lblColorField_->setPalette(palette);
    lblColorField_->setAccessibleName(QStringLiteral("色 ") + dialogs::SpokenColour(shown));
}

void GridSettingDialog::confirm() {
    {
        // The inner block destroys busy before accept ends the dialog.
        BusyPointer busy;
        const GridSettings grid = shownValues();
        // Saving comes before refreshing, so that a redraw which reads the stored settings finds
        // the new ones.
        if (save_)
            save_(grid);
        if (refresh_)
            refresh_();
    }
    accept();
}

} // namespace torvan
