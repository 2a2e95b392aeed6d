#pragma once
// What Purvex sets up before it opens its window: its name and icon, Qt's
// own texts (the buttons of the message boxes) from Qt's Japanese
// translation, and the Windows face name of its forms mapped to a Japanese
// font installed here.

#include <QIcon>

class QApplication;
class QCoreApplication;

namespace purvex {

// Loads qtbase_ja.qm from Qt's translations folder into the application.
// Returns false when the translation is not installed; Qt then speaks
// English, which is no reason to stop.
bool InstallJapaneseTranslation(QCoreApplication& app);

// The face of the forms (and its Latin name, MS PGothic) is drawn with
// IPAPGothic.
void InstallFontSubstitutions();

// The program's icon, in the sizes of the desktop.
QIcon ProgramIcon();

// All of the above, and the form font as the application's font.
void SetUpApplication(QApplication& app);

} // namespace purvex
