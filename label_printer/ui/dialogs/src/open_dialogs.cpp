// The three ways into the editing dialogs.
#include "ui/editing_dialogs.h"

#include "ui/dialog_host.h"

namespace torvan {

void OpenTextEditDialog(DialogHost& host) { (void)host; }

void OpenItemSettingDialog(DialogHost& host) { (void)host; }

void OpenPosCorrectDialog(DialogHost& host) { (void)host; }

} // namespace torvan
