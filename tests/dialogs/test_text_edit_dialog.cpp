// The item text input dialog, driven as a user drives it.
#include "dialog_fixture.h"
#include "ui/dialogs/editing_dialogs.h"
#include "ui/dialogs/text_edit_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>

using namespace torvan;
using namespace torvan::test;

namespace {

// Drives the item text dialog and follows each text through its three places: the ten boxes of the
// current tab, the host's WorkingTexts, and the sheet's Texts. Leaving a tab moves the page into
// WorkingTexts and already marks the sheet as modified; 更新 and 確定 write the texts to the sheet and
// redraw, while cancelling leaves Texts as they were. A character the label file cannot hold stops
// the page at each of these steps with one message. Rows and labels count from 0 here but from 1
// in what the user reads. Handlers for modal dialogs are registered before the click or call that
// opens them.
QLineEdit* Box(const QWidget* dialog, int row) {
    return Find<QLineEdit>(dialog, QStringLiteral("txtItemEdit_%1").arg(row));
}

// The tab bar is reached through the widget that contains it, since it is found by type and not by
// a name of its own.
QTabBar* Tabs(const QWidget* dialog) {
    return Find<QWidget>(dialog, QStringLiteral("tabTextEdit"))->findChild<QTabBar*>();
}

// Shared by the tests that provoke a refusal; messages() spells the text out instead, so that the
// wording is pinned independently of this helper.
QString CommaMessage() {
    return QStringLiteral("項目に\",\"の記号を入力することはできません");
}

using OpenDialog = OpenDialogOver<TextEditDialog, &FakeHost::textEdit>;

} // namespace

// QtTest calls the private slots in order on a single instance, so config outlives each test while
// the FakeHost in a test does not. Several tests use flags captured by a handler and verify them
// afterwards, because a failing check inside a lambda would leave just the lambda.
class TestTextEditDialog : public QObject {
    Q_OBJECT
    TempConfig config;

private Q_SLOTS:
    // Calls the message function directly, with no dialog open.
    void messages() {
        // The comma's message is the one the dialog has always shown; other
        // characters are named in the same form.
        QCOMPARE(UnstorableCharacterMessage(QStringLiteral(",")),
                 QStringLiteral("項目に\",\"の記号を入力することはできません"));
        QCOMPARE(UnstorableCharacterMessage(QStringLiteral("¥")),
                 QStringLiteral("項目に\"¥\"の記号を入力することはできません"));
    }

