#pragma once
// UserPrompt through Qt message boxes.

#include "model/prompt.h"

class QWidget;

namespace torvan {

class QtPrompt : public UserPrompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    QWidget* parentWidget() const { return parent_; }
    PromptAnswer ask(const PromptRequest& request) override;
    void beep() override;

private:
    QWidget* parent_;
};

// Installs the arrow-and-hourglass pointer (Qt::BusyCursor) as the hook of
// BusyPointer.
void InstallBusyPointer();

} // namespace torvan
