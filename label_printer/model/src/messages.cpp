/*
 * Builds message box requests and their texts without showing anything. FileMessageText joins the
 * lead to what PathAndReason gives, and the result goes to MessageRequest as its text.
 */
#include "model/messages.h"

#include <QDir>

namespace torvan {

namespace {

// Has no default branch, so that compilers can warn when a new button set is not handled here.
PromptAnswer FirstButton(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
        return PromptAnswer::Yes;
    case PromptButtons::Ok:
    case PromptButtons::OkCancel:
        break;
    }
    return PromptAnswer::Ok;
}

} // namespace

PromptRequest MessageRequest(const QString& text, PromptIcon icon, PromptButtons buttons) {
    return {.text = text,
            .title = AppTitle(),
            .buttons = buttons,
            .icon = icon,
            .defaultAnswer = FirstButton(buttons)};
}

QString MessageWithDetail(const QString& lead, const QString& detail) {
    return lead + QStringLiteral("\n\n") + detail;
}

QString PathAndReason(const QString& path, const QString& reason) {
    QString text = QDir::toNativeSeparators(path);
    // Without a reason no line break is added, so the text ends with the path.
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    return text;
}

QString FileMessageText(const QString& lead, const QString& path, const QString& reason) {
    return MessageWithDetail(lead, PathAndReason(path, reason));
}

} // namespace torvan
