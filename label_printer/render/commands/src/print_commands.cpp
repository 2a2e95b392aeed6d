/*
 * Runs the print, PDF export and printer setup commands: each asks the user through a prompt or
 * dialog, then hands the work to the page printer or the PDF writer. Chosen labels, calibration
 * and PDF export look up the stock first and return false before any dialog when there is none.
 * Chosen labels and calibration then set their own page options and share ConfirmAndPrintPage.
 * Print outcomes go through ReportPrintResult, which decides whether a message is due. The label
 * choice is kept from one command to the next.
 */
#include "render/commands/print_commands.h"

#include "files/file_messages.h"
#include "files/safe_save.h"
#include "product/version.h"
#include "render/pdf_page.h"
#include "render/print_options.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace torvan {

PromptRequest PrinterProblemRequest() {
    PromptRequest request =
        MessageRequest(QStringLiteral("プリンタに問題があります."), PromptIcon::Exclamation);
    request.title = ProgramName(); // the one message titled by the program's name
    return request;
}

PromptRequest PrintConfirmationRequest() {
    return MessageRequest(QStringLiteral("印刷を開始します、よろしいですか？"),
                          PromptIcon::Question, PromptButtons::OkCancel);
}

PromptRequest PrintSupportMissingRequest(const QString& reason) {
    return MessageRequest(MessageWithDetail(QStringLiteral("印刷することができません."), reason),
                          PromptIcon::Stop);
}

void PrintCommands::ReportPrintResult(PrintResult result) {
    // Tested before PrinterFailed, which counts missing print support as a failure too and would
    // bring the general printer message. Printed and NothingToPrint stay silent.
    if (result == PrintResult::NoPrintSupport)
        prompt_.ask(PrintSupportMissingRequest(printer_.unavailableReason()));
    else if (PrinterFailed(result))
        prompt_.ask(PrinterProblemRequest());
}

PrintCommands::PrintCommands(PagePrinter& printer, UserPrompt& prompt, PrinterSetupDialog& setup)
    : printer_(printer), prompt_(prompt), setup_(setup) {}

bool PrintCommands::RunPrintCommand(const LabelSheet& sheet, ZoomType zoomType) {
    if (prompt_.ask(PrintConfirmationRequest()) != PromptAnswer::Ok)
        return false;
    PrintSheet(sheet, zoomType);
    // True means confirmed, not printed: a printer failure has already been reported by
    // PrintSheet.
    return true;
}

void PrintCommands::PrintSheet(const LabelSheet& sheet, ZoomType zoomType) {
    // The busy pointer lasts until the message is answered.
    BusyPointer busy;
    ReportPrintResult(printer_.PrintSheet(sheet, zoomType));
}

PromptRequest NothingChosenToPrintRequest() {
    return MessageRequest(QStringLiteral("選んだラベルには印刷する文字がありません."),
                          PromptIcon::Information);
}

namespace {

// The labels of the stock that the choice ticks; all of them when it ticks
// none of the stock's (a choice made on a larger stock).
LabelChoice ChoiceOnStock(const LabelChoice& choice, const LabelStock& stock) {
    LabelChoice stockLabels;
    // The clamp keeps k inside the bitset, whose set throws for an index beyond its end. A stock
    // of 12 labels sets bits 0 to 11; a kept choice of bits 3 and 20 then becomes 3 alone, and one
    // of only bit 20 becomes all 12.
    for (int k = 0; k < std::clamp(stock.labelCount, 0, kLabelCapacity); ++k)
        stockLabels.set(size_t(k));
    const LabelChoice onStock = choice & stockLabels;
    return onStock.any() ? onStock : stockLabels;
}

// Stops at the first ticked label that has text; a choice with nothing ticked also gives true.
bool ChoicePrintsNoText(const LabelSheet& sheet, const LabelChoice& choice) {
    for (int k = 0; k < kLabelCapacity; ++k) {
        if (choice.test(size_t(k)) && !LabelPrintsNoText(sheet, k))
            return false;
    }
    return true;
}

} // namespace

bool PrintCommands::RunChosenLabelsCommand(const LabelSheet& sheet, ZoomType zoomType,
                                           LabelChooser& chooser) {
    const LabelStock* stock = FindStock(sheet.LabelStyle);
    if (!stock)
        return false; // as the print command: a stock outside the catalogue prints nothing
    const std::optional<LabelChoice> chosen =
        chooser.chooseLabels(sheet, *stock, ChoiceOnStock(chosenLabels_, *stock));
    // An empty choice counts as a cancel, so the earlier choice stays as it was.
    if (!chosen || chosen->none())
        return false;
    // Stored before the text check and the confirmation, so the ticks survive when either of them
    // ends the command.
    chosenLabels_ = *chosen;
    if (ChoicePrintsNoText(sheet, chosenLabels_)) {
        prompt_.ask(NothingChosenToPrintRequest());
        return false;
    }
    SheetPageOptions options = PrintPageOptions(zoomType);
    options.textLabels = chosenLabels_;
    return ConfirmAndPrintPage(PrintConfirmationRequest(), sheet, *stock, options);
}

