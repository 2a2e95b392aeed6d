#pragma once
// UserPrompt through Qt message boxes.

#include "model/prompt.h"

#include <QString>
#include <QWidget>

class QFontMetrics;

namespace torvan {

// The boxes open over the owner window (ownerWindow()), given at first here.
class QtPrompt : public UserPrompt {
public:
    explicit QtPrompt(QWidget* owner = nullptr) { setOwnerWindow(owner); }
    PromptAnswer ask(const PromptRequest& request) override;
    void beep() override;
};

// A message text with line breaks after Japanese punctuation (、。？！)
// wherever the line would otherwise grow wider than maxWidth, so that a box
// never breaks a message inside a phrase such as "よろしいですか？". Breaks
// already in the text stay; a phrase wider than maxWidth is left whole.
QString BreakMessageLines(const QString& text, const QFontMetrics& metrics, int maxWidth);

// Installs the arrow-and-hourglass pointer (Qt::BusyCursor) as the hook of
// BusyPointer.
void InstallBusyPointer();

} // namespace torvan
