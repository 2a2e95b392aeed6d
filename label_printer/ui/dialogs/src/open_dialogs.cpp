// The ways into the editing dialogs, and what is left unapplied in them.
// Each dialog is created at its opening and destroyed when it closes.
#include "ui/dialogs/editing_dialogs.h"

#include "ui/dialogs/item_setting_dialog.h"
#include "ui/dialogs/pos_correct_dialog.h"
#include "ui/dialogs/text_edit_dialog.h"

namespace torvan {

// exec() returns only once the dialog has closed. Until then, other code reaches it as a child of
// its owner, which is how the two functions at the end find it.
void OpenTextEditDialog(const TextEditContext& context, QWidget* owner) {
    TextEditDialog dialog(context, owner);
    // Declared after the dialog, so it is destroyed before the dialog it points to.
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

// findChildren() searches all depths, so a dialog opened from another dialog is found too. The
// position dialog is not looked at.
bool HasUnappliedEdits(const QWidget* owner) {
    for (const TextEditDialog* dialog : owner->findChildren<TextEditDialog*>()) {
        if (dialog->hasUnappliedChanges())
            return true;
    }
    for (const ItemSettingDialog* dialog : owner->findChildren<ItemSettingDialog*>()) {
        if (dialog->hasUnappliedChanges())
            return true;
    }
    return false;
}

// Returns false at the first text dialog that refuses. What was applied before it stays applied,
// and the item setting dialogs are then not reached.
bool ApplyUnappliedEdits(QWidget* owner) {
    for (TextEditDialog* dialog : owner->findChildren<TextEditDialog*>()) {
        if (dialog->hasUnappliedChanges() && !dialog->applyChanges())
            return false;
    }
    for (ItemSettingDialog* dialog : owner->findChildren<ItemSettingDialog*>()) {
        if (dialog->hasUnappliedChanges())
            dialog->applyChanges();
    }
    return true;
}

} // namespace torvan
