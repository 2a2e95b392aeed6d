#pragma once
// The small interfaces through which the windowless code talks to the user:
// message boxes, the system beep and the busy pointer. The user interface
// implements them with Qt widgets; tests answer them from a script.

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
};

// The title of every message box of the label printer.
QString AppTitle(); // "Torvane for Win"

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
