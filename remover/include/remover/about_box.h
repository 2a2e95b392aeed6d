#pragma once
// frmAbout: Purvex's title, version and two notices, closed by OK.

#include <QDialog>
#include <QSize>

namespace purvex {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize kDesignSize{6240, 2205};

    explicit AboutBox(QWidget* owner);

    // The legal notice and the fixed notice of the two notice labels.
    static QString legalNotice();
    static QString fixedNotice();
};

// Opens a new box centred over the owner, modally, and destroys it when it
// closes.
void OpenAboutBox(QWidget* owner);

} // namespace purvex
