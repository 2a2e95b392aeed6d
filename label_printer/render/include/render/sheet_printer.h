#pragma once
// Printing the sheet as one page on the system's default printer (CUPS), and
// the printer setup dialog.

#include "model/label_sheet.h"
#include "model/prompt.h"

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace torvan {

class RecordingSurface;

class SheetPrinter {
public:
    SheetPrinter();
    ~SheetPrinter();

    // The print command: asks "印刷を開始します、よろしいですか？" and on OK
    // prints. Returns whether the user confirmed.
    bool RunPrintCommand(const LabelSheet& sheet, int zoomType, UserPrompt& prompt);

    // Prints the sheet; reports a printer failure itself ("プリンタに問題があります.").
    // The page is composed completely before it goes to the printer, and a
    // job the printer fails on is aborted, so that no half page comes out.
    void PrintSheet(const LabelSheet& sheet, int zoomType, UserPrompt& prompt);

    // Qt's print dialog titled "プリンタの設定"; the choice holds for the rest of
    // the run. Cancel ends silently.
    void ShowPrinterSetup(QWidget* parent);

    // The printer the next print goes to (the default printer until the
    // setup changed it).
    QPrinter& printer();

    // Prints on this printer from now on, as if chosen in the setup (a PDF
    // file, for example).
    void usePrinter(std::unique_ptr<QPrinter> printer);

    // The job's name, which the print queue shows ("TORVAN-K" unless set).
    void setDocumentName(const QString& name);

    // Sends a composed page to the printer as one document of one page.
    // False when the printer could not take it.
    bool SendPage(const RecordingSurface& page);

private:
    std::unique_ptr<QPrinter> printer_;
    bool chosen_ = false; // the printer came from the setup or usePrinter()
    QString documentName_;
};

// The failure message of printing: "プリンタに問題があります.", title
// "TORVAN-K", OK, exclamation icon.
PromptRequest PrinterProblemRequest();

// The confirmation of the print command.
PromptRequest PrintConfirmationRequest();

} // namespace torvan
