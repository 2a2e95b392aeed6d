#include "commands/print_commands.h"

namespace torvan {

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

PrintCommands::PrintCommands(SheetPrinter& printer, UserPrompt& prompt, PrinterSetupDialog& setup)
    : printer_(printer), prompt_(prompt), setup_(setup) {}

bool PrintCommands::RunPrintCommand(const LabelSheet& sheet, ZoomType zoomType) {
    if (prompt_.ask(PrintConfirmationRequest()) != PromptAnswer::Ok)
        return false;
    PrintSheet(sheet, zoomType);
    return true;
}

void PrintCommands::PrintSheet(const LabelSheet& sheet, ZoomType zoomType) {
    // The busy pointer lasts until the message is answered.
    BusyPointer busy;
    if (PrinterFailed(printer_.PrintSheet(sheet, zoomType)))
        prompt_.ask(PrinterProblemRequest());
}

void PrintCommands::ShowPrinterSetup() {
    if (setup_.choosePrinter(printer_.printerToSetUp()))
        printer_.keepSetUpPrinter();
}

} // namespace torvan
