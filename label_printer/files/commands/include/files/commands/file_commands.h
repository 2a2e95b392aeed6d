#pragma once
// The file commands of the main window: New, Open, Save, Save As and the
// exit path. They decide which file the sheet belongs to, ask before unsaved
// changes are lost, and keep the caption and the Modified flag in step. The
// file dialogs are reached through the small interface below, and of the
// window only its caption, so that the commands run without a screen. They
// tell the window what happened (a sheet replaced), and the window redraws.

#include "files/label_file.h"
#include "files/safe_save.h"
#include "model/label_sheet.h"
#include "model/prompt.h"
#include "settings/label_settings.h"

#include <QString>

#include <optional>

namespace torvan {

// A file the user chose in a file dialog: the full path and the file name
// part, which becomes FileTitle.
struct ChosenFile {
    QString path;
    QString title;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // "レーベルファイルを開く"; no result when cancelled.
    virtual std::optional<ChosenFile> chooseFileToOpen() = 0;
    // "レーベルファイルの保存", starting at initialPath; no result when
    // cancelled. Asks itself before an existing file is overwritten.
    virtual std::optional<ChosenFile> chooseFileToSave(const QString& initialPath) = 0;
    // The lists of texts (CSV) of テキストの読み込み and テキストの書き出し;
    // the same as the two above.
    virtual std::optional<ChosenFile> chooseTextListToRead() = 0;
    virtual std::optional<ChosenFile> chooseTextListToWrite(const QString& initialPath) = 0;
};

// What the exit path stores about the main window.
struct ExitValues {
    WindowRect mainPos; // the normal (restored) rectangle in twips
    int windowState = 0;
    ZoomType zoomType = kDefaultZoomType; // the checked zoom entry
};

// The question before unsaved changes are lost.
PromptRequest UnsavedChangesQuestion();

// The question before Save overwrites a file that another program changed
// or replaced since the sheet was read from it or saved to it:
// "ファイルは他のプログラムによって変更されています。上書きしますか？",
// はい / いいえ (the default, also where nobody can be asked), the question
// icon and the title "Torvane for Win".
PromptRequest ChangedFileQuestion();

// The message box that reports a failed read or write of the label file at
// path: the text for the kind of failure with the system's reason, an OK
// button, the stop icon and the title "Torvane for Win".
PromptRequest LabelFileFailureMessage(const LabelFileResult& failure, const QString& path);

// The message after a save that wrote "?" where the sheet held U+FFFD (see
// LabelFileResult::replaced): the places, an OK button, the exclamation
// icon and the title "Torvane for Win".
PromptRequest ReplacedCharactersMessage(const QList<UnstorableAt>& replaced);

// Reads or writes the label file at path as the commands do; a failure is
// shown (LabelFileFailureMessage) after the busy pointer is gone, and so is
// a save that wrote "?" (ReplacedCharactersMessage). True on success.
bool ReadLabelFileReporting(LabelSheet& sheet, const QString& path, UserPrompt& prompt);
bool WriteLabelFileReporting(const LabelSheet& sheet, const QString& path, UserPrompt& prompt);

class FileCommands {
public:
    FileCommands(LabelSheet& sheet, WorkingSheet& working, LabelSettings& settings,
                 UserPrompt& prompt, FileDialogs& dialogs, CaptionOwner& caption);

    // Each returns whether it went through to its end (false when the user
    // cancelled, a dialog was cancelled, or reading or writing failed). For
    // New, Open and OpenPath true means the sheet was replaced: the window
    // then redraws it.
    bool New();
    bool Open();
    // Open without the dialog, for a file named on the command line: the
    // same question, reader, messages and caption as Open. A relative path
    // is taken from the current folder.
    bool OpenPath(const QString& path);
    bool Save();
    bool SaveAs();

    // The first half of the exit: asks about unsaved changes. False keeps the
    // window open.
    bool ConfirmExit();
    // The first half of an exit where no window can be shown to ask: the
    // question's default answer, Yes, as far as it needs no window. A
    // modified sheet that has a file is saved to it (a failure is reported
    // to nobody); an untitled one has nowhere to go. Returns whether the
    // sheet is now saved.
    bool KeepUnsavedChangesUnasked();
    // The second half: the window's values into the store. The caller then
    // closes the help viewer and ends the program. False when the values did
    // not reach the store (LabelSettings::SaveExitValues).
    [[nodiscard]] bool StoreExitValues(const ExitValues& values);

    // Asks "データが変更されています、保存しますか？" when the sheet is
    // modified. True to go on: No, or Yes and the sheet was then saved.
    // Yes with the sheet then not saved (the Save As dialog cancelled, or
    // writing failed) stops as Cancel does, so that nothing the user chose
    // to keep is lost.
    bool AskAboutUnsavedChanges();

private:
    bool ReadChosenFile(const ChosenFile& chosen);
    // After Save: asks first when the file changed since it was read or
    // saved (ChangedFileQuestion); いいえ leaves the sheet and the file.
    bool SaveToFilePath(UserPrompt& prompt, bool askIfChanged);
    bool MayOverwrite(UserPrompt& prompt) const;
    void RememberFile();
    void ShowSavedCaption();

    LabelSheet& sheet_;
    WorkingSheet& working_;
    LabelSettings& settings_;
    UserPrompt& prompt_;
    FileDialogs& dialogs_;
    CaptionOwner& caption_;
    // The file of the sheet as it was read or last saved.
    QString stampedPath_;
    std::optional<FileStamp> stamp_;
};

} // namespace torvan
