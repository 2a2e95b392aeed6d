// The ways into the editing dialogs. Each dialog is created at its opening
// and destroyed when it closes.
#include "dialogs/editing_dialogs.h"

#include "dialogs/dialog_runs.h"
#include "dialogs/item_setting_dialog.h"
#include "dialogs/pos_correct_dialog.h"
#include "dialogs/text_edit_dialog.h"
#include "ui/dialog_host.h"
#include "ui/qt_prompt.h"

namespace torvan {

PromptOwnerScope::PromptOwnerScope(UserPrompt& prompt, QWidget* owner)
    : prompt_(dynamic_cast<QtPrompt*>(&prompt)) {
    if (prompt_) {
        previous_ = prompt_->parentWidget();
        prompt_->setParent(owner);
    }
}

PromptOwnerScope::~PromptOwnerScope() {
    if (prompt_)
        prompt_->setParent(previous_);
}

void OpenTextEditDialog(DialogHost& host) {
    TextEditDialog dialog(host, host.window());
    const PromptOwnerScope prompts(host.prompt(), &dialog);
    dialog.exec();
}

void OpenItemSettingDialog(DialogHost& host) {
    ItemSettingDialog dialog(host, host.window());
    const PromptOwnerScope prompts(host.prompt(), &dialog);
    dialog.exec();
}

void RunPosCorrectDialog(DialogHost& host, QWidget* owner) {
    PosCorrectDialog dialog(host, owner);
    const PromptOwnerScope prompts(host.prompt(), &dialog);
    dialog.exec();
}

void OpenPosCorrectDialog(DialogHost& host) {
    RunPosCorrectDialog(host, host.window());
}

} // namespace torvan
