#include "ui/main/help_host.h"

#include "model/messages.h"
#include "ui/help/help_viewer.h"
#include "window_placement/placement.h"

#include <QApplication>
#include <QWindow>

namespace torvan {

namespace {

// The help file is missing or damaged (a broken installation): the user is
// told, and the program goes on without help.
void ShowHelpMissing(UserPrompt& prompt, const QString& reason) {
    prompt.ask(MessageRequest(
        MessageWithDetail(QStringLiteral("ヘルプを表示することができません."), reason),
        PromptIcon::Stop));
}

} // namespace

HelpHost::HelpHost(const QString& folder, UserPrompt& prompt, QWidget* owner)
    : folder_(folder), prompt_(prompt), owner_(owner) {}

HelpHost::~HelpHost() {
    delete viewer_.data();
}

HelpViewer* HelpHost::viewer() const {
    return viewer_;
}

void HelpHost::show(HelpCommand command, int data) {
    if (command == HelpCommand::Quit) {
        if (viewer_)
            viewer_->close();
        return;
    }
    if (!viewer_) {
        QString error;
        viewer_ = HelpViewer::open(folder_, &error);
        if (!viewer_) {
            ShowHelpMissing(prompt_, error);
            return;
        }
        CentreOverOwner(owner_, viewer_);
    }
    // Under an open dialog the viewer belongs to that dialog, so that the
    // dialog's modality does not block it.
    viewer_->winId();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->windowHandle())
        viewer_->windowHandle()->setTransientParent(modal->windowHandle());
    else
        viewer_->windowHandle()->setTransientParent(nullptr);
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
