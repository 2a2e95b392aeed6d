// Typing through a Japanese input method into the dialogs: the events an
// input method sends (pre-edit, commit, cancel), on the real dialogs.
#include "dialog_fixture.h"
#include "ui/dialogs/copy_dialog.h"
#include "ui/dialogs/font_dialog.h"
#include "ui/dialogs/item_setting_dialog.h"
#include "ui/dialogs/pos_correct_dialog.h"
#include "ui/dialogs/text_edit_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace torvan;
using namespace torvan::test;

namespace {

// One step of a conversion, as a test row writes it: "pre:３４" shows a
// pre-edit, "commit:３４" commits (the pre-edit goes), "cancel" takes the
// pre-edit away with nothing committed (Esc), "key:５" is a typed key.
void Send(QWidget* widget, const QString& step) {
    if (step == QLatin1String("cancel")) {
        QInputMethodEvent cancel;
        QApplication::sendEvent(widget, &cancel);
    } else if (step.startsWith(QLatin1String("pre:"))) {
        QInputMethodEvent preedit(step.mid(4), {});
        QApplication::sendEvent(widget, &preedit);
    } else if (step.startsWith(QLatin1String("commit:"))) {
        QInputMethodEvent commit;
        commit.setCommitString(step.mid(7));
        QApplication::sendEvent(widget, &commit);
    } else if (step.startsWith(QLatin1String("key:"))) {
        TypeKeys(widget, step.mid(4));
    } else {
        qFatal("no step %s", qPrintable(step));
    }
}

void SendAll(QWidget* widget, const QStringList& steps) {
    for (const QString& step : steps)
        Send(widget, step);
}

using OpenItemSetting = ActiveDialogOver<ItemSettingDialog, &FakeHost::itemSetting>;

} // namespace

