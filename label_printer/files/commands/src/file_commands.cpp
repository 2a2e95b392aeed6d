#include "files/commands/file_commands.h"

#include "character_text.h"

#include "files/file_messages.h"
#include "files/item_text.h"
#include "files/safe_save.h"
#include "model/number_text.h"
#include "model/stock_catalogue.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace torvan {

namespace {

// Message boxes where no window can be shown: each takes its default answer
// and nobody sees it.
class UnseenPrompt final : public UserPrompt {
public:
    PromptAnswer ask(const PromptRequest& request) override { return request.defaultAnswer; }
};

QString NotALabelFileText() {
    return QStringLiteral("選択したファイルを読むことができません.") + QStringLiteral("\n\n") +
           QStringLiteral("古いバージョンのファイルか、または ") + AppTitle() +
           QStringLiteral(" のファイルではありません.");
}

QString LabelItemPlace(int label, int item) {
    return QStringLiteral("№%1 の %2").arg(label + 1).arg(ItemCaption(item));
}

QString PlaceText(const UnstorableAt& at) {
    switch (at.field) {
    case SheetField::ItemText:
        return LabelItemPlace(at.label, at.item);
    case SheetField::FontName:
        return LabelItemPlace(at.label, at.item) + QStringLiteral(" のﾌｫﾝﾄ名");
    case SheetField::StockName:
        break;
    }
    return QStringLiteral("用紙の名前");
}

QString UnstorableText(const UnstorableAt& at) {
    return QStringLiteral("ラベルファイルに保存できない文字があるため、保存できません.\n\n") +
           PlaceText(at) + QStringLiteral(" の文字 ") + DescribeCharacter(at.character) +
           QStringLiteral("\n\nこの文字を別の文字に変えてから、もう一度保存してください.");
}

QString FailureText(const LabelFileResult& failure, const QString& path) {
    switch (failure.error) {
    case LabelFileError::NotARegularFile:
        return FileMessageText(CannotOpenFileText(), path, NotARegularFileText());
    case LabelFileError::UnreadableName:
        return FileMessageText(CannotOpenFileText(), path, UnreadableNameText());
    case LabelFileError::OpenFailed:
        return FileMessageText(CannotOpenFileText(), path, failure.reason);
    case LabelFileError::WriteFailed:
        return FileMessageText(CannotSaveFileText(), path, failure.reason);
    case LabelFileError::ReadFailed:
        return FileMessageText(CannotReadFileText(), path, failure.reason);
    case LabelFileError::NotALabelFile:
        return NotALabelFileText();
    case LabelFileError::UnstorableCharacter:
        return UnstorableText(failure.unstorable);
    case LabelFileError::None:
        break;
    }
    return {};
}

QString ReplacedText(const QList<UnstorableAt>& replaced) {
    constexpr qsizetype kListed = 10;
    QStringList places;
    for (const UnstorableAt& at : replaced) {
        if (places.size() == kListed)
            break;
        places << PlaceText(at);
    }
    QString text = QStringLiteral("ファイルを読んだときに文字として読めなかった部分を、"
                                  "「?」に置き換えて保存しました.\n\n") +
                   places.join(QLatin1Char('\n'));
    if (replaced.size() > kListed)
        text += QStringLiteral("\nほか %1 か所").arg(replaced.size() - kListed);
    return text;
}

// A failure, or the fields written as "?", after the busy pointer is gone.
void ReportWrite(const LabelFileResult& result, const QString& path, UserPrompt& prompt) {
    if (!result)
        prompt.ask(LabelFileFailureMessage(result, path));
    else if (!result.replaced.isEmpty())
        prompt.ask(ReplacedCharactersMessage(result.replaced));
}

} // namespace

QString DescribeCharacter(const QString& character) {
    const CharacterName name = NameCharacter(character);
    if (name.visible.isEmpty())
        return QStringLiteral("(%1)").arg(name.code);
    return QStringLiteral("「%1」(%2)").arg(name.visible, name.code);
}

PromptRequest ReplacedCharactersMessage(const QList<UnstorableAt>& replaced) {
    return MessageRequest(ReplacedText(replaced), PromptIcon::Exclamation);
}

PromptRequest LabelFileFailureMessage(const LabelFileResult& failure, const QString& path) {
    return MessageRequest(FailureText(failure, path), PromptIcon::Stop);
}

bool ReadLabelFileReporting(LabelSheet& sheet, const QString& path, UserPrompt& prompt) {
    const LabelFileResult result = ReadLabelFile(sheet, path);
    if (!result)
        prompt.ask(LabelFileFailureMessage(result, path));
    return result.ok();
}

bool WriteLabelFileReporting(const LabelSheet& sheet, const QString& path, UserPrompt& prompt) {
    const LabelFileResult result = WriteLabelFile(sheet, path);
    ReportWrite(result, path, prompt);
    return result.ok();
}

PromptRequest UnsavedChangesQuestion() {
    return MessageRequest(QStringLiteral("データが変更されています、保存しますか？"),
                          PromptIcon::Question, PromptButtons::YesNoCancel);
}

PromptRequest ChangedFileQuestion() {
    PromptRequest request = MessageRequest(
        QStringLiteral("ファイルは他のプログラムによって変更されています。上書きしますか？"),
        PromptIcon::Question, PromptButtons::YesNo);
    request.defaultAnswer = PromptAnswer::No; // nothing is overwritten unasked
    return request;
}

