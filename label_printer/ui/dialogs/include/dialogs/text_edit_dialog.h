#pragma once
// frmTextEdit, the item text input dialog: one tab per label of the stock,
// the ten item texts of the selected label, edited in WorkingTexts and copied
// into the sheet on 更新 and 確定.

#include "dialogs/copy_dialog.h"

#include <QDialog>
#include <QSize>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvan {

namespace dialogs {
class ItemArea;
class LabelTabStrip;
} // namespace dialogs

class DialogHost;

class TextEditDialog : public QDialog, private CopyParent {
    Q_OBJECT
public:
    // The dialog's design size (twips).
    static constexpr QSize kDesignSize{6300, 5610};

    // Loads the dialog as OpenItemTextDialog does up to showing it: at
    // TextEditPos, WorkingTexts filled from the sheet, tabs built.
    TextEditDialog(DialogHost& host, QWidget* owner);

    // Checks the ten boxes; true when refused (a message was shown and the
    // focus is in the first offending box). Otherwise stores them into
    // WorkingTexts of the current label.
    bool StoreTextPage();
    // Shows WorkingTexts of the current label in the ten boxes.
    void FillTextPage();
    void LayoutItemArea();

    int currentLabel() const override { return currentLabel_; }
    int copySourceItem() const override { return copySourceItem_; }

    // Stores the dialog's place into TextEditPos on every way of closing.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int offeredLabelCount() const override;
    void copySourceTo(const QList<CellRef>& cells) override;
    void refreshRows(const QList<int>& items) override;

    void buildControls();
    bool beforeTabChange(int target);
    void afterTabChange(int index);
    bool writeBack();
    void update();
    void decide();
    void copyItem(int row);

    DialogHost& host_;
    int currentLabel_ = 0;
    int copySourceItem_ = 0;
    dialogs::LabelTabStrip* tabs_ = nullptr;
    dialogs::ItemArea* area_ = nullptr;
    std::array<QLabel*, 10> titles_{};
    std::array<QLineEdit*, 10> boxes_{};
    std::array<QPushButton*, 10> copyButtons_{};
};

} // namespace torvan
