#pragma once
// The print commands of the main window: printing the sheet after the
// user's confirmation, the printer message when the printer fails, and the
// printer setup. The setup dialog is reached through the small interface
// below, so that the commands run without a screen.

#include "model/label_sheet.h"
#include "model/prompt.h"
#include "render/sheet_printer.h"

class QPrinter;

namespace torvan {

class PrinterSetupDialog {
public:
    virtual ~PrinterSetupDialog() = default;
    // The printer setup "プリンタの設定" on printer: true when the user
    // accepted, the printer then holding the choice.
    virtual bool choosePrinter(QPrinter& printer) = 0;
};

// The confirmation of the print command: "印刷を開始します、よろしいですか？",
// OK and Cancel, question icon.
PromptRequest PrintConfirmationRequest();

// The failure message of printing: "プリンタに問題があります.", title
// "TORVAN-K", OK, exclamation icon.
PromptRequest PrinterProblemRequest();

class PrintCommands {
public:
    PrintCommands(SheetPrinter& printer, UserPrompt& prompt, PrinterSetupDialog& setup);

    // The print command: asks the confirmation and on OK prints. Returns
    // whether the user confirmed.
    bool RunPrintCommand(const LabelSheet& sheet, ZoomType zoomType);

    // Prints the sheet with the busy pointer and reports a printer failure
    // with the printer message.
    void PrintSheet(const LabelSheet& sheet, ZoomType zoomType);

    // The setup dialog on the printer of the next print; the choice holds
    // for the rest of the run. Cancel ends silently.
    void ShowPrinterSetup();

private:
    SheetPrinter& printer_;
    UserPrompt& prompt_;
    PrinterSetupDialog& setup_;
};

} // namespace torvan
