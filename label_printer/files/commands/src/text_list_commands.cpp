/*
 * Carries the label texts of a sheet in from a CSV file and out to one, and words the messages for
 * what failed or was altered. An import goes through the file dialog, the reading, the placement
 * dialog and the check for unstorable characters before it changes the sheet, so every early
 * return leaves the sheet as it was. An export asks for a path and then writes. Failures are shown
 * here through UserPrompt as Stop messages, while the report on a successful import is handed back
 * to the caller.
 */
#include "files/commands/text_list_commands.h"

#include "character_text.h"

#include "files/file_messages.h"

#include <QDir>
#include <QFileInfo>

namespace torvan {

namespace {

QString WithPath(const QString& lead, const QString& path, const QString& reason = {}) {
    return FileMessageText(lead, path, reason);
}

// The lead sentence separates a file that could not be opened or read from one refused for its
// kind, size or content. The switch has no default, so a compiler that checks enum switches can
// point out a new CsvReadError that has no text yet.
QString ReadFailureText(const CsvReadResult& failure, const QString& path) {
    const QString cannotRead = QStringLiteral("テキストを読み込むことができません.");
    switch (failure.error) {
    case CsvReadError::NotARegularFile:
        return WithPath(cannotRead, path, NotARegularFileText());
    case CsvReadError::UnreadableName:
        return WithPath(CannotOpenFileText(), path, UnreadableNameText());
    case CsvReadError::OpenFailed:
        return WithPath(CannotOpenFileText(), path, failure.reason);
    case CsvReadError::ReadFailed:
        return WithPath(CannotReadFileText(), path, failure.reason);
    case CsvReadError::TooLarge:
        // Integer division: 16 * 1024 * 1024 bytes give "16 MB". A limit that is no whole number
        // of megabytes would be shown rounded down.
        return WithPath(cannotRead, path,
                        QStringLiteral("ファイルが大きすぎます (%1 MB まで).")
                            .arg(kMaxCsvFileBytes / (1024 * 1024)));
    case CsvReadError::Empty:
        return WithPath(cannotRead, path, QStringLiteral("ファイルにテキストがありません."));
    case CsvReadError::Binary:
        return WithPath(cannotRead, path, QStringLiteral("テキストファイル (CSV) ではありません."));
    case CsvReadError::NotText:
        return WithPath(cannotRead, path,
                        QStringLiteral("文字コードが UTF-8 でもシフトJIS でもありません."));
    case CsvReadError::BadQuote:
        return WithPath(
            cannotRead, path,
            QStringLiteral("%1 行目の引用符 (\") の使い方が正しくありません.").arg(failure.row));
    case CsvReadError::UnterminatedQuote:
        return WithPath(
            cannotRead, path,
            QStringLiteral("%1 行目で始まる引用符 (\") が閉じられていません.").arg(failure.row));
    // ImportTexts asks only about results that failed; a success would get an empty text.
    case CsvReadError::None:
        break;
    }
    return {};
}

// The place the export proposes: the label file's name with .csv, in its
// folder; for an untitled sheet "無題.csv", a bare name for the dialog's
// folder (as the PDF export proposes "無題.pdf").
QString ProposedListPath(const LabelSheet& sheet) {
    if (sheet.FilePath.isEmpty())
        return QStringLiteral("無題.csv");
    const QFileInfo info(sheet.FilePath);
    // completeBaseName drops only the last suffix: "tapes.old.dat" becomes "tapes.old.csv", where
    // baseName would give "tapes.csv".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".csv"));
}

} // namespace

PromptRequest CsvReadFailureMessage(const CsvReadResult& failure, const QString& path) {
    return MessageRequest(ReadFailureText(failure, path), PromptIcon::Stop);
}

PromptRequest CsvUnstorableMessage(const CsvUnstorableField& field) {
    // The character is filled in last, so a "%" in its description cannot be taken for a marker by
    // a later arg.
    return MessageRequest(
        QStringLiteral("レーベルファイルに保存できない文字があるため、テキストを読み込むことが"
                       "できません.\n\n%1 行目 %2 列の文字 %3\n\n"
                       "この文字を別の文字に変えてから、もう一度読み込んでください.")
            .arg(field.row)
            .arg(field.column)
            .arg(DescribeCharacter(field.character)),
        PromptIcon::Stop);
}

std::optional<PromptRequest> CsvImportReport(const CsvPlacement& placement) {
    QStringList lines;
    if (placement.changedFields > 0)
        lines << QStringLiteral("コンマか改行を含む %1 個の項目は、コンマを「，」に、"
                                "改行を空白に変えました.")
                     .arg(placement.changedFields);
    // The first arg fills both %1 markers and the second fills %2, so the limit must come before
    // the count.
    if (placement.cutFields > 0)
        lines << QStringLiteral("%1 文字を超える %2 個の項目は、%1 文字までにしました.")
                     .arg(kTextLength)
                     .arg(placement.cutFields);
    if (placement.rowsNotTaken > 0)
        lines << QStringLiteral("用紙の最後のレーベルより後の %1 行は読み込みませんでした.")
                     .arg(placement.rowsNotTaken);
    if (placement.cellsNotTaken > 0)
        lines << QStringLiteral("%1 列目より後の %2 個のセルは読み込みませんでした.")
                     .arg(kItemCount)
                     .arg(placement.cellsNotTaken);
    if (lines.isEmpty())
        return std::nullopt;
    return MessageRequest(MessageWithDetail(QStringLiteral("テキストを読み込みました."),
                                            lines.join(QLatin1Char('\n'))),
                          PromptIcon::Information);
}

// The default outcome stands for a cancelled dialog as well as for a failure already shown here.
TextImportOutcome ImportTexts(LabelSheet& sheet, UserPrompt& prompt, FileDialogs& dialogs,
                              TextPlacementChooser& placementChooser, CaptionOwner& caption) {
    const std::optional<ChosenFile> chosen = dialogs.chooseTextListToRead();
    if (!chosen)
        return {};
    // The busy pointer is gone before a message shows.
    const CsvReadResult read = [&] {
        BusyPointer busy;
        return ReadCsvFile(chosen->path);
    }();
    if (!read) {
        prompt.ask(CsvReadFailureMessage(read, chosen->path));
        return {};
    }
    const std::optional<CsvImportChoice> choice =
        placementChooser.choosePlacement(read, sheet.LabelCount);
    if (!choice)
        return {};
    // Another encoding is applied to the bytes kept from the first reading, so the file is not
    // opened again and a change to it in the meantime has no effect.
    const CsvReadResult taken = choice->encoding == CsvEncodingChoice::Automatic
                                    ? read
                                    : ParseCsvBytes(read.bytes, choice->encoding);
    // The second parse needs its own check, as bytes accepted as code page 932 need not be UTF-8:
    // テ is 83 65 there, and 83 cannot begin a UTF-8 character.
    if (!taken) {
        prompt.ask(CsvReadFailureMessage(taken, chosen->path));
        return {};
    }
    const CsvPlacement placement = PlaceCsvRows(taken.table, choice->placement);
    // Must stay ahead of ApplyCsvPlacement, which returns nothing and so could not report a
    // refusal.
    if (placement.unstorable) {
        prompt.ask(CsvUnstorableMessage(*placement.unstorable));
        return {};
    }
    ApplyCsvPlacement(sheet, placement);
    MarkModified(sheet, caption);
    return {.taken = true, .report = CsvImportReport(placement)};
}

// False means cancelled or failed, the failure already shown. The sheet is const: an export leaves
// its modified state alone.
bool ExportTexts(const LabelSheet& sheet, UserPrompt& prompt, FileDialogs& dialogs) {
    const std::optional<ChosenFile> chosen = dialogs.chooseTextListToWrite(ProposedListPath(sheet));
    if (!chosen)
        return false;
    const CsvWriteResult written = [&] {
        BusyPointer busy;
        return WriteCsvFile(sheet, chosen->path);
    }();
    if (!written) {
        prompt.ask(MessageRequest(SaveFailureText(written, chosen->path), PromptIcon::Stop));
        return false;
    }
    return true;
}

} // namespace torvan
