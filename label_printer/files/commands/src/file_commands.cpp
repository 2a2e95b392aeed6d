#include "commands/file_commands.h"

#include "files/label_file.h"
#include "model/stock_catalogue.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace torvan {

namespace {

QString UntitledName() {
    return QStringLiteral("無題");
}

QString CaptionFor(const QString& name) {
    return name + QStringLiteral(" - ") + AppTitle();
}

// Message boxes where no window can be shown: each takes its default answer
// and nobody sees it.
class UnseenPrompt final : public UserPrompt {
public:
    PromptAnswer ask(const PromptRequest& request) override { return request.defaultAnswer; }
};

} // namespace

QString SheetCaption(const LabelSheet& sheet) {
    if (sheet.FilePath.isEmpty())
        return CaptionFor(UntitledName());
    return CaptionFor(sheet.FileTitle.toUpper());
}

PromptRequest UnsavedChangesQuestion() {
    PromptRequest request;
    request.text = QStringLiteral("データが変更されています、保存しますか？");
    request.title = AppTitle();
    request.buttons = PromptButtons::YesNoCancel;
    request.icon = PromptIcon::Question;
    request.defaultAnswer = PromptAnswer::Yes;
    return request;
}

FileCommands::FileCommands(LabelSheet& sheet, WorkingSheet& working, LabelSettings& settings,
                           UserPrompt& prompt, FileDialogs& dialogs, FileCommandWindow& window)
    : sheet_(sheet), working_(working), settings_(settings), prompt_(prompt), dialogs_(dialogs),
      window_(window) {}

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
    window_.setCaption(SheetCaption(sheet_));
    ApplyLabelCount(sheet_);
    window_.redrawSheet();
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
    if (!ReadLabelFile(read, chosen.path, prompt_))
        return false;
    sheet_ = std::move(read);
    sheet_.FilePath = chosen.path;
    sheet_.FileTitle = chosen.title;
    ApplyLabelCount(sheet_);
    window_.redrawSheet();
    sheet_.Modified = kFalse;
    window_.setCaption(SheetCaption(sheet_));
    return true;
}

bool FileCommands::Save() {
    if (sheet_.FilePath.isEmpty())
        return SaveAs();
    return SaveToFilePath(prompt_);
}

bool FileCommands::SaveAs() {
    const std::optional<ChosenFile> chosen = dialogs_.chooseFileToSave(sheet_.FilePath);
    if (!chosen || chosen->path.isEmpty())
        return false;
    sheet_.FilePath = chosen->path;
    sheet_.FileTitle = chosen->title;
    return SaveToFilePath(prompt_);
}

bool FileCommands::SaveToFilePath(UserPrompt& prompt) {
    // The text dialog's working copy forgets the labels the stock does not
    // show; the document keeps them and the file gets them unchanged. The
    // dialog fills its copy from the document whenever it opens.
    for (int label = std::max<int>(sheet_.LabelCount, 0); label < kLabelCapacity; ++label) {
        for (int item = 0; item < kItemCount; ++item)
            working_.WorkingTexts[label].set(item, QString());
    }
    if (!WriteLabelFile(sheet_, sheet_.FilePath, prompt))
        return false;
    sheet_.Modified = kFalse;
    ShowSavedCaption();
    return true;
}

void FileCommands::ShowSavedCaption() {
    window_.setCaption(SheetCaption(sheet_));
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
    return SaveToFilePath(unseen);
}

void FileCommands::StoreExitValues() {
    const ExitValues values = window_.exitValues();
    ViewValues& view = settings_.view();
    view.mainPos = values.mainPos;
    view.mainWindowState = values.windowState;
    view.mainViewZoomType = values.zoomType;
    settings_.SaveExitValues();
    window_.closeHelp();
}

} // namespace torvan