FileCommands::FileCommands(LabelSheet& sheet, WorkingSheet& working, LabelSettings& settings,
                           UserPrompt& prompt, FileDialogs& dialogs, CaptionOwner& caption)
    : sheet_(sheet), working_(working), settings_(settings), prompt_(prompt), dialogs_(dialogs),
      caption_(caption) {}

bool FileCommands::AskAboutUnsavedChanges() {
    if (!sheet_.isModified())
        return true;
    switch (prompt_.ask(UnsavedChangesQuestion())) {
    case PromptAnswer::Yes:
        return Save();
    case PromptAnswer::No:
        return true;
    case PromptAnswer::Cancel:
    case PromptAnswer::Ok:
        break;
    }
    return false;
}

bool FileCommands::New() {
    if (!AskAboutUnsavedChanges())
        return false;
    BusyPointer busy;
    ClearSheet(sheet_, working_);
    settings_.LoadDefaultSheet(sheet_);
    settings_.ReadPosCorrect(sheet_);
    sheet_.Modified = kFalse;
    sheet_.FilePath.clear();
    sheet_.FileTitle.clear();
    stamp_.reset();
    caption_.setCaption(SheetCaption(sheet_));
    ApplyLabelCount(sheet_);
    return true;
}

bool FileCommands::Open() {
    if (!AskAboutUnsavedChanges())
        return false;
    const std::optional<ChosenFile> chosen = dialogs_.chooseFileToOpen();
    if (!chosen || chosen->path.isEmpty())
        return false;
    return ReadChosenFile(*chosen);
}

bool FileCommands::OpenPath(const QString& path) {
    if (path.isEmpty() || !AskAboutUnsavedChanges())
        return false;
    const QFileInfo info(path);
    return ReadChosenFile(
        ChosenFile{QDir::toNativeSeparators(info.absoluteFilePath()), info.fileName()});
}

bool FileCommands::ReadChosenFile(const ChosenFile& chosen) {
    // Read into a copy, so that a file that fails half way can never leave
    // the sheet half replaced.
    LabelSheet read = sheet_;
    if (!ReadLabelFileReporting(read, chosen.path, prompt_))
        return false;
    // A save of this file that was killed before it put its temporary file
    // in place left that file beside it (also at start-up, for the file
    // named on the command line).
    RemoveSaveLeftovers(chosen.path);
    sheet_ = std::move(read);
    sheet_.FilePath = chosen.path;
    sheet_.FileTitle = chosen.title;
    RememberFile();
    ApplyLabelCount(sheet_);
    sheet_.Modified = kFalse;
    caption_.setCaption(SheetCaption(sheet_));
    return true;
}

bool FileCommands::Save() {
    if (sheet_.FilePath.isEmpty())
        return SaveAs();
    return SaveToFilePath(prompt_, true);
}

bool FileCommands::SaveAs() {
    const std::optional<ChosenFile> chosen = dialogs_.chooseFileToSave(sheet_.FilePath);
    if (!chosen || chosen->path.isEmpty())
        return false;
    sheet_.FilePath = chosen->path;
    sheet_.FileTitle = chosen->title;
    // The dialog asked before an existing file is overwritten.
    return SaveToFilePath(prompt_, false);
}

void FileCommands::RememberFile() {
    stampedPath_ = sheet_.FilePath;
    stamp_ = StampOf(sheet_.FilePath);
}

bool FileCommands::MayOverwrite(UserPrompt& prompt) const {
    if (!stamp_ || stampedPath_ != sheet_.FilePath)
        return true;
    // A file deleted since is simply written again.
    const std::optional<FileStamp> now = StampOf(sheet_.FilePath);
    if (!now || *now == *stamp_)
        return true;
    return prompt.ask(ChangedFileQuestion()) == PromptAnswer::Yes;
}

bool FileCommands::SaveToFilePath(UserPrompt& prompt, bool askIfChanged) {
    if (askIfChanged && !MayOverwrite(prompt))
        return false;
    // The text dialog's working copy forgets the labels the stock does not
    // show; the document keeps them and the file gets them unchanged. The
    // dialog fills its copy from the document whenever it opens.
    for (int label = std::max<int>(sheet_.LabelCount, 0); label < kLabelCapacity; ++label) {
        for (int item = 0; item < kItemCount; ++item)
            working_.WorkingTexts[label].set(item, QString());
    }
    const LabelFileResult result = WriteLabelFile(sheet_, sheet_.FilePath);
    // Whatever the file is now, this save made it so (a failed save in
    // place keeps the content but may touch its time): the next Save asks
    // only about what others do from here on.
    RememberFile();
    if (result)
        TakeQuestionMarks(sheet_, result.replaced);
    ReportWrite(result, sheet_.FilePath, prompt);
    if (!result)
        return false;
    sheet_.Modified = kFalse;
    ShowSavedCaption();
    return true;
}

void FileCommands::ShowSavedCaption() {
    caption_.setCaption(SheetCaption(sheet_));
}

bool FileCommands::ConfirmExit() {
    return AskAboutUnsavedChanges();
}

bool FileCommands::KeepUnsavedChangesUnasked() {
    if (!sheet_.isModified())
        return true;
    // The question's default answer is Yes: Save, as far as it needs no
    // dialog. An untitled sheet would need the Save As dialog.
    if (sheet_.FilePath.isEmpty())
        return false;
    UnseenPrompt unseen;
    return SaveToFilePath(unseen, true);
}

bool FileCommands::StoreExitValues(const ExitValues& values) {
    ViewValues& view = settings_.view();
    view.mainPos = values.mainPos;
    view.mainWindowState = values.windowState;
    view.mainViewZoomType = values.zoomType;
    return settings_.SaveExitValues();
}

} // namespace torvan
