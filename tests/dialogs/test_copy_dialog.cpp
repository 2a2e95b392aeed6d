// The copy dialog's choices and confirmations, shared by frmItemCopy and
// frmSettingCopy.
#include "dialog_fixture.h"
#include "ui/dialogs/copy_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace torvan;
using namespace torvan::test;

namespace {

// Runs the copy dialog against a fake parent and a scripted prompt, once for each way a user can
// leave it. FakeParent answers the dialog's questions with fixed numbers and records which cells
// and rows it was told to copy and refresh; the tests drive the controls by object name and then
// compare those records with the questions asked. The rule for choosing cells is also tested
// directly through the static targets(), without a dialog.
struct FakeParent : CopyParent {
    int label = 2;
    // Counted from zero: source 6 is the 項目 7 of the expected questions.
    int source = 6;
    int count = 12;
    // Replaced by each call, so it holds the last copy; empty means that nothing was copied.
    QList<CellRef> copied;
    QList<int> refreshed;
    int currentLabel() const override { return label; }
    int copySourceItem() const override { return source; }
    int offeredLabelCount() const override { return count; }
    void copySourceTo(const QList<CellRef>& cells) override { copied = cells; }
    void refreshRows(const QList<int>& items) override { refreshed = items; }
};

} // namespace

class TestCopyDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Which list an option enables, what it asks, and which cells it fills.
    void options_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("itemListOn");
        QTest::addColumn<bool>("labelListOn");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("cells");
        QTest::addColumn<bool>("refreshes");
        // The cell counts follow from FakeParent: 10 items on the current label here, 12 labels
        // for option 2. Options 0 and 1 write to the current label and expect its rows refreshed;
        // options 2 and 3 expect no refresh.
        QTest::newRow("0: all items")
            << 0 << false << false
            << QStringLiteral(
                   "項目 7 に入力されている設定情報を、すべての項目に複写します、よろしいですか？")
            << 10 << true;
        // 項目 4 is index 3 of the item list and レーベル 9 is index 8 of the label list, both picked in
        // options().
        QTest::newRow("1: one item")
            << 1 << true << false
            << QStringLiteral(
                   "項目 7 に入力されている設定情報を、項目 4 に複写します、よろしいですか？")
            << 1 << true;
        QTest::newRow("2: all labels")
            << 2 << false << false
            << QStringLiteral(
                   "項目 7 "
                   "に入力されている設定情報を、すべてのレーベルに複写します、よろしいですか？")
            << 12 << false;
        QTest::newRow("3: one label")
            << 3 << false << true
            << QStringLiteral(
                   "項目 7 に入力されている設定情報を、レーベル 9 に複写します、よろしいですか？")
            << 1 << false;
    }
    void options() {
        QFETCH(int, option);
        QFETCH(bool, itemListOn);
        QFETCH(bool, labelListOn);
        QFETCH(QString, question);
        QFETCH(int, cells);
        QFETCH(bool, refreshes);
        // Both kinds must behave alike; only the prefix of the control names differs, so that
        // cmd%1Item becomes cmdItemCopyItem or cmdSettingCopyItem.
        for (const CopyKind kind : {CopyKind::Texts, CopyKind::Settings}) {
            const QString prefix = kind == CopyKind::Texts ? QStringLiteral("ItemCopy")
                                                           : QStringLiteral("SettingCopy");
            // New for each kind, so that cells or questions recorded in the first pass cannot
            // satisfy the checks of the second.
            FakeParent parent;
            ScriptedPrompt prompt;
            CopyDialog dialog(kind, parent, prompt, nullptr);
            dialog.PrepareCopyDialog();
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* items = Find<QComboBox>(&dialog, QStringLiteral("cmd%1Item").arg(prefix));
            auto* labels = Find<QComboBox>(&dialog, QStringLiteral("cmd%1Label").arg(prefix));
            QCOMPARE(items->count(), 10);
            QCOMPARE(items->itemText(9), QStringLiteral("10"));
            QCOMPARE(labels->count(), 12);
            QCOMPARE(items->currentIndex(), 0);
            QCOMPARE(labels->currentIndex(), 0);
            Click(Find<QRadioButton>(&dialog, QStringLiteral("opt%1_%2").arg(prefix).arg(option)));
            QCOMPARE(items->isEnabled(), itemListOn);
            QCOMPARE(Find<QLabel>(&dialog, QStringLiteral("lbl%1Item").arg(prefix))->isEnabled(),
                     itemListOn);
            QCOMPARE(labels->isEnabled(), labelListOn);
            QCOMPARE(Find<QLabel>(&dialog, QStringLiteral("lbl%1Label").arg(prefix))->isEnabled(),
                     labelListOn);
            // Both lists are moved whatever the option, since a disabled list can still be set
            // from code. An option that read the wrong list would then show in the question.
            items->setCurrentIndex(3);
            labels->setCurrentIndex(8);
            Click(Find<QPushButton>(&dialog, QStringLiteral("cmdDecision")));
            QCOMPARE(prompt.asked.size(), 1);
            QCOMPARE(prompt.asked.first().text, question);
            QCOMPARE(prompt.asked.first().title, QStringLiteral("Torvane for Win"));
            QCOMPARE(parent.copied.size(), cells);
            // The fake's list starts empty, so a filled one proves that refreshRows() was called.
            QCOMPARE(parent.refreshed.isEmpty(), !refreshes);
            QVERIFY(!dialog.isVisible());
        }
    }

    void cellsOfEachOption() {
        using Cells = QList<CellRef>;
        // The arguments are option, current label, source item, chosen item, chosen label and
        // label count. The chosen numbers count from 1 and the cells from 0: item 4 on label 2
        // gives {2, 3}, and label 9 with source item 6 gives {8, 6} below.
        QCOMPARE(CopyDialog::targets(1, 2, 6, 4, 9, 12), (Cells{{2, 3}}));
        QCOMPARE(CopyDialog::targets(3, 2, 6, 4, 9, 12), (Cells{{8, 6}}));
        // With 14 labels the source item's row is filled on labels 0 to 13, the current one
        // included.
        const Cells all = CopyDialog::targets(2, 2, 6, 4, 9, 14);
        QCOMPARE(all.size(), 14);
        QCOMPARE(all.first(), (CellRef{0, 6}));
        QCOMPARE(all.last(), (CellRef{13, 6}));
        // All items stay on label 2 and run from 0 to 9; the label count plays no part in these
        // two ends.
        const Cells items = CopyDialog::targets(0, 2, 6, 4, 9, 14);
        QCOMPARE(items.first(), (CellRef{2, 0}));
        QCOMPARE(items.last(), (CellRef{2, 9}));
    }

    void cancelClosesWithoutCopying() {
        FakeParent parent;
        ScriptedPrompt prompt;
        CopyDialog dialog(CopyKind::Texts, parent, prompt, nullptr);
        dialog.PrepareCopyDialog();
        dialog.show();
        Click(Find<QPushButton>(&dialog, QStringLiteral("cmdCancel")));
        QVERIFY(!dialog.isVisible());
        // Cancelling must not even raise the confirmation, so an empty copy list alone would not
        // be enough.
        QVERIFY(prompt.asked.isEmpty());
        QVERIFY(parent.copied.isEmpty());
    }

    // Enter on ｷｬﾝｾﾙ cancels; Enter on an option or a list runs 実行.
    void enterKey_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("executed");
        QTest::newRow("ｷｬﾝｾﾙ") << "cmdCancel" << false;
        QTest::newRow("実行") << "cmdDecision" << true;
        QTest::newRow("option") << "optSettingCopy_2" << true;
        QTest::newRow("item list") << "cmdSettingCopyItem" << true;
    }
    void enterKey() {
        QFETCH(QString, focused);
        QFETCH(bool, executed);
        FakeParent parent;
        ScriptedPrompt prompt;
        // Answers the confirmation in the rows that execute; in the cancel row it stays unused, as
        // no question comes.
        prompt.answers.push_back(PromptAnswer::Ok);
        CopyDialog dialog(CopyKind::Settings, parent, prompt, nullptr);
        dialog.PrepareCopyDialog();
        // Option 1 enables the item list. Without it the "item list" row would fail in EnterOn(),
        // because a disabled control takes no focus.
        Find<QRadioButton>(&dialog, QStringLiteral("optSettingCopy_1"))->setChecked(true);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        EnterOn(Find<QWidget>(&dialog, focused));
        QVERIFY(!dialog.isVisible());
        // One question at most: Enter must not run 実行 twice, nor run it when ｷｬﾝｾﾙ has the focus.
        QCOMPARE(prompt.asked.size(), executed ? 1 : 0);
        QCOMPARE(parent.copied.isEmpty(), !executed);
    }
};

// Supplies main() with the QApplication that the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCopyDialog)
#include "test_copy_dialog.moc"
