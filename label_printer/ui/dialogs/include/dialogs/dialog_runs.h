#pragma once
// Opening the editing dialogs over a given window, and the message boxes of
// a dialog shown over that dialog.

class QWidget;

namespace torvan {

class DialogHost;
class QtPrompt;
class UserPrompt;

// The position correction dialog, modal over owner (the main window or the
// item settings dialog) and centred over the main window.
void RunPosCorrectDialog(DialogHost& host, QWidget* owner);

// While it lives, the message boxes of a Qt prompt open over this window
// (centred over the dialog that asks, not over the main window behind it).
class PromptOwnerScope {
public:
    PromptOwnerScope(UserPrompt& prompt, QWidget* owner);
    ~PromptOwnerScope();
    PromptOwnerScope(const PromptOwnerScope&) = delete;
    PromptOwnerScope& operator=(const PromptOwnerScope&) = delete;

private:
    QtPrompt* prompt_;
    QWidget* previous_ = nullptr;
};

} // namespace torvan
