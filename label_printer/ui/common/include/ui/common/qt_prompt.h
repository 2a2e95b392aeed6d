#pragma once
// The label printer's message boxes (QtPrompt, shared with Purvex) and the
// effect of its busy pointer.

#include "message_prompt/qt/qt_prompt.h"
#include "model/prompt.h"

namespace torvan {

// Installs the arrow-and-hourglass pointer (Qt::BusyCursor) as the hook of
// BusyPointer.
void InstallBusyPointer();

} // namespace torvan
