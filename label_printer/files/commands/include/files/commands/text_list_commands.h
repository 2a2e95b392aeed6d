#pragma once
// テキストの読み込み and テキストの書き出し of the ﾌｧｲﾙ menu: the label texts
// from and to a spreadsheet's list (files/label_csv.h). The commands choose
// the file, ask where the rows go, change the sheet and tell the user what
// was changed, cut or left out; the dialogs come through small interfaces,
// so that the commands run without a screen.

#include "files/commands/file_commands.h"
#include "files/label_csv.h"

#include <optional>

namespace torvan {

// The import dialog: the first label, the header row and the encoding, over
// a preview of the table (read again from read.bytes when the user chooses
// another encoding). No result when cancelled.
class TextPlacementChooser {
public:
    virtual ~TextPlacementChooser() = default;
    virtual std::optional<CsvImportChoice> choosePlacement(const CsvReadResult& read,
                                                           int labelCount) = 0;
};

// The message box of a list that cannot be read (stop icon, OK).
PromptRequest CsvReadFailureMessage(const CsvReadResult& failure, const QString& path);

// The message box of a field that the label file cannot hold: its row, its
// column and the character; nothing was taken (stop icon, OK).
PromptRequest CsvUnstorableMessage(const CsvUnstorableField& field);

// What the import changed on the way, or nothing when it took every field
// as it was (information icon, OK).
std::optional<PromptRequest> CsvImportReport(const CsvPlacement& placement);

// What テキストの読み込み did: whether texts were taken into the sheet (the
// window then redraws it), and the report of what was changed, cut or left
// out, to be shown after that redraw.
struct TextImportOutcome {
    bool taken = false;
    std::optional<PromptRequest> report;
};

// テキストの読み込み: the open dialog, the reader, the import dialog, then
// the texts into the sheet, which is marked modified. Every failure leaves
// the sheet as it was and has been shown.
TextImportOutcome ImportTexts(LabelSheet& sheet, UserPrompt& prompt, FileDialogs& dialogs,
                              TextPlacementChooser& placementChooser, CaptionOwner& caption);

// テキストの書き出し: the save dialog, then the texts of the stock's labels
// as CSV. True when the file was written.
bool ExportTexts(const LabelSheet& sheet, UserPrompt& prompt, FileDialogs& dialogs);

} // namespace torvan
