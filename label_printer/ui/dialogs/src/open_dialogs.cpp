// The ways into the editing dialogs. Each dialog is created at its opening
// and destroyed when it closes.
#include "ui/dialogs/editing_dialogs.h"

#include "ui/dialogs/item_setting_dialog.h"
#include "ui/dialogs/pos_correct_dialog.h"
#include "ui/dialogs/text_edit_dialog.h"

namespace torvan {

void OpenTextEditDialog(const TextEditContext& context, QWidget* owner) {
    TextEditDialog dialog(context, owner);
    const PromptOwnerScope prompts(context.prompt, &dialog);
    dialog.exec();
}

void OpenItemSettingDialog(const ItemSettingContext& context, QWidget* owner) {
    ItemSettingDialog dialog(context, owner);
    const PromptOwnerScope prompts(context.prompt, &dialog);
    dialog.exec();
}

void OpenPosCorrectDialog(const PosCorrectContext& context, QWidget* owner) {
    PosCorrectDialog dialog(context, owner);
    dialog.exec();
}

} // namespace torvan
