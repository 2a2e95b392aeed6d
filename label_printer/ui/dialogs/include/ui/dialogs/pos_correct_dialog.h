#pragma once
// frmPosCorrect, the position correction dialog: the whole print shifted by
// whole millimetres, -30 to +30 each way, changed only by two spin buttons; a
// small picture shows the shift.

#include "model/label_sheet.h"

#include <QDialog>
#include <QSize>

#include <functional>

class QCheckBox;
class QLineEdit;

namespace torvan {

namespace dialogs {
class SpinButton;
} // namespace dialogs

// What the dialog works on and what it asks of the window that opens it.
struct PosCorrectContext {
    LabelSheet& sheet;         // PosCorrectX and PosCorrectY
    const QWidget* mainWindow; // the dialog is centred over it
    std::function<void()> beep;
    std::function<void()> markModified; // MarkModified with the main window's caption
    // The default correction into the store.
    std::function<void(int x, int y)> saveDefaultCorrection;
    std::function<void(int topic)> showHelpTopic;
};

class PosCorrectDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog's design size (twips).
    static constexpr QSize kDesignSize{4395, 4950};

    // Loads the dialog as OpenPosCorrectDialog does up to showing it:
    // centred over the main window, filled from the sheet. owner is the
    // window it is modal over (the main window or the item settings dialog).
    PosCorrectDialog(const PosCorrectContext& context, QWidget* owner);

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

    PosCorrectContext context_;
    dialogs::SpinButton* spinX_ = nullptr;
    dialogs::SpinButton* spinY_ = nullptr;
    QLineEdit* boxX_ = nullptr;
    QLineEdit* boxY_ = nullptr;
    QWidget* view_ = nullptr;
    QWidget* paper_ = nullptr;
    QCheckBox* saveDefault_ = nullptr;
};

} // namespace torvan
