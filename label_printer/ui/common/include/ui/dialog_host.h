#pragma once
// What the editing dialogs need from the main window that opens them. The
// main window implements it; tests implement it with a small fake.

#include "model/label_sheet.h"
#include "model/prompt.h"
#include "settings/label_settings.h"

class QWidget;

namespace torvan {

class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual LabelSheet& sheet() = 0;
    virtual WorkingSheet& working() = 0;
    virtual LabelSettings& settings() = 0;
    virtual UserPrompt& prompt() = 0;
    // The main window's caption, for MarkModified.
    virtual CaptionOwner& caption() = 0;
    // RefreshSheetView of the main window.
    virtual void refreshSheetView() = 0;
    // Opens the help viewer at a topic (11, 13, 14).
    virtual void showHelpTopic(int topic) = 0;
    // The main window, owner of the dialogs.
    virtual QWidget* window() = 0;
};

} // namespace torvan
