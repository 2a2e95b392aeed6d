#include "ui/help_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace torvan {

QString ModuleForProgram(const QString& programFolder, const QString& name) {
    const QDir folder(programFolder);
    const QStringList candidates = {
        folder.filePath(name),
        folder.filePath(QStringLiteral(TORVAN_HELP_MODULE_FOLDER "/") + name)};
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(candidates.first());
}

QString HelpModuleForProgram(const QString& programFolder) {
    return ModuleForProgram(programFolder, QString::fromLatin1(kHelpModuleName));
}

HelpWindow* CreateHelpWindow(const QString& folder, QString* error) {
    const QString path = folder.isEmpty()
                             ? HelpModuleForProgram(QCoreApplication::applicationDirPath())
                             : QDir(folder).filePath(QString::fromLatin1(kHelpModuleName));
    // Always by its full path, never through the loader's search. The
    // module stays loaded for the rest of the run.
    QLibrary module(path);
    const auto create =
        reinterpret_cast<CreateHelpWindowFunction>(module.resolve(kCreateHelpWindowSymbol));
    if (!create) {
        *error = QDir::toNativeSeparators(path) + QLatin1Char('\n') + module.errorString();
        return nullptr;
    }
    return create(folder);
}

} // namespace torvan
