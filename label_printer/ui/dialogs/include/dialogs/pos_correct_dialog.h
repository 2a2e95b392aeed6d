#pragma once
// frmPosCorrect, the position correction dialog: the whole print shifted by
// whole millimetres, -30 to +30 each way, changed only by two spin buttons; a
// small picture shows the shift.

#include <QDialog>
#include <QSize>

class QCheckBox;
class QLineEdit;

namespace torvan {

namespace dialogs {
class SpinButton;
} // namespace dialogs

class DialogHost;

class PosCorrectDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog's design size (twips).
    static constexpr QSize kDesignSize{4395, 4950};

    // Loads the dialog as OpenPosCorrectDialog does up to showing it:
    // centred over the host's main window, filled from the sheet. owner is
    // the window it is modal over (the main window or the item settings
    // dialog).
    PosCorrectDialog(DialogHost& host, QWidget* owner);

    // Places the paper shape for a shift of dx, dy twips.
    void ShowCorrectionPicture(double dx, double dy);
    // The two boxes into PosCorrectX and PosCorrectY.
    void TakeCorrection();
    void SaveDefaultCorrection();

private:
    void buildControls();
    int valueOf(const QLineEdit* box) const;
    void step(QLineEdit* box, int delta);
    void showPictureFromBoxes();
    void decide();

    DialogHost& host_;
    dialogs::SpinButton* spinX_ = nullptr;
    dialogs::SpinButton* spinY_ = nullptr;
    QLineEdit* boxX_ = nullptr;
    QLineEdit* boxY_ = nullptr;
    QWidget* view_ = nullptr;
    QWidget* paper_ = nullptr;
    QCheckBox* saveDefault_ = nullptr;
};

} // namespace torvan
