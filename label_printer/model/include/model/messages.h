#pragma once
// The one factory of the label printer's message boxes and the shape of
// their texts. The command layers and the dialogs build every message here
// and show it through a UserPrompt.

#include "model/prompt.h"

#include <QString>

namespace torvan {

// A message box titled AppTitle() with the text, icon and buttons; the
// first button (OK or Yes) is the default one.
PromptRequest MessageRequest(const QString& text, PromptIcon icon,
                             PromptButtons buttons = PromptButtons::Ok);

// The lead of a message, a blank line and what it is about.
QString MessageWithDetail(const QString& lead, const QString& detail);
// A path as the system writes it and, when there is one, the reason on the
// line after it.
QString PathAndReason(const QString& path, const QString& reason = {});
// A message about the file at path: the lead, a blank line, the path and,
// when there is one, the reason on the line after it.
QString FileMessageText(const QString& lead, const QString& path, const QString& reason = {});

} // namespace torvan
