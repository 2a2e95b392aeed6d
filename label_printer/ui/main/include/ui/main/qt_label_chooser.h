#pragma once
// The choice of labels of the print of chosen labels, on the program's own
// dialog.

#include "render/commands/print_commands.h"

class QWidget;

namespace torvan {

class QtLabelChooser : public LabelChooser {
public:
    explicit QtLabelChooser(QWidget* parent) : parent_(parent) {}
    // "ラベルを選んで印刷" (ui/dialogs/label_choice_dialog.h).
    std::optional<LabelChoice> chooseLabels(const LabelSheet& sheet, const LabelStock& stock,
                                            const LabelChoice& chosen) override;

private:
    QWidget* parent_;
};

} // namespace torvan
