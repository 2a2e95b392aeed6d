#pragma once
// The print commands of the main window: printing the sheet after the
// user's confirmation, the printer message when the printer fails, and the
// printer setup. The setup dialog is reached through the small interface
// below, so that the commands run without a screen.

#include "files/safe_save.h"
#include "model/label_sheet.h"
#include "model/prompt.h"
#include "render/page_drawing.h"
#include "render/page_printer.h"

#include <optional>

class QPrinter;

namespace torvan {

class PrinterSetupDialog {
public:
    virtual ~PrinterSetupDialog() = default;
    // The printer setup "プリンタの設定" on printer: true when the user
    // accepted, the printer then holding the choice.
    virtual bool choosePrinter(QPrinter& printer) = 0;
};

// The choice of labels before a print of chosen labels ("ラベルを選んで
// 印刷").
class LabelChooser {
public:
    virtual ~LabelChooser() = default;
    // Shows the labels of stock with chosen ticked: the labels ticked when
    // the user pressed 印刷, no result when cancelled. Never an empty choice.
    virtual std::optional<LabelChoice>
    chooseLabels(const LabelSheet& sheet, const LabelStock& stock, const LabelChoice& chosen) = 0;
};

// The save dialog of the PDF export ("PDF ファイルに出力").
class PdfFileDialog {
public:
    virtual ~PdfFileDialog() = default;
    // suggested: a full path, or a bare file name for the last folder. The
    // chosen path, no result when cancelled; asks itself before an existing
    // file is overwritten.
    virtual std::optional<QString> choosePdfFile(const QString& suggested) = 0;
};

// The name the PDF export suggests: the label file's name with ".pdf" in its
// folder, "無題.pdf" for an untitled sheet.
QString SuggestedPdfPath(const LabelSheet& sheet);

// The confirmation of the print command: "印刷を開始します、よろしいですか？",
// OK and Cancel, question icon.
PromptRequest PrintConfirmationRequest();

// The confirmation of the calibration page: "位置合わせ用紙を印刷します、
// よろしいですか？", OK and Cancel, question icon.
PromptRequest CalibrationConfirmationRequest();

// The message when every label chosen for printing prints no text:
// "選んだラベルには印刷する文字がありません.", OK, information icon.
PromptRequest NothingChosenToPrintRequest();

// The failure message of printing: "プリンタに問題があります.", title
// "TORVAN-K", OK, exclamation icon.
PromptRequest PrinterProblemRequest();

// The message when the program's print module cannot be loaded (a broken
// installation): "印刷することができません." and the reason, OK, stop icon,
// as the help says that it cannot be shown.
PromptRequest PrintSupportMissingRequest(const QString& reason);

// What became of an exported PDF document: whether the PDF writer made it,
// and then how its save went.
struct [[nodiscard]] PdfExportResult {
    bool made = true;
    SaveResult saved;
    bool ok() const { return made && saved.ok(); }
    explicit operator bool() const { return ok(); }
};

// The stop message of a PDF export that failed (title "Torvane for Win").
PromptRequest PdfExportFailureMessage(const PdfExportResult& failure, const QString& path);

class PrintCommands {
public:
    PrintCommands(PagePrinter& printer, UserPrompt& prompt, PrinterSetupDialog& setup);

    // The print command: asks the confirmation and on OK prints. Returns
    // whether the user confirmed.
    bool RunPrintCommand(const LabelSheet& sheet, ZoomType zoomType);

    // Prints the sheet with the busy pointer and reports a printer failure
    // with the printer message.
    void PrintSheet(const LabelSheet& sheet, ZoomType zoomType);

    // Printing chosen labels: on a stock of the catalogue, the choice of
    // labels, the print command's confirmation, then a page with the texts
    // of the chosen labels only (the generic stocks' lines as always).
    // Returns whether the user confirmed. The choice is kept for the next
    // time in this run, whatever becomes of the print, until another sheet
    // is opened or started; the dialog opens with all labels ticked when it
    // ticks none of the stock's. A choice of labels that print no text is
    // told (NothingChosenToPrintRequest) and nothing is printed.
    bool RunChosenLabelsCommand(const LabelSheet& sheet, ZoomType zoomType, LabelChooser& chooser);
    // The labels the last choice ticked (all of them before the first).
    const LabelChoice& chosenLabels() const { return chosenLabels_; }
    // Another sheet: the next choice starts with every label ticked.
    void ForgetChosenLabels();

    // The PDF export: on a stock of the catalogue, the save dialog, then the
    // page the print command would print, as a PDF document on the stock's
    // paper, through the safe save of the program's files. A failure shows
    // PdfExportFailureMessage. Returns whether a file was chosen.
    bool ExportPdf(const LabelSheet& sheet, ZoomType zoomType, PdfFileDialog& dialog);

    // The calibration page ("位置合わせ用紙の印刷"): on a stock of the
    // catalogue, the confirmation, then one page on the printer of the
    // print command with a cross and scales at each label's origin, moved by
    // the position correction where it applies. Returns whether the user
    // confirmed.
    bool PrintCalibrationPage(const LabelSheet& sheet, ZoomType zoomType);

    // The setup dialog on the printer of the next print; the choice holds
    // for the rest of the run. Cancel ends silently; a print server that does
    // not answer brings the printer message instead of the dialog.
    void ShowPrinterSetup();

private:
    // The confirmation, and on OK the page with the options, the busy
    // pointer lasting until a failure's message is answered. Returns whether
    // the user confirmed.
    bool ConfirmAndPrintPage(const PromptRequest& confirmation, const LabelSheet& sheet,
                             const LabelStock& stock, const SheetPageOptions& options);
    // The printer message for a printer that failed, the missing print
    // support's message where there is none.
    void ReportPrintResult(PrintResult result);

    PagePrinter& printer_;
    UserPrompt& prompt_;
    PrinterSetupDialog& setup_;
    LabelChoice chosenLabels_ = LabelChoice().set();
};

} // namespace torvan
