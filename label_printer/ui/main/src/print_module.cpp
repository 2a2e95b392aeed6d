#include "ui/main/print_module.h"

#include "model/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace torvan {

namespace {

// A module of the program by its file name, for a program in programFolder:
// beside it if there, else in its private library folder if there, else
// the path beside it.
QString ModuleForProgram(const QString& programFolder, const QString& name) {
    const QDir folder(programFolder);
    const QStringList candidates = {
        folder.filePath(name), folder.filePath(QStringLiteral(TORVAN_MODULE_FOLDER "/") + name)};
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(candidates.first());
}

// The entry symbol of a module of the program, by the module's full path:
// in folder, or the program's own (ModuleForProgram) when folder is empty.
// Loaded at the first call and kept for the rest of the run; nullptr when
// the module or the symbol cannot be had, and *error then says why.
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
        *error = PathAndReason(path, module.errorString());
    return entry;
}

} // namespace

std::unique_ptr<PrintSupport> CreatePrintSupport(const QString& folder, QWidget* dialogParent,
                                                 QString* error) {
    const auto create = reinterpret_cast<CreatePrintSupportFunction>(ResolveModuleEntry(
        folder, QString::fromLatin1(kPrintModuleName), kCreatePrintSupportSymbol, error));
    return create ? std::unique_ptr<PrintSupport>(create(dialogParent)) : nullptr;
}

ModulePrinter::ModulePrinter(const QString& folder, QWidget* dialogParent)
    : folder_(folder), dialogParent_(dialogParent) {}

ModulePrinter::~ModulePrinter() = default;

PrintSupport* ModulePrinter::support() {
    if (!support_) {
        error_.clear();
        support_ = CreatePrintSupport(folder_, dialogParent_, &error_);
    }
    return support_.get();
}

PrintResult ModulePrinter::SendPage(const RecordingSurface& page) {
    PrintSupport* loaded = support();
    return loaded ? loaded->printer().SendPage(page) : PrintResult::NoPrintSupport;
}

QPrinter* ModulePrinter::printerToSetUp() {
    PrintSupport* loaded = support();
    return loaded ? loaded->printer().printerToSetUp() : nullptr;
}

void ModulePrinter::keepSetUpPrinter() {
    if (support_)
        support_->printer().keepSetUpPrinter();
}

bool ModulePrinter::choosePrinter(QPrinter& printer) {
    // The printer came from the module: it is loaded.
    return support_ && support_->setup().choosePrinter(printer);
}

} // namespace torvan
