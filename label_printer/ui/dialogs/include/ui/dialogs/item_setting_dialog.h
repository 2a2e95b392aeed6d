#pragma once
// frmItemSetting, the item settings dialog: the stock, the print flag, font,
// colour and offsets of every item of every label, and the sheet's cutting
// and ruled lines, edited in WorkingAttributes and committed to the sheet on
// 更新 and 確定.

#include "model/label_sheet.h"
#include "model/prompt.h"
#include "settings/label_settings.h"
#include "ui/dialogs/copy_dialog.h"

#include <QDialog>
#include <QSize>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace torvan {

namespace dialogs {
class ClickableLabel;
class ColourBox;
class DigitsLineEdit;
class ItemArea;
class LabelTabStrip;
} // namespace dialogs

// What the dialog works on and what it asks of the window that opens it.
struct ItemSettingContext {
    LabelSheet& sheet; // stock, lines and attributes; 更新 and 確定 write them back
    WorkingSheet& working;
    DialogPos& place; // ItemSettingPos: where it opens, and where it was when it closed
    UserPrompt& prompt;
    std::function<void()> markModified; // MarkModified with the main window's caption
    std::function<void()> refreshSheetView;
    // The sheet as the default sheet into the store.
    std::function<void(const LabelSheet& sheet)> saveDefaultSheet;
    std::function<void(int topic)> showHelpTopic;
    // 補正...: the position correction dialog, modal over this one.
    std::function<void(QWidget* owner)> openPosCorrection;
};

class ItemSettingDialog : public QDialog, private CopyParent {
    Q_OBJECT
public:
    // The dialog's design size (twips).
    static constexpr QSize kDesignSize{8145, 7635};

    // Loads the dialog as OpenItemSettingDialog does up to showing it.
    ItemSettingDialog(const ItemSettingContext& context, QWidget* owner);

    void FillSettingPage();
    // Writes the ten rows into WorkingAttributes of the current label and
    // marks the sheet where a value differs from it. Never refuses.
    void StoreSettingPage();
    void CommitItemSettings();
    void LayoutItemArea();

    int currentLabel() const override { return currentLabel_; }
    int copySourceItem() const override { return copySourceItem_; }
    QString appliedStock() const { return appliedStock_; }
    int appliedLabelCount() const { return appliedLabelCount_; }

    // True when the stock, the line options, the rows or WorkingAttributes
    // hold what 更新 or 確定 has not written into the sheet yet.
    // applyChanges() writes them as 更新 does.
    bool hasUnappliedChanges() const;
    void applyChanges() { writeBack(); }

    // Stores the dialog's place into ItemSettingPos on every way of closing.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Row {
        QCheckBox* print = nullptr;
        dialogs::ClickableLabel* fontName = nullptr;
        dialogs::ClickableLabel* fontSize = nullptr;
        dialogs::ClickableLabel* fontStyle = nullptr;
        dialogs::ColourBox* colour = nullptr;
        dialogs::DigitsLineEdit* upper = nullptr;
        dialogs::DigitsLineEdit* left = nullptr;
        QPushButton* copy = nullptr;
    };

    int offeredLabelCount() const override { return appliedLabelCount_; }
    void copySourceTo(const QList<CellRef>& cells) override;
    void refreshRows(const QList<int>& items) override;

    void buildControls();
    void buildStockFrame();
    void buildItemFrame();
    void buildLineFrames();
    void buildButtons();
    void buildRow(QWidget* content, int row);
    void orderTabChain();

    ItemAttributes readRow(int row) const;
    void showRow(int row, const ItemAttributes& attributes);
    void enableRow(int row);
    void writeRows();
    void afterTabChange(int index);
    void stockChosen();
    void chooseFont(int row);
    void chooseColour(int row);
    void updateLineEnabling();
    void writeBack();
    void copyItem(int row);

    ItemSettingContext context_;
    int currentLabel_ = 0;
    int copySourceItem_ = 0;
    QString appliedStock_;
    int appliedLabelCount_ = 0;
    bool filling_ = false;

    QComboBox* stockList_ = nullptr;
    dialogs::LabelTabStrip* tabs_ = nullptr;
    dialogs::ItemArea* area_ = nullptr;
    std::array<Row, kItemCount> rows_{};
    std::array<QRadioButton*, 2> cuttingOptions_{};
    std::array<QRadioButton*, 2> ruledOptions_{};
    QComboBox* cuttingList_ = nullptr;
    QComboBox* ruledList_ = nullptr;
    QCheckBox* saveDefault_ = nullptr;
};

} // namespace torvan
