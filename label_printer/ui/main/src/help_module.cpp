/*
 * Finds a module file on disk, loads it and fetches a function from it by symbol name; the help
 * window is made this way. An empty folder argument means a look in two places relative to the
 * running program's folder, otherwise the file is taken from the given folder. A symbol that
 * cannot be resolved gives null, with the path and the loader's reason in the error text.
 */
#include "ui/main/help_module.h"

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
    // With neither file present the first path is still returned, so the load fails and the error
    // text names it.
    return QDir::cleanPath(candidates.first());
}

QString HelpModuleForProgram(const QString& programFolder) {
    return ModuleForProgram(programFolder, QString::fromLatin1(kHelpModuleName));
}

QFunctionPointer ResolveModuleEntry(const QString& folder, const QString& moduleName,
                                    const char* symbol, QString* error) {
    const QString path = folder.isEmpty()
                             ? ModuleForProgram(QCoreApplication::applicationDirPath(), moduleName)
                             : QDir(folder).filePath(moduleName);
    // Always by its full path, never through the loader's search. The
    // module stays loaded for the rest of the run.
    QLibrary module(path);
    const QFunctionPointer entry = module.resolve(symbol);
    if (!entry)
        *error = QDir::toNativeSeparators(path) + QLatin1Char('\n') + module.errorString();
    return entry;
}

HelpWindow* CreateHelpWindow(const QString& folder, QString* error) {
    const auto create = reinterpret_cast<CreateHelpWindowFunction>(ResolveModuleEntry(
        folder, QString::fromLatin1(kHelpModuleName), kCreateHelpWindowSymbol, error));
    return create ? create(folder) : nullptr;
}

} // namespace torvan
