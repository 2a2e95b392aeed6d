#include "ui/main/print_module.h"

#include "ui/main/help_module.h"

namespace torvan {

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