class TestInputMethod : public QObject {
    Q_OBJECT
    TempConfig config;

private Q_SLOTS:
    // An offset box that shows 14, clicked (its value selected) and typed into.
    void offsetBox_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<float>("stored");
        QTest::newRow("digits converted and committed")
            << QStringList{"pre:３", "pre:３４", "commit:３４"} << QStringLiteral("34") << 34.0f;
        QTest::newRow("a commit without a pre-edit")
            << QStringList{"commit:１２"} << QStringLiteral("12") << 12.0f;
        QTest::newRow("full-width keys")
            << QStringList{"key:５６"} << QStringLiteral("56") << 56.0f;
        QTest::newRow("four digits refused whole, as pasted")
            << QStringList{"pre:１２３４", "commit:１２３４"} << QStringLiteral("14") << 14.0f;
        QTest::newRow("kana refused: the value stays")
            << QStringList{"pre:あ", "commit:あ"} << QStringLiteral("14") << 14.0f;
        QTest::newRow("a full-width minus refused")
            << QStringList{"pre:－５", "commit:－５"} << QStringLiteral("14") << 14.0f;
        QTest::newRow("a full-width full stop refused")
            << QStringList{"pre:１．５", "commit:１．５"} << QStringLiteral("14") << 14.0f;
        QTest::newRow("a cancelled conversion leaves the value")
            << QStringList{"pre:３", "cancel"} << QStringLiteral("14") << 14.0f;
        QTest::newRow("a refused commit, then digits")
            << QStringList{"pre:あ", "commit:あ", "pre:７", "commit:７"} << QStringLiteral("7")
            << 7.0f;
    }
    void offsetBox() {
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(float, stored);
        FakeHost host;
        OpenItemSetting open(host);
        auto* box = Find<QLineEdit>(&open.dialog, QStringLiteral("txtUpperLineStartPoi_3"));
        QCOMPARE(box->text(), QStringLiteral("14"));
        Click(box);
        QTRY_COMPARE(box->selectedText(), QStringLiteral("14"));
        SendAll(box, steps);
        QCOMPARE(box->text(), shown);
        Click(Find<QPushButton>(&open.dialog, QStringLiteral("cmdUpdate")));
        QCOMPARE(host.sheetData.Attributes[0].UpperLineStartPoi[3], stored);
    }

    // While the conversion is shown the old value is out of the box; it
    // comes back whole, selected as before, when nothing is taken.
    void refusedConversionRestoresTheSelection() {
        FakeHost host;
        OpenItemSetting open(host);
        auto* box = Find<QLineEdit>(&open.dialog, QStringLiteral("txtLeftLineStartPoi_0"));
        box->setFocus();
        box->setText(QStringLiteral("105"));
        box->setSelection(1, 2); // "05", the cursor at its end
        Send(box, QStringLiteral("pre:か"));
        QCOMPARE(box->text(), QStringLiteral("1"));
        Send(box, QStringLiteral("commit:か"));
        QCOMPARE(box->text(), QStringLiteral("105"));
        QCOMPARE(box->selectedText(), QStringLiteral("05"));
        QCOMPARE(box->cursorPosition(), 3);
    }

    // The font dialog's size: a box with a fractional part and a list
    // searched by typing.
    void fontSize_data() {
        QTest::addColumn<QString>("into");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<float>("chosen");
        QTest::newRow("box: a full-width full stop")
            << "txtFontSize" << QStringList{"pre:１０．５", "commit:１０．５"}
            << QStringLiteral("10.5") << 10.5f;
        QTest::newRow("box: kana refused, the size stays")
            << "txtFontSize" << QStringList{"pre:じゅう", "commit:十"} << QStringLiteral("12")
            << 12.0f;
        QTest::newRow("box: cancelled")
            << "txtFontSize" << QStringList{"pre:９", "cancel"} << QStringLiteral("12") << 12.0f;
        QTest::newRow("list: typed in full-width digits")
            << "lstFontSize" << QStringList{"commit:７２"} << QStringLiteral("72") << 72.0f;
    }
    void fontSize() {
        QFETCH(QString, into);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(float, chosen);
        dialogs::FontDialog dialog({QStringLiteral("ＭＳ Ｐゴシック"), 12.0f, 0}, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* target = Find<QWidget>(&dialog, into);
        target->setFocus();
        if (auto* box = qobject_cast<QLineEdit*>(target))
            box->selectAll();
        SendAll(target, steps);
        QCOMPARE(Find<QLineEdit>(&dialog, QStringLiteral("txtFontSize"))->text(), shown);
        QCOMPARE(dialog.choice().size, chosen);
    }

    // The copy dialog's lists pick the number typed in full-width digits.
    void copyListsTakeFullWidthNumbers() {
        FakeHost host(StockNames().at(0)); // 12 labels
        OpenItemSetting open(host);
        QString item, label;
        WhenModalShows([&](QWidget* copy) {
            auto* items = Find<QComboBox>(copy, QStringLiteral("cmdSettingCopyItem"));
            auto* labels = Find<QComboBox>(copy, QStringLiteral("cmdSettingCopyLabel"));
            Find<QRadioButton>(copy, QStringLiteral("optSettingCopy_1"))->setChecked(true);
            items->setFocus();
            SendAll(items, {"pre:１０", "commit:１０"});
            item = items->currentText();
            Find<QRadioButton>(copy, QStringLiteral("optSettingCopy_3"))->setChecked(true);
            labels->setFocus();
            Send(labels, QStringLiteral("key:７"));
            label = labels->currentText();
            Find<QPushButton>(copy, QStringLiteral("cmdCancel"))->click();
        });
        Click(Find<QPushButton>(&open.dialog, QStringLiteral("cmdCommonItem_0")));
        QCOMPARE(item, QStringLiteral("10"));
        QCOMPARE(label, QStringLiteral("7"));
    }

    // The correction changes only through its arrows: its boxes take no
    // input method (which sends only to a focus object that asks for one)
    // and discard typed keys, full-width ones too.
    void correctionBoxesTakeNothing() {
        FakeHost host;
        host.sheetData.PosCorrectX = 4;
        OpenDialogOver<PosCorrectDialog, &FakeHost::posCorrect> open(host);
        for (const char* name : {"txtXPos", "txtYPos"}) {
            auto* box = Find<QLineEdit>(&open.dialog, QString::fromLatin1(name));
            box->setFocus();
            QVERIFY(!box->inputMethodQuery(Qt::ImEnabled).toBool());
            box->selectAll();
            SendAll(box, {"pre:９", "commit:９", "key:８", "key:-1"});
            QTest::keyClick(box, Qt::Key_Delete);
        }
        QCOMPARE(Find<QLineEdit>(&open.dialog, QStringLiteral("txtXPos"))->text(),
                 QStringLiteral("4"));
        QCOMPARE(Find<QLineEdit>(&open.dialog, QStringLiteral("txtYPos"))->text(),
                 QStringLiteral("0"));
    }

    // A conversion cancelled with Esc is gone: leaving the box with Tab, or
    // another tab, brings nothing back and stores nothing.
    void cancelledConversionStaysGone() {
        FakeHost host;
        host.sheetData.Texts[0].set(2, QString());
        OpenDialogOver<TextEditDialog, &FakeHost::textEdit> open(host);
        TextEditDialog& d = open.dialog;
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto* box = Find<QLineEdit>(&d, QStringLiteral("txtItemEdit_2"));
        box->setFocus();
        SendAll(box, {"pre:k", "pre:か", "pre:かんじ", "cancel"});
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
        QCOMPARE(box->text(), QString());
        box->setFocus();
        SendAll(box, {"pre:かんじ", "cancel"});
        ClickTab(Find<QWidget>(&d, QStringLiteral("tabTextEdit"))->findChild<QTabBar*>(), 1);
        QCOMPARE(d.currentLabel(), 1);
        QCOMPARE(host.workingData.WorkingTexts[0].trimmed(2), QString());
    }
};

QTEST_MAIN(TestInputMethod)
#include "test_input_method.moc"
