#include "ui/main/help_host.h"

#include "ui/help/help_window.h"
#include "ui/main/help_module.h"
#include "window_placement/placement.h"

#include <QApplication>
#include <QWindow>

namespace torvan {

namespace {

// The help module is missing or cannot be loaded (a broken installation):
// the user is told, and the program goes on without help.
void ShowHelpMissing(UserPrompt& prompt, const QString& reason) {
    PromptRequest request;
    request.text = QStringLiteral("ヘルプを表示することができません.\n\n") + reason;
    request.title = AppTitle();
    request.buttons = PromptButtons::Ok;
    request.icon = PromptIcon::Stop;
    prompt.ask(request);
}

} // namespace

HelpHost::HelpHost(const QString& folder, UserPrompt& prompt, QWidget* owner)
    : folder_(folder), prompt_(prompt), owner_(owner) {}

HelpHost::~HelpHost() {
    delete widget_.data();
}

HelpWindow* HelpHost::viewer() const {
    return widget_ ? viewer_ : nullptr;
}

void HelpHost::show(HelpCommand command, int data) {
    if (command == HelpCommand::Quit) {
        if (widget_)
            widget_->close();
        return;
    }
    if (!widget_) {
        QString error;
        viewer_ = CreateHelpWindow(folder_, &error);
        if (!viewer_) {
            ShowHelpMissing(prompt_, error);
            return;
        }
        widget_ = viewer_->widget();
        CentreOverOwner(owner_, widget_);
    }
    // Under an open dialog the viewer belongs to that dialog, so that the
    // dialog's modality does not block it.
    widget_->winId();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->windowHandle())
        widget_->windowHandle()->setTransientParent(modal->windowHandle());
    else
        widget_->windowHandle()->setTransientParent(nullptr);
    switch (command) {
    case HelpCommand::Context:
        viewer_->showTopic(data);
        break;
    case HelpCommand::Finder:
        viewer_->showContents();
        break;
    case HelpCommand::Key:
        viewer_->showKeywordSearch();
        break;
    case HelpCommand::Quit:
        break;
    }
}

} // namespace torvan