    void oneTabPerLabel_data() {
        // stock is an index into StockNames(), and tabs the number of labels on a sheet of that
        // stock.
        QTest::addColumn<int>("stock");
        QTest::addColumn<int>("tabs");
        QTest::newRow("OP877, 8 labels") << 5 << 8;
        QTest::newRow("generic spine, 12 labels") << 0 << 12;
        QTest::newRow("LBP-7674, 16 labels") << 14 << 16;
    }
    void oneTabPerLabel() {
        QFETCH(int, stock);
        QFETCH(int, tabs);
        FakeHost host(StockNames().at(stock));
        // The surrounding spaces are there on purpose: the box is expected to show the text
        // without them.
        host.sheetData.Texts[0].set(1, QStringLiteral("  第１巻  "));
        OpenDialog open(host);
        const TextEditDialog& d = open.dialog;
        QCOMPARE(d.windowTitle(), QStringLiteral("項目の入力"));
        QTabBar* bar = Tabs(&d);
        QCOMPARE(bar->count(), tabs);
        QCOMPARE(bar->currentIndex(), 0);
        // The first tab has no space after №; the later ones have one whatever their number of
        // digits, so the last tab of the third row reads "№ 16".
        QCOMPARE(bar->tabText(0), QStringLiteral("№1"));
        QCOMPARE(bar->tabToolTip(0), QStringLiteral("1枚目のレーベルの編集を行ないます."));
        QCOMPARE(bar->tabText(1), QStringLiteral("№ 2"));
        // The tooltip pads a one-digit number with a leading space, except on the first tab.
        QCOMPARE(bar->tabToolTip(1), QStringLiteral(" 2枚目のレーベルの編集を行ないます."));
        QCOMPARE(bar->tabText(tabs - 1), QStringLiteral("№ %1").arg(tabs));
        QCOMPARE(Box(&d, 1)->text(), QStringLiteral("第１巻"));
        // The limit itself is exercised in japaneseTyping(), where 70 characters go in and 60
        // remain.
        QCOMPARE(Box(&d, 0)->maxLength(), 60);
        QCOMPARE(Box(&d, 0)->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(Box(&d, 0)->font().pointSizeF(), 11.25);
        // Suffix 0 belongs to item 1 and suffix 9 to item 10. The caption of item 1 uses a
        // full-width digit, that of item 10 ordinary ones.
        QCOMPARE(Find<QLabel>(&d, QStringLiteral("lblItemEditTytle_0"))->text(),
                 QStringLiteral("項目１"));
        QCOMPARE(Find<QLabel>(&d, QStringLiteral("lblItemEditTytle_9"))->text(),
                 QStringLiteral("項目10"));
        QCOMPARE(Find<QPushButton>(&d, QStringLiteral("cmdCommonItem_9"))->text(),
                 QStringLiteral("Copy"));
        // 6300 x 5610 twips at 15 twips per pixel.
        QCOMPARE(d.size(), QSize(420, 374));
    }

    // A text the label file cannot hold keeps the old tab, puts the focus
    // into the first offending box and stores nothing of the page.
    void refusedOnTabChange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("ASCII comma") << QStringLiteral("A,B") << CommaMessage();
        QTest::newRow("yen sign") << QStringLiteral("¥100")
                                  << QStringLiteral("項目に\"¥\"の記号を入力することはできません");
        QTest::newRow("euro sign") << QStringLiteral("5€")
                                   << QStringLiteral("項目に\"€\"の記号を入力することはできません");
    }
    void refusedOnTabChange() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        FakeHost host;
        OpenDialog open(host);
        TextEditDialog& d = open.dialog;
        // A valid text in the row above the offending one: it must not reach WorkingTexts either,
        // which shows that the page is checked as a whole before any of it is stored.
        Commit(Box(&d, 0), QStringLiteral("先頭"));
        Commit(Box(&d, 2), typed);
        Commit(Box(&d, 5), typed); // only the first offending box is named

        ClickTab(Tabs(&d), 1);
        QCOMPARE(host.promptData.asked.size(), 1);
        const PromptRequest& asked = host.promptData.asked.first();
        QCOMPARE(asked.text, message);
        QCOMPARE(asked.title, QStringLiteral("Torvane for Win"));
        QCOMPARE(asked.buttons, PromptButtons::Ok);
        QCOMPARE(asked.icon, PromptIcon::None);
        QCOMPARE(Tabs(&d)->currentIndex(), 0);
        // The tab bar and the dialog each keep a current index; after a refusal both must still be
        // on the old label, or the boxes would be stored under the wrong one.
        QCOMPARE(d.currentLabel(), 0);
        QCOMPARE(d.focusWidget(), Box(&d, 2));
        QCOMPARE(host.workingData.WorkingTexts[0].trimmed(0), QString());
        QVERIFY(!host.sheetData.isModified());

