#include "render/sheet_printer.h"

#include "render/printer_surface.h"
#include "render/recording_surface.h"
#include "render/sheet_printing.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#ifdef TORVAN_HAVE_CUPS
#include <cups/cups.h>

#include <cstring>
#endif

namespace torvan {

namespace {

std::unique_ptr<QPrinter> DefaultPrinter() {
    return std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
}

// Whether the printer's CUPS queue takes a job now. Qt's print engine hands
// the finished job to CUPS without looking at the answer, so a queue that is
// stopped or rejects jobs would swallow the print without a word. Printers
// that are no CUPS queue (a PDF file) always take it.
bool QueueTakesJobs(const QPrinter& printer) {
#ifdef TORVAN_HAVE_CUPS
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return true;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT,
                                         printer.printerName().toLocal8Bit().constData(), nullptr);
    if (!dest)
        return false; // the queue or its server is gone
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool stopped = state && std::strcmp(state, "5") == 0;
    const bool rejecting = accepting && std::strcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    return !stopped && !rejecting;
#else
    Q_UNUSED(printer);
    return true;
#endif
}

} // namespace

PromptRequest PrinterProblemRequest() {
    PromptRequest r;
    r.text = QStringLiteral("プリンタに問題があります.");
    r.title = QStringLiteral("TORVAN-K");
    r.buttons = PromptButtons::Ok;
    r.icon = PromptIcon::Exclamation;
    r.defaultAnswer = PromptAnswer::Ok;
    return r;
}

PromptRequest PrintConfirmationRequest() {
    PromptRequest r;
    r.text = QStringLiteral("印刷を開始します、よろしいですか？");
    r.title = AppTitle();
    r.buttons = PromptButtons::OkCancel;
    r.icon = PromptIcon::Question;
    r.defaultAnswer = PromptAnswer::Ok;
    return r;
}

SheetPrinter::SheetPrinter() : documentName_(QStringLiteral("TORVAN-K")) {}
SheetPrinter::~SheetPrinter() = default;

bool SheetPrinter::RunPrintCommand(const LabelSheet& sheet, int zoomType, UserPrompt& prompt) {
    if (prompt.ask(PrintConfirmationRequest()) != PromptAnswer::Ok)
        return false;
    PrintSheet(sheet, zoomType, prompt);
    return true;
}

void SheetPrinter::PrintSheet(const LabelSheet& sheet, int zoomType, UserPrompt& prompt) {
    BusyPointer busy;
    RecordingSurface page;
    PrintSheetPage(page, sheet, zoomType);
    // Nothing drawn (a stock outside the catalogue): nothing goes out.
    if (page.ops.empty())
        return;
    if (!SendPage(page))
        prompt.ask(PrinterProblemRequest());
}

bool SheetPrinter::SendPage(const RecordingSurface& page) {
    if (!chosen_)
        printer_ = DefaultPrinter(); // the default printer as it is now
    QPrinter& target = *printer_;
    target.setDocName(documentName_);
    if (!QueueTakesJobs(target))
        return false;
    PrinterSurface surface(target);
    if (!surface.begin())
        return false;
    page.replay(surface);
    if (surface.failed()) {
        surface.abort();
        return false;
    }
    return surface.end();
}

void SheetPrinter::ShowPrinterSetup(QWidget* parent) {
    if (!chosen_)
        printer_ = DefaultPrinter(); // start from the default printer as it is now
    QPrintDialog dialog(printer_.get(), parent);
    dialog.setObjectName(QStringLiteral("printerSetupDialog"));
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    // The setup form: printer, paper and orientation; no page ranges.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() == QDialog::Accepted)
        chosen_ = true;
}

QPrinter& SheetPrinter::printer() {
    if (!printer_)
        printer_ = DefaultPrinter();
    return *printer_;
}

void SheetPrinter::usePrinter(std::unique_ptr<QPrinter> printer) {
    if (!printer)
        return;
    printer_ = std::move(printer);
    chosen_ = true;
}

void SheetPrinter::setDocumentName(const QString& name) {
    documentName_ = name;
}

} // namespace torvan
