#pragma once
// frmTextEdit, the item text input dialog: one tab per label of the stock,
// the ten item texts of the selected label, edited in WorkingTexts and copied
// into the sheet on 更新 and 確定.

#include "model/label_sheet.h"
#include "model/prompt.h"
#include "settings/label_settings.h"
#include "ui/dialogs/copy_dialog.h"

#include <QDialog>
#include <QSize>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvan {

namespace dialogs {
class ItemArea;
class LabelTabStrip;
} // namespace dialogs

// What the dialog works on and what it asks of the window that opens it.
struct TextEditContext {
    LabelSheet& sheet; // its texts; 更新 and 確定 write them back
    WorkingSheet& working;
    DialogPos& place; // TextEditPos: where it opens, and where it was when it closed
    UserPrompt& prompt;
    std::function<void()> markModified; // MarkModified with the main window's caption
    std::function<void()> refreshSheetView;
    std::function<void(int topic)> showHelpTopic;
};

class TextEditDialog : public QDialog, private CopyParent {
    Q_OBJECT
public:
    // The dialog's design size (twips).
    static constexpr QSize kDesignSize{6300, 5610};

    // Loads the dialog as OpenItemTextDialog does up to showing it: at
    // TextEditPos, WorkingTexts filled from the sheet, tabs built.
    TextEditDialog(const TextEditContext& context, QWidget* owner);

    // Checks the ten boxes and stores them into WorkingTexts of the current
    // label; true when they were stored. False when one was refused: a
    // message was shown and the focus is in the first offending box.
    bool StoreTextPage();
    // Shows WorkingTexts of the current label in the ten boxes.
    void FillTextPage();
    void LayoutItemArea();

    int currentLabel() const override { return currentLabel_; }
    int copySourceItem() const override { return copySourceItem_; }

    // True when the boxes or WorkingTexts hold texts that 更新 or 確定 has
    // not written into the sheet yet. applyChanges() writes them as 更新
    // does; false when a box was refused (its message was shown).
    bool hasUnappliedChanges() const;
    bool applyChanges() { return writeBack(); }

    // Stores the dialog's place into TextEditPos on every way of closing.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int offeredLabelCount() const override;
    void copySourceTo(const QList<CellRef>& cells) override;
    void refreshRows(const QList<int>& items) override;

    void buildControls();
    void nameBoxesForLabel();
    bool beforeTabChange(int target);
    void afterTabChange(int index);
    bool writeBack();
    void updateSheet();
    void decide();
    void copyItem(int row);

    TextEditContext context_;
    int currentLabel_ = 0;
    int copySourceItem_ = 0;
    dialogs::LabelTabStrip* tabs_ = nullptr;
    dialogs::ItemArea* area_ = nullptr;
    std::array<QLabel*, 10> titles_{};
    std::array<QLineEdit*, 10> boxes_{};
    std::array<QPushButton*, 10> copyButtons_{};
};

// The message that refuses a character the label file cannot hold, named as
// UnstorableCharacter names it:
// "項目に" "\"" character "\"" "の記号を入力することはできません".
QString UnstorableCharacterMessage(const QString& named);

} // namespace torvan
