#pragma once
// Printing the sheet as one page on the system's default printer (CUPS), and
// the printer setup dialog.

#include "model/label_sheet.h"
#include "model/prompt.h"

#include <memory>

class QPrinter;
class QWidget;

namespace torvan {

class SheetPrinter {
public:
    SheetPrinter();
    ~SheetPrinter();

    // The print command: asks "印刷を開始します、よろしいですか？" and on OK
    // prints. Returns whether the user confirmed.
    bool RunPrintCommand(const LabelSheet& sheet, int zoomType, UserPrompt& prompt);

    // Prints the sheet; reports a printer failure itself ("プリンタに問題があります.").
    void PrintSheet(const LabelSheet& sheet, int zoomType, UserPrompt& prompt);

    // Qt's print dialog titled "プリンタの設定"; the choice holds for the rest of
    // the run. Cancel ends silently.
    void ShowPrinterSetup(QWidget* parent);

    // The printer the next print goes to (the default printer until the
    // setup changed it).
    QPrinter& printer();

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace torvan
