#include "ui/print_module.h"

#include "ui/help_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace torvan {

std::unique_ptr<PrintSupport> CreatePrintSupport(const QString& folder, QWidget* dialogParent,
                                                 QString* error) {
    const QString name = QString::fromLatin1(kPrintModuleName);
    const QString path = folder.isEmpty()
                             ? ModuleForProgram(QCoreApplication::applicationDirPath(), name)
                             : QDir(folder).filePath(name);
    // Always by its full path, never through the loader's search. The
    // module stays loaded for the rest of the run.
    QLibrary module(path);
    const auto create =
        reinterpret_cast<CreatePrintSupportFunction>(module.resolve(kCreatePrintSupportSymbol));
    if (!create) {
        *error = QDir::toNativeSeparators(path) + QLatin1Char('\n') + module.errorString();
        return nullptr;
    }
    return std::unique_ptr<PrintSupport>(create(dialogParent));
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
