#pragma once
// The print commands over a printer of their own, answered from a script.

#include "render/commands/print_commands.h"
#include "render/printer/system_printer.h"

#include "scripted_prompt.h"

namespace torvan::test {

// A printer setup that no test here expects: counts its uses and cancels.
struct CancelledPrinterSetup : PrinterSetupDialog {
    int shown = 0;
    bool choosePrinter(QPrinter&) override {
        ++shown;
        return false;
    }
};

struct PrintFixture {
    SheetPrinter printer;
    ScriptedPrompt prompt;
    CancelledPrinterSetup setup;
    PrintCommands commands{printer, prompt, setup};
};

} // namespace torvan::test
