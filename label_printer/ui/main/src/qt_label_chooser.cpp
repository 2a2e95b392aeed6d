/*
 * Passes the sheet, stock and present choice on to ChooseLabels with parent_ added, and returns
 * its answer unchanged.
 */
#include "ui/main/qt_label_chooser.h"

#include "ui/dialogs/label_choice_dialog.h"

namespace torvan {

std::optional<LabelChoice> QtLabelChooser::chooseLabels(const LabelSheet& sheet,
                                                        const LabelStock& stock,
                                                        const LabelChoice& chosen) {
    return ChooseLabels(sheet, stock, chosen, parent_);
}

} // namespace torvan
