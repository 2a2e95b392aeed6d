#pragma once
// The copy dialogs frmItemCopy (item texts) and frmSettingCopy (item
// attributes): one dialog that copies what the source item of the parent
// holds to other items of the current label, or to the same item of other
// labels, in the parent's working copy only.

#include "model/prompt.h"

#include <QDialog>
#include <QList>
#include <QSize>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace torvan {

struct CellRef {
    int label = 0;
    int item = 0;
    bool operator==(const CellRef&) const = default;
};

// What the copy dialog needs from the dialog that opens it.
class CopyParent {
public:
    virtual ~CopyParent() = default;
    virtual int currentLabel() const = 0;
    virtual int copySourceItem() const = 0;
    // The labels the dialog offers: 1 to this count.
    virtual int offeredLabelCount() const = 0;
    // Copies the source row's content, as the parent's controls show it now,
    // into these cells of the working copy.
    virtual void copySourceTo(const QList<CellRef>& cells) = 0;
    // Shows the working copy again in these rows of the current label.
    virtual void refreshRows(const QList<int>& items) = 0;
};

enum class CopyKind { Texts, Settings };

class CopyDialog : public QDialog {
    Q_OBJECT
public:
    CopyDialog(CopyKind kind, CopyParent& parent, UserPrompt& prompt, QWidget* owner);

    // The dialog's design size (twips): frmItemCopy is a little narrower.
    static constexpr QSize designSize(CopyKind kind) {
        return kind == CopyKind::Texts ? QSize(3360, 3570) : QSize(3390, 3570);
    }

    // PrepareCopyDialog: fills both lists and sets the enabled states.
    void PrepareCopyDialog();

    // The confirmation text of an option (0-3) with the lists' selections.
    static QString confirmationText(int option, int sourceItem, const QString& item,
                                    const QString& label);
    // The cells an option covers.
    static QList<CellRef> targets(int option, int currentLabel, int sourceItem, int item, int label,
                                  int labelCount);

private:
    int selectedOption() const;
    void updateEnabling();
    void execute();

    CopyKind kind_;
    CopyParent& parent_;
    UserPrompt& prompt_;
    std::array<QRadioButton*, 4> options_{};
    QComboBox* itemList_;
    QLabel* itemLabel_;
    QComboBox* labelList_;
    QLabel* labelLabel_;
};

// Opens the copy dialog over its parent dialog: centred over it, caption
// "複写先の指定", modal; returns when it closed.
void RunCopyDialog(CopyKind kind, CopyParent& parent, UserPrompt& prompt, QWidget* owner);

} // namespace torvan
