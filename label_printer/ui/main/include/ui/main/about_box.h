#pragma once
// frmAbout: the product title, the version from the settings store, the
// program's legal notice and a fixed notice of three lines.

#include <QDialog>
#include <QSize>

namespace torvan {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // The box's design size (twips).
    static constexpr QSize kDesignSize{6240, 2745};

    AboutBox(const QString& versionText, QWidget* parent = nullptr);

    // The program's legal notice: its copyright line and licence.
    static QString legalNotice();
    // The fixed notice, three lines joined by line feeds.
    static QString fixedNotice();
};

} // namespace torvan
