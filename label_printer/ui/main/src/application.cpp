#include "ui/application.h"

#include "render/fonts.h"
#include "ui/qt_prompt.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

// Resources of a static library are registered by hand.
static void InitResourcesOfTheLibrary() {
    Q_INIT_RESOURCE(resources);
}

namespace torvan {

void InitUiResources() {
    static const bool done = (InitResourcesOfTheLibrary(), true);
    (void)done;
}

bool LoadQtJapaneseTranslations(QApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool base = false;
    for (const char* name : {"qtbase_ja", "qt_help_ja"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(name), folder)) {
            QApplication::installTranslator(translator);
            if (qstrcmp(name, "qtbase_ja") == 0)
                base = true;
        } else {
            delete translator;
        }
    }
    return base;
}

void PrepareApplication(QApplication& app) {
    InitUiResources();
    LoadQtJapaneseTranslations(app);
    InstallFontSubstitutions();
    InstallBusyPointer();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/torvan-k.svg")));
    // The exit path ends the program itself, after its question.
    app.setQuitOnLastWindowClosed(false);
}

} // namespace torvan
