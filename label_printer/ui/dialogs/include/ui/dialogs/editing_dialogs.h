#pragma once
// The editing dialogs, each created at opening and destroyed on closing. All
// are modal over the window given as owner; their message boxes open over
// the dialog itself while it is open.

class QWidget;

namespace torvan {

struct ItemSettingContext;
struct PosCorrectContext;
struct TextEditContext;

// The item text input dialog (frmTextEdit) at TextEditPos.
void OpenTextEditDialog(const TextEditContext& context, QWidget* owner);
// The item settings dialog (frmItemSetting) at ItemSettingPos.
void OpenItemSettingDialog(const ItemSettingContext& context, QWidget* owner);
// The position correction dialog (frmPosCorrect), modal over owner (the main
// window or the item settings dialog) and centred over the main window.
void OpenPosCorrectDialog(const PosCorrectContext& context, QWidget* owner);

// True when an item text or item settings dialog open over owner holds
// changes that 更新 or 確定 has not written into the sheet yet.
bool HasUnappliedEdits(const QWidget* owner);
// Writes them into the sheet as 更新 does. False when the dialog refused
// them (the item text dialog's message about a character was shown).
bool ApplyUnappliedEdits(QWidget* owner);

} // namespace torvan
