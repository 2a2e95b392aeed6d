#pragma once
// The small interfaces through which the windowless code talks to the user:
// message boxes, the system beep and the busy pointer. The user interface
// implements them with Qt widgets; tests answer them from a script.

#include <QObject>
#include <QPointer>
#include <QString>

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
};

class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    // Shows a modal message box and returns the button pressed.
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

// The title of every message box of the label printer.
QString AppTitle(); // ProductTitle(): "Torvane for Win"

// Shows the arrow-and-hourglass pointer while it lives. What it does is set
// once by the user interface; without that it does nothing.
class BusyPointer {
public:
    using Hook = void (*)(bool busy);
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    static void setHook(Hook hook);
};

} // namespace torvan
