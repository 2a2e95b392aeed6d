#pragma once
// UserPrompt through Qt message boxes.

#include "model/prompt.h"

#include <QWidget>

namespace torvan {

// The boxes open over the owner window (ownerWindow()), given at first here.
class QtPrompt : public UserPrompt {
public:
    explicit QtPrompt(QWidget* owner = nullptr) { setOwnerWindow(owner); }
    PromptAnswer ask(const PromptRequest& request) override;
    void beep() override;
};

// Installs the arrow-and-hourglass pointer (Qt::BusyCursor) as the hook of
// BusyPointer.
void InstallBusyPointer();

} // namespace torvan
