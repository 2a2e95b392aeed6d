#include "remover/application.h"

#include "remover/texts.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace purvex {

bool InstallJapaneseTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void InstallFontSubstitutions() {
    // Debian has no alias for the Windows face name: without this it would
    // match a Latin font and draw the Japanese glyphs from a fixed-pitch
    // fallback.
    const QString installed = QStringLiteral("IPAPGothic");
    QFont::insertSubstitution(texts::kFormFontName, installed);
    QFont::insertSubstitution(QStringLiteral("MS PGothic"), installed);
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/purvex/icons/%1/purvex.png").arg(size), QSize(size, size));
    return icon;
}

void SetUpApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Purvex"));
    QApplication::setDesktopFileName(QStringLiteral("purvex"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallJapaneseTranslation(app);
    InstallFontSubstitutions();
    // Menus and message boxes in the face of the forms, at the size of the
    // Japanese system font.
    QApplication::setFont(QFont(texts::kFormFontName, 9));
}

} // namespace purvex
