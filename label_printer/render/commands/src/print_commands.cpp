#include "commands/print_commands.h"

namespace torvan {

PromptRequest PrinterProblemRequest() {
    return {.text = QStringLiteral("プリンタに問題があります."),
            .title = QStringLiteral("TORVAN-K"),
            .buttons = PromptButtons::Ok,
            .icon = PromptIcon::Exclamation,
            .defaultAnswer = PromptAnswer::Ok};
}

PromptRequest PrintConfirmationRequest() {
    return {.text = QStringLiteral("印刷を開始します、よろしいですか？"),
            .title = AppTitle(),
            .buttons = PromptButtons::OkCancel,
            .icon = PromptIcon::Question,
            .defaultAnswer = PromptAnswer::Ok};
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
