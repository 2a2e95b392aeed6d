#pragma once
// The small interfaces through which the label printer's windowless code
// talks to the user: message boxes and the system beep (UserPrompt, shared
// with Purvex), the title of its boxes and the busy pointer. The user
// interface implements them with Qt widgets; tests answer them from a script.

#include "message_prompt/prompt.h"

#include <QString>

namespace torvan {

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