        // Mended, the change goes through.
        Commit(Box(&d, 2), QStringLiteral("AB"));
        // Row 5 has to be mended as well, since the check would otherwise stop at it and refuse
        // the change again.
        Commit(Box(&d, 5), QStringLiteral("AB"));
        ClickTab(Tabs(&d), 1);
        QCOMPARE(Tabs(&d)->currentIndex(), 1);
        QCOMPARE(host.workingData.WorkingTexts[0].trimmed(0), QStringLiteral("先頭"));
        // The boxes now show the second label, which has no text, and not what was typed for the
        // first.
        QCOMPARE(Box(&d, 0)->text(), QString());
    }

    // U+FFFD stands for bytes of the label file that were no character;
    // where the text as read holds it, it passes (the save writes the
    // bytes back), with a change around it too. Typed into another box it
    // is refused like any character the file cannot hold.
    void textReadFromBytesThatAreNoCharacter() {
        FakeHost host;
        const QString asRead = QStringLiteral("AB") + QChar::ReplacementCharacter;
        // Set in the sheet before the dialog opens, so the dialog gets it as text that was read,
        // not typed.
        host.sheetData.Texts[0].set(1, asRead);
        OpenDialog open(host);
        TextEditDialog& d = open.dialog;
        QCOMPARE(Box(&d, 1)->text(), asRead);
        // The added C makes the text differ from what was read, so it passes because of the U+FFFD
        // it already had and not because it is unchanged.
        Commit(Box(&d, 1), asRead + QStringLiteral("C"));
        ClickTab(Tabs(&d), 1);
        QVERIFY(host.promptData.asked.isEmpty());
        QCOMPARE(Tabs(&d)->currentIndex(), 1);
        QCOMPARE(host.workingData.WorkingTexts[0].trimmed(1), asRead + QStringLiteral("C"));

        // This box belongs to the second label, whose text as read has no U+FFFD, so the same
        // string is refused here and the dialog stays on tab 1.
        Commit(Box(&d, 3), asRead);
        ClickTab(Tabs(&d), 0);
        QCOMPARE(host.promptData.asked.size(), 1);
        QCOMPARE(Tabs(&d)->currentIndex(), 1);
    }

    // Ctrl+Tab and the arrow keys on the tabs are asked about like a click.
    void refusedOnKeyboardTabChange() {
        FakeHost host;
        OpenDialog open(host);
        TextEditDialog& d = open.dialog;
        // Keyboard focus needs an active window; without the wait the key presses below could come
        // before activation.
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        Commit(Box(&d, 1), QStringLiteral("1,2"));
        QTest::keyClick(Box(&d, 1), Qt::Key_Tab, Qt::ControlModifier);
        QTabBar* bar = Tabs(&d);
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Right);
        // One question for Ctrl+Tab and one for the Right key; the tab has not moved in between.
        QCOMPARE(host.promptData.asked.size(), 2);
        QCOMPARE(bar->currentIndex(), 0);
        // The full-width comma is an ordinary character to the label file, so the same two keys
        // now pass.
        Commit(Box(&d, 1), QStringLiteral("1，2"));
        QTest::keyClick(Box(&d, 1), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(bar->currentIndex(), 1);
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(bar->currentIndex(), 2);
        QCOMPARE(d.currentLabel(), 2);
        QCOMPARE(host.workingData.WorkingTexts[0].trimmed(1), QStringLiteral("1，2"));
    }

    void refusedByTheButtons_data() {
        QTest::addColumn<QString>("button");
        // The third row shows that Copy checks the page too, before the copy dialog opens.
        QTest::newRow("更新") << QStringLiteral("cmdUpdate");
        QTest::newRow("確定") << QStringLiteral("cmdDecision");
        QTest::newRow("Copy") << QStringLiteral("cmdCommonItem_0");
    }
    void refusedByTheButtons() {
        QFETCH(QString, button);
        FakeHost host;
        // A copy taken before the dialog opens, to prove afterwards that the sheet's texts were
        // not touched.
        const LabelSheet before = host.sheetData;
        OpenDialog open(host);
        TextEditDialog& d = open.dialog;
        Commit(Box(&d, 0), QStringLiteral("題名"));
        Commit(Box(&d, 4), QStringLiteral("1,2"));
        bool copyOpened = false;
        // No modal dialog is expected, so this watch normally stays pending. Should one open after
        // all, the handler closes it, so the test fails instead of hanging.
        QPointer<QTimer> watch = WhenModalShows([&](QWidget* w) {
            copyOpened = true;
            w->close();
        });
        Click(Find<QPushButton>(&d, button));
        // Gives queued events a turn, so that a dialog opened with a delay would still be noticed
        // before the watch is removed.
        QCoreApplication::processEvents();
        // The handler refers to locals of this test and must not outlive it. If the timer is
        // already gone the QPointer is null, and deleting null does nothing.
        delete watch;
        QVERIFY(!copyOpened);
        QVERIFY(d.isVisible());
        QCOMPARE(host.promptData.asked.size(), 1);
        QCOMPARE(host.promptData.asked.first().text, CommaMessage());
        QCOMPARE(d.focusWidget(), Box(&d, 4));
        // Row 0 held a valid text, yet it is not written either: a refused page reaches the sheet
        // in none of its rows.
        QCOMPARE(host.sheetData.Texts[0].text, before.Texts[0].text);
        QCOMPARE(host.refreshes, 0);
        QVERIFY(!host.sheetData.isModified());
    }

    void fullWidthCommaAndLookAlikes() {
        FakeHost host;
        OpenDialog open(host);
        TextEditDialog& d = open.dialog;
        // The wave dash here and the minus sign in row 2 are replaced on storing by their
        // full-width look-alikes, and no message appears. The full-width comma is kept as typed.
        Commit(Box(&d, 0), QStringLiteral("1〜3巻"));
        Commit(Box(&d, 1), QStringLiteral("A，B"));
        Commit(Box(&d, 2), QStringLiteral("−5"));
        Click(Find<QPushButton>(&d, QStringLiteral("cmdUpdate")));
        QVERIFY(host.promptData.asked.isEmpty());
        QCOMPARE(host.sheetData.Texts[0].trimmed(0), QStringLiteral("1～3巻"));
        QCOMPARE(host.sheetData.Texts[0].trimmed(1), QStringLiteral("A，B"));
        QCOMPARE(host.sheetData.Texts[0].trimmed(2), QStringLiteral("－5"));
        // The box shows what was stored.
        QCOMPARE(Box(&d, 0)->text(), QStringLiteral("1～3巻"));
    }

    void cancelAfterTabChangeKeepsTextsButMarks() {
        FakeHost host;
        host.sheetData.Texts[0].set(0, QStringLiteral("元"));
        OpenDialog open(host);
        TextEditDialog& d = open.dialog;
        Commit(Box(&d, 0), QStringLiteral("新しい題名"));
        ClickTab(Tabs(&d), 1);
        QCOMPARE(host.workingData.WorkingTexts[0].trimmed(0), QStringLiteral("新しい題名"));
        // Changing the tab is enough to mark the sheet, although its own texts are still the old
        // ones.
        QVERIFY(host.sheetData.isModified());
        // A second tab change before cancelling: the caption below must still carry the mark once,
        // not twice.
        ClickTab(Tabs(&d), 2);
        Click(Find<QPushButton>(&d, QStringLiteral("cmdCancel")));
        QVERIFY(!d.isVisible());
        QCOMPARE(host.sheetData.Texts[0].trimmed(0), QStringLiteral("元"));
        QCOMPARE(host.captionData.text, QStringLiteral("無題 - Torvane for Win(更新)"));
        QCOMPARE(host.refreshes, 0);
    }

    void updateWritesAllThirtyLabels() {
        FakeHost host(StockNames().at(14)); // 16 labels
        // Label 21 has no tab on a stock of 16 labels. Its text must survive the update, which
        // writes the labels beyond the visible tabs as well.
        host.sheetData.Texts[20].set(3, QStringLiteral("二十一枚目"));
        OpenDialog open(host);
        TextEditDialog& d = open.dialog;
        QCOMPARE(Tabs(&d)->count(), 16);
        ClickTab(Tabs(&d), 15);
        QCOMPARE(d.currentLabel(), 15);
        Commit(Box(&d, 9), QStringLiteral("  最後  "));
        Click(Find<QPushButton>(&d, QStringLiteral("cmdUpdate")));
        QVERIFY(d.isVisible());
        QCOMPARE(host.sheetData.Texts[15].trimmed(9), QStringLiteral("最後"));
        // Compares the stored entry itself with the fixed form of the bare text, so leading spaces
        // left over from the typing would show here even if trimmed() hides them.
        QCOMPARE(host.sheetData.Texts[15].text[9], FixedText(QStringLiteral("最後")));
        QCOMPARE(host.sheetData.Texts[20].trimmed(3), QStringLiteral("二十一枚目"));
        // One redraw for the whole update, not one per label.
        QCOMPARE(host.refreshes, 1);
        // Without a change 更新 still marks and redraws; the mark comes once.
        Click(Find<QPushButton>(&d, QStringLiteral("cmdUpdate")));
        QCOMPARE(host.refreshes, 2);
        QCOMPARE(host.captionData.text, QStringLiteral("無題 - Torvane for Win(更新)"));
    }

    void japaneseTyping() {
        FakeHost host;
        OpenDialog open(host);
        TextEditDialog& d = open.dialog;
        QLineEdit* box = Box(&d, 3);
        QVERIFY(box->testAttribute(Qt::WA_InputMethodEnabled));
        // What an input method does: a preedit, then the commit.
        box->setFocus();
        // Composition text is drawn in the box but is not part of text() until it is committed,
        // hence the empty string below.
        QInputMethodEvent preedit(QStringLiteral("びでお"), {});
        QApplication::sendEvent(box, &preedit);
        QCOMPARE(box->text(), QString());
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("ビデオ"));
        QApplication::sendEvent(box, &commit);
        // Ordinary key input continues after the committed text, so the two ways of typing join
        // into one string.
        TypeKeys(box, QStringLiteral("第１巻"));
        QCOMPARE(box->text(), QStringLiteral("ビデオ第１巻"));
        // The box takes at most 60 characters.
        Commit(Box(&d, 4), QString(70, QChar(u'あ')));
        QCOMPARE(Box(&d, 4)->text().size(), 60);
        Click(Find<QPushButton>(&d, QStringLiteral("cmdDecision")));
        QVERIFY(!d.isVisible());
        QCOMPARE(host.sheetData.Texts[0].trimmed(3), QStringLiteral("ビデオ第１巻"));
        // The cut to 60 characters happens in the box, so the sheet receives the same 60.
        QCOMPARE(host.sheetData.Texts[0].trimmed(4), QString(60, QChar(u'あ')));
    }

    // Through the main window's entry: modal, at TextEditPos, and the place
    // is remembered on every way of closing.
    void opensAtTheRememberedPlace_data() {
        // Holds either the object name of a button to click or one of two words, "Escape" and
        // "close", that the handler treats separately.
        QTest::addColumn<QString>("close");
        QTest::newRow("確定") << QStringLiteral("cmdDecision");
        QTest::newRow("ｷｬﾝｾﾙ") << QStringLiteral("cmdCancel");
        QTest::newRow("Esc") << QStringLiteral("Escape");
        QTest::newRow("close box") << QStringLiteral("close");
    }
    void opensAtTheRememberedPlace() {
        QFETCH(QString, close);
        FakeHost host;
        // Stored positions are in twips: 1500 / 15 = 100 and 1200 / 15 = 80 give the expected
        // place on the screen.
        host.settings().view().textEditPos = {1500, 1200};
        QPoint openedAt;
        bool modal = false;
        WhenModalShows([&](QWidget* w) {
            openedAt = w->pos();
            modal = w->isModal() && w->objectName() == QLatin1String("frmTextEdit");
            // Moved before closing, so that the remembered place must differ from the one it
            // opened at: 300 x 15 = 4500 and 200 x 15 = 3000.
            w->move(300, 200);
            Commit(Box(w, 0), QStringLiteral("題"));
            if (close == QLatin1String("Escape"))
                QTest::keyClick(w, Qt::Key_Escape);
            else if (close == QLatin1String("close"))
                w->close();
            else
                Click(Find<QPushButton>(w, close));
        });
        OpenTextEditDialog(host.textEdit(), host.window());
        QVERIFY(modal);
        QCOMPARE(openedAt, QPoint(100, 80));
        QCOMPARE(host.settings().view().textEditPos, (DialogPos{4500, 3000}));
        // Just the 確定 row writes the text and redraws; the other three ways of closing save the
        // position and nothing else.
        const bool confirmed = close == QLatin1String("cmdDecision");
        QCOMPARE(host.sheetData.Texts[0].trimmed(0), confirmed ? QStringLiteral("題") : QString());
        QCOMPARE(host.refreshes, confirmed ? 1 : 0);
        // The dialog is a child of the host's window, so one that was merely hidden would still be
        // found there.
        QVERIFY(!host.window()->findChild<TextEditDialog*>()); // destroyed on closing
    }

    // The rows scroll by the scroll bar, by the wheel, and to a box that
    // receives the focus.
    void itemAreaScrolls() {
        FakeHost host;
        OpenDialog open(host);
        TextEditDialog& d = open.dialog;
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto* bar = Find<QScrollBar>(&d, QStringLiteral("vscItem"));
        QWidget* view = Find<QWidget>(&d, QStringLiteral("picItem"));
        QWidget* content = Find<QWidget>(&d, QStringLiteral("picItemScroll"));
        // The scroll bar counts in twips, not pixels: a single step of 300 is 20 px and a page of
        // 1500 is 100 px.
        QCOMPARE(bar->singleStep(), 300);
        QCOMPARE(bar->pageStep(), 1500);
        // The content (4470 twips) is taller than the viewport.
        QCOMPARE(bar->maximum(), qRound((content->height() - view->height()) * 15.0));
        QVERIFY(bar->maximum() > 0);
        Box(&d, 9)->setFocus();
        QVERIFY(bar->value() > 0);
        // The lower edge of the last box must lie within the viewport, not just part of the box.
        QVERIFY(Box(&d, 9)->mapTo(view, QPoint(0, Box(&d, 9)->height())).y() <= view->height());
        // Going back to the first row checks the scrolling in the upward direction, by the upper
        // edge this time.
        Box(&d, 0)->setFocus();
        QVERIFY(Box(&d, 0)->mapTo(view, QPoint(0, 0)).y() >= 0);
        // Back to the top, so that a value above 0 afterwards can come from the wheel alone.
        bar->setValue(0);
        // A wheel turn that reaches the viewport (from the rows, the window
        // system passes it up to it).
        QWheelEvent wheel(QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        QVERIFY(bar->value() > 0);
        // The content moves up by the bar's value converted to pixels; a value of 300, for
        // example, puts it at y = -20.
        QCOMPARE(content->y(), -qRound(bar->value() / 15.0));
    }

    void helpShowsTopic11() {
        FakeHost host;
        OpenDialog open(host);
        Click(Find<QPushButton>(&open.dialog, QStringLiteral("cmdHelp")));
        QCOMPARE(host.helpTopics, QList<int>{11});
        QVERIFY(open.dialog.isVisible());
    }

    // "Copy" of the third item with option 0 fills the ten boxes; cancelling
    // the text dialog then leaves the sheet as it was.
    void copyToAllItemsThenCancel() {
        FakeHost host;
        OpenDialog open(host);
        TextEditDialog& d = open.dialog;
        Commit(Box(&d, 2), QStringLiteral("共通の題"));
        // Filled in by the handler while the copy dialog is open, and compared after it has
        // closed.
        QString name, title;
        QSize size;
        int items = 0, labels = 0;
        bool firstOption = false;
        // Has to be set up before the Copy click below, which brings up the modal dialog.
        WhenModalShows([&](QWidget* w) {
            name = w->objectName();
            title = w->windowTitle();
            size = w->size();
            items = Find<QComboBox>(w, QStringLiteral("cmdItemCopyItem"))->count();
            labels = Find<QComboBox>(w, QStringLiteral("cmdItemCopyLabel"))->count();
            firstOption = Find<QRadioButton>(w, QStringLiteral("optItemCopy_0"))->isChecked();
            Click(Find<QPushButton>(w, QStringLiteral("cmdDecision")));
        });
        Click(Find<QPushButton>(&d, QStringLiteral("cmdCommonItem_2")));
        QCOMPARE(name, QStringLiteral("frmItemCopy"));
        QVERIFY(firstOption);
        QCOMPARE(title, QStringLiteral("複写先の指定"));
        QCOMPARE(size, QSize(224, 238)); // 3360 x 3570 twips
        QCOMPARE(items, 10);
        // The list offers one entry per label of the stock.
        QCOMPARE(labels, 11); // the OP876 stock
        // The source item counts from 0, while the confirmation names the same row as item 3.
        QCOMPARE(d.copySourceItem(), 2);
        QCOMPARE(host.promptData.asked.size(), 1);
        QCOMPARE(
            host.promptData.asked.first().text,
            QStringLiteral(
                "項目 3 に入力されている設定情報を、すべての項目に複写します、よろしいですか？"));
        QCOMPARE(host.promptData.asked.first().icon, PromptIcon::Question);
        QCOMPARE(host.promptData.asked.first().buttons, PromptButtons::OkCancel);
        // The copy lands in the boxes of the current label first; the sheet is not involved until
        // 更新 or 確定.
        for (int row = 0; row < 10; ++row)
            QCOMPARE(Box(&d, row)->text(), QStringLiteral("共通の題"));
        Click(Find<QPushButton>(&d, QStringLiteral("cmdCancel")));
        for (int row = 0; row < 10; ++row)
            QCOMPARE(host.sheetData.Texts[0].trimmed(row), QString());
    }

    // Cancel in the confirmation keeps the copy dialog open with its choices;
    // OK then copies to the chosen label and closes it.
    void copyToOneLabelAfterACancelledConfirmation() {
        FakeHost host;
        // Answers are used up in order: the first press of 確定 in the copy dialog gets Cancel, the
        // second gets OK.
        host.promptData.answers = {PromptAnswer::Cancel, PromptAnswer::Ok};
        OpenDialog open(host);
        TextEditDialog& d = open.dialog;
        Commit(Box(&d, 1), QStringLiteral("副題"));
        bool openAfterCancel = false;
        bool closedAfterOk = false;
        bool listEnabled = false;
        WhenModalShows([&](QWidget* w) {
            Click(Find<QRadioButton>(w, QStringLiteral("optItemCopy_3")));
            auto* labels = Find<QComboBox>(w, QStringLiteral("cmdItemCopyLabel"));
            // Read after the radio button is clicked, since this option is the one that needs a
            // label chosen from the list.
            listEnabled = labels->isEnabled();
            labels->setCurrentIndex(4);
            Click(Find<QPushButton>(w, QStringLiteral("cmdDecision")));
            // The dialog must still be open and the chosen label kept, so the second press repeats
            // the same request without any new choice.
            openAfterCancel = w->isVisible() && labels->currentIndex() == 4;
            Click(Find<QPushButton>(w, QStringLiteral("cmdDecision")));
            closedAfterOk = !w->isVisible();
        });
        Click(Find<QPushButton>(&d, QStringLiteral("cmdCommonItem_1")));
        QVERIFY(listEnabled);
        QVERIFY(openAfterCancel);
        QVERIFY(closedAfterOk);
        QCOMPARE(host.promptData.asked.size(), 2);
        QCOMPARE(
            host.promptData.asked.last().text,
            QStringLiteral(
                "項目 2 に入力されている設定情報を、レーベル 5 に複写します、よろしいですか？"));
        // Index 4 is label 5 of the message. The copy goes to WorkingTexts because that label's
        // page is not in the boxes.
        QCOMPARE(host.workingData.WorkingTexts[4].trimmed(1), QStringLiteral("副題"));
        // One item is copied and not the whole page, so the other rows of the target label stay
        // empty.
        QCOMPARE(host.workingData.WorkingTexts[4].trimmed(0), QString());
        QCOMPARE(Box(&d, 0)->text(), QString()); // nothing visible changes
        // Opening the target tab shows that the boxes are filled from WorkingTexts, where the copy
        // was put.
        ClickTab(Tabs(&d), 4);
        QCOMPARE(Box(&d, 1)->text(), QStringLiteral("副題"));
    }

    // Enter on a focused button presses that button; Enter in a text box
    // presses 確定.
    void enterKey_data() {
        QTest::addColumn<QString>("focused");
        // A keyword for the expected effect, from which enterKey() derives what must be open,
        // redrawn or shown as help.
        QTest::addColumn<QString>("pressed");
        QTest::newRow("Copy") << "cmdCommonItem_3"
                              << "copy";
        QTest::newRow("ｷｬﾝｾﾙ") << "cmdCancel"
                               << "cancel";
        QTest::newRow("更新") << "cmdUpdate"
                              << "update";
        QTest::newRow("ﾍﾙﾌﾟ") << "cmdHelp"
                              << "help";
        QTest::newRow("text box") << "txtItemEdit_0"
                                  << "decision";
    }
    void enterKey() {
        QFETCH(QString, focused);
        QFETCH(QString, pressed);
        FakeHost host;
        OpenDialog open(host);
        TextEditDialog& d = open.dialog;
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QStringList opened;
        // Cancels the copy dialog at once, so that the row for Copy can finish; in the other rows
        // the handler is not expected to run and is removed afterwards.
        QPointer<QTimer> watch = WhenModalShows([&](QWidget* w) {
            opened << w->objectName();
            Click(Find<QPushButton>(w, QStringLiteral("cmdCancel")));
        });
        EnterOn(Find<QWidget>(&d, focused));
        delete watch;
        // An exact list: Enter on another button must not fall through to a Copy button, and Copy
        // must open its dialog just once.
        QCOMPARE(opened, pressed == QLatin1String("copy")
                             ? QStringList{QStringLiteral("frmItemCopy")}
                             : QStringList{});
        QCOMPARE(d.isVisible(),
                 pressed != QLatin1String("cancel") && pressed != QLatin1String("decision"));
        // 更新 and 確定 both redraw once; together with the visibility check above this tells them
        // apart, as 更新 leaves the dialog open.
        QCOMPARE(host.refreshes,
                 pressed == QLatin1String("update") || pressed == QLatin1String("decision") ? 1
                                                                                            : 0);
        QCOMPARE(host.helpTopics, pressed == QLatin1String("help") ? QList<int>{11} : QList<int>{});
    }
};

// Supplies main() with a QApplication, which the widgets need. The test class is declared in a
// .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestTextEditDialog)
#include "test_text_edit_dialog.moc"
