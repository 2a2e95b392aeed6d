#pragma once
// The message boxes of both programs as their windowless code asks for them:
// what a box shows, which buttons it has and which one was pressed. The
// user interface shows them with Qt (QtPrompt); tests answer them from a
// script.

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace torvan {

enum class PromptIcon { None, Information, Question, Exclamation, Stop };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct PromptRequest {
    QString text;
    QString title;
    PromptButtons buttons = PromptButtons::Ok;
    PromptIcon icon = PromptIcon::None;
    PromptAnswer defaultAnswer = PromptAnswer::Ok;
    // The button that Escape presses; none: the one Qt chooses (Cancel or
    // No where there is one, else the only button).
    std::optional<PromptAnswer> escapeAnswer = std::nullopt;
    // The object name of the box, by which tests find it.
    QString objectName = QStringLiteral("promptBox");
};

class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    // Shows a modal message box and returns the button pressed. Closing the
    // box counts as Cancel (No) where there is one, else as the only button.
    virtual PromptAnswer ask(const PromptRequest& request) = 0;
    // The system beep.
    virtual void beep() {}

    // The window the message boxes open over, centred over it: the main
    // window, or the dialog that asks while it is open. None at first.
    QObject* ownerWindow() const { return owner_; }
    void setOwnerWindow(QObject* window) { owner_ = window; }

private:
    QPointer<QObject> owner_;
};

// While it lives, the prompt's message boxes open over this window (centred
// over the dialog that asks, not over the main window behind it); the owner
// before comes back at its end.
class PromptOwnerScope {
public:
    PromptOwnerScope(UserPrompt& prompt, QObject* window);
    ~PromptOwnerScope();
    PromptOwnerScope(const PromptOwnerScope&) = delete;
    PromptOwnerScope& operator=(const PromptOwnerScope&) = delete;

private:
    UserPrompt& prompt_;
    QPointer<QObject> previous_;
};

} // namespace torvan