void PrintCommands::ForgetChosenLabels() {
    chosenLabels_ = LabelChoice().set();
}

QString SuggestedPdfPath(const LabelSheet& sheet) {
    if (sheet.FilePath.isEmpty())
        return UntitledName() + QStringLiteral(".pdf");
    const QFileInfo file(sheet.FilePath);
    // Only the last suffix is replaced: "box.v2.lbl" becomes "box.v2.pdf" in the same folder.
    return QDir(file.absolutePath()).filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

PromptRequest PdfExportFailureMessage(const PdfExportResult& failure, const QString& path) {
    // When no PDF was made, no save was tried and failure.saved holds only its defaults, so the
    // text comes from a fixed reason instead.
    return MessageRequest(failure.made
                              ? SaveFailureText(failure.saved, path)
                              : FileMessageText(CannotSaveFileText(), path,
                                                QStringLiteral("PDF を作成できませんでした.")),
                          PromptIcon::Stop);
}

bool PrintCommands::ExportPdf(const LabelSheet& sheet, ZoomType zoomType, PdfFileDialog& dialog) {
    const LabelStock* stock = FindStock(sheet.LabelStyle);
    if (!stock)
        return false; // as the print command: nothing to put on the page
    const std::optional<QString> path = dialog.choosePdfFile(SuggestedPdfPath(sheet));
    if (!path || path->isEmpty())
        return false;
    PdfExportResult result;
    {
        // The busy pointer is gone before the message shows.
        BusyPointer busy;
        const QString title = sheet.FileTitle.isEmpty()
                                  ? UntitledName()
                                  : QFileInfo(sheet.FileTitle).completeBaseName();
        const QByteArray pdf = SheetPagePdf(sheet, *stock, PrintPageOptions(zoomType), title);
        // Empty data is the sign that the PDF could not be made; the save is then skipped and the
        // chosen path is not touched.
        result.made = !pdf.isEmpty();
        if (result.made)
            result.saved = SaveFileSafely(*path, pdf);
    }
    if (!result)
        prompt_.ask(PdfExportFailureMessage(result, *path));
    // Also true after a failure message, since a file was chosen.
    return true;
}

PromptRequest CalibrationConfirmationRequest() {
    // Takes over the buttons and icon of the print confirmation and replaces only the text.
    PromptRequest r = PrintConfirmationRequest();
    r.text = QStringLiteral("位置合わせ用紙を印刷します、よろしいですか？");
    return r;
}

bool PrintCommands::PrintCalibrationPage(const LabelSheet& sheet, ZoomType zoomType) {
    const LabelStock* stock = FindStock(sheet.LabelStyle);
    if (!stock)
        return false;
    SheetPageOptions options = PrintPageOptions(zoomType);
    options.calibration = true;
    return ConfirmAndPrintPage(CalibrationConfirmationRequest(), sheet, *stock, options);
}

bool PrintCommands::ConfirmAndPrintPage(const PromptRequest& confirmation, const LabelSheet& sheet,
                                        const LabelStock& stock, const SheetPageOptions& options) {
    if (prompt_.ask(confirmation) != PromptAnswer::Ok)
        return false;
    // Created after the answer, so the pointer is not busy while the confirmation waits.
    BusyPointer busy;
    ReportPrintResult(printer_.PrintPage(sheet, stock, options));
    return true;
}

void PrintCommands::ShowPrinterSetup() {
    QPrinter* printer = nullptr;
    {
        // This block ends the busy pointer before either the setup dialog or a message opens.
        BusyPointer busy;
        printer = printer_.printerToSetUp();
    }
    // A print server that does not answer: the printer message, as for a
    // print, instead of a dialog that would wait minutes for its list; no
    // print support: its message.
    if (!printer) {
        // The reason tells the two null cases apart: it is empty while printing is possible, which
        // leaves the print server as the cause.
        const QString missing = printer_.unavailableReason();
        prompt_.ask(missing.isEmpty() ? PrinterProblemRequest()
                                      : PrintSupportMissingRequest(missing));
        return;
    }
    // The dialog changes the printer in place; the choice is kept for later prints only once the
    // user accepts.
    if (setup_.choosePrinter(*printer))
        printer_.keepSetUpPrinter();
}

} // namespace torvan
