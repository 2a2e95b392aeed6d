#pragma once
// The editing dialogs, each created at opening and destroyed on closing. All
// are modal over the host's window.

namespace torvan {

class DialogHost;

// The item text input dialog (frmTextEdit) at TextEditPos.
void OpenTextEditDialog(DialogHost& host);
// The item settings dialog (frmItemSetting) at ItemSettingPos.
void OpenItemSettingDialog(DialogHost& host);
// The position correction dialog (frmPosCorrect), centred over the window.
void OpenPosCorrectDialog(DialogHost& host);

} // namespace torvan
