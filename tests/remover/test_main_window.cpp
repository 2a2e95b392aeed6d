// Purvex's window, menus, About box and message boxes on real widgets, with
// the store in a temporary configuration folder. Modal boxes are driven from
// a timer, as a user would answer them.

#include "remover/about_box.h"
#include "remover/application.h"
#include "remover/main_window.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include "product_names.h"
#include "remover_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>

using namespace purvex;
using torvan::CentredOnScreen;
using torvan::CentredOverOwner;
using torvan::PlaceRange;

namespace {

const QString kTorvane = torvan::test::kWindowTitle;
// The family name that the controls ask for, full-width letters included. The font that the system
// really supplies for it is checked separately.
const QString kFormFont = QStringLiteral("ＭＳ Ｐゴシック");

// Answers the modal windows that open, one step each, in order. A modal
// window that no step expects is recorded and closed, so a test never hangs.
class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    // Create the script before the action that opens a window. A modal box blocks the test
    // function inside its own event loop, but that loop still delivers timer events, so poll()
    // runs every 10 ms and can answer the box. An empty list means that no modal window is
    // expected.
    explicit ModalScript(std::initializer_list<Step> steps) : steps_(steps) {
        connect(&timer_, &QTimer::timeout, this, &ModalScript::poll);
        timer_.start(10);
    }
    // Counts each modal window once, whether a step was waiting for it or not.
    int opened() const { return opened_; }
    int unexpected() const { return unexpected_; }
    // True as soon as the last step has been taken from the queue, even if that step then failed;
    // check unexpected() as well.
    bool done() const { return steps_.empty(); }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer goes on firing while a box is open, so a window that has already been handled
        // is passed over. Without this, one box would use up several steps.
        if (!modal || modal == current_ || !modal->isVisible())
            return;
        // Noted before the step runs, so a window that needs more than one poll to disappear is
        // neither counted nor answered again.
        current_ = modal;
        ++opened_;
        if (steps_.empty()) {
            ++unexpected_;
            modal->close();
            return;
        }
        // Copied because pop_front() destroys the stored function, which must stay alive while it
        // runs.
        const Step step = steps_.front();
        steps_.pop_front();
        step(modal);
        // A failing QVERIFY or QCOMPARE returns only from the step, not from the test function,
        // which still waits for the box. Closing the box here lets the test go on and report the
        // failure.
        if (modal->isVisible()) { // the step failed before it answered
            ++unexpected_;
            modal->close();
        }
    }

    std::deque<Step> steps_;
    // Becomes null when the window is destroyed, so a later window that happens to get the same
    // address still counts as new.
    QPointer<QWidget> current_;
    QTimer timer_;
    int opened_ = 0;
    // Covers two cases: a window that opened when no step was left, and a step that ended with its
    // window still open.
    int unexpected_ = 0;
};

// Gives null both for a window that is not a message box and for a box without that button, so
// callers have to check the result.
QAbstractButton* ButtonOf(QWidget* modal, QMessageBox::StandardButton which) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box ? box->button(which) : nullptr;
}

// Builds a step for later; the button is captured by value because the step runs after this
// function has returned.
ModalScript::Step Press(QMessageBox::StandardButton which) {
    return [which](QWidget* modal) {
        QAbstractButton* button = ButtonOf(modal, which);
        // A missing button fails here and leaves the window open, which poll() then closes and
        // counts as unexpected.
        QVERIFY(button);
        button->click();
    };
}

// Sends the key to the modal window itself and not to one of its buttons, so the window decides
// what the key means.
ModalScript::Step Key(Qt::Key key) {
    return [key](QWidget* modal) { QTest::keyClick(modal, key); };
}

// Checks a message box as the user sees it, then presses one of its buttons.
ModalScript::Step ExpectBox(QString caption, QString text, QMessageBox::Icon icon,
                            QMessageBox::StandardButtons buttons,
                            QMessageBox::StandardButton press) {
    // Everything is captured by value: the parameters are gone by the time the timer runs the
    // step.
    return [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), caption);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->icon(), icon);
        QCOMPARE(box->standardButtons(), buttons);
        // OK is the default in each of these boxes, the confirmation included, so Enter there
        // agrees to the deletion.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
        // A report box has no Cancel button, and button() would return null for it.
        if (buttons.testFlag(QMessageBox::Cancel))
            QCOMPARE(box->button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
        // Reached only when all the checks above passed. After a failed check the box is not
        // answered, and poll() closes it.
        Press(press)(modal);
    };
}

// The confirmation differs from the two reports in more than its text: its caption is "Purvex for
// Win" and it has the question icon, while the reports say "Purvex" and have no icon.
ModalScript::Step ExpectConfirm(const QString& application, QMessageBox::StandardButton press) {
    return ExpectBox(QStringLiteral("Purvex for Win"),
                     QStringLiteral("レジストリから ") + application +
                         QStringLiteral(" の設定情報を削除してもよろしいですか？"),
                     QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, press);
}
ModalScript::Step ExpectDeleted(const QString& application) {
    return ExpectBox(QStringLiteral("Purvex"),
                     QStringLiteral("レジストリから ") + application +
                         QStringLiteral(" の設定情報を削除しました．"),
                     QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok);
}
// This box comes without a confirmation before it, since there is nothing to delete. A script for
// that case therefore has this one step.
ModalScript::Step ExpectNotFound(const QString& application) {
    return ExpectBox(QStringLiteral("Purvex"),
                     QStringLiteral("レジストリに ") + application +
                         QStringLiteral(" の設定情報は見つかりませんでした．"),
                     QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok);
}

// Searches the whole tree below the parent and returns null when no child has both this type and
// this object name.
template <typename T> T* Child(QWidget* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// This single key is enough for Purvex to find settings for Torvane and ask before deleting;
// without it the answer is the "not found" report.
void WriteTorvaneVersion() {
    test::WriteKey(kTorvane, QStringLiteral("Settings"), QStringLiteral("AboutAppVersion"),
                   QStringLiteral("Ver 3.02"));
}
// Looks in the store and not at the window, so it shows what really happened to the settings.
bool TorvaneHasSettings() {
    return test::Keys(kTorvane, QStringLiteral("Settings")).contains("AboutAppVersion");
}

// Types into the list's entry field as a user does: select all, type.
void TypeIntoList(QComboBox* list, const QString& text) {
    // Real key events go to the entry field, so any completion by the list would take effect as it
    // does for a user; setting the text directly would not show that.
    QLineEdit* edit = list->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Runs the application's event loop, as the program's main() does, with
// the action as its first event. Returns the loop's exit code: 0 when the
// program ended by itself, 99 when it was still running after 5 s.
int RunProgram(const std::function<void()>& action) {
    // Without this limit a program that fails to end would keep the test in exec() for good. The
    // exit code 99 keeps that case apart from a normal end with 0.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safety.start(5000);
    // A zero delay still waits for the event loop, so the action runs inside exec(). Run before
    // it, a request to quit would have no loop to end and would be lost.
    QTimer::singleShot(0, action);
    return QApplication::exec();
}

// Allows one pixel either way, because a centred position can fall on a half: a screen 1280 wide
// gives (1280 - 385) / 2 = 447.5, and both 447 and 448 pass.
bool Near(int actual, double expected) {
    return std::abs(actual - expected) <= 1.0;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
    purvex::test::FreshStoreFolder folder_;

    // The tests that send keys need this, as a widget has keyboard focus only while its window is
    // active. A failure here returns from this helper only; the calling test is marked as failed
    // but runs on.
    void showAndActivate(MainWindow& window) {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

private slots:
    void initTestCase() {
        // Runs once before all the tests, so that each window is built with the program's own
        // application settings.
        SetUpApplication(*qApp);
        // The pixel sizes in these tests rest on this: an inch has 1440 twips, so at 96 dots per
        // inch a pixel is 15 twips.
        QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()), 96);
    }
    // Called before each test function and again for each row of its data, so a row never sees
    // what the row before it stored.
    void init() { folder_.renew(); }

    void windowAtStart() {
        // These stand in for the real store and message boxes and record their use, which lets the
        // end of the test show that opening the window touches neither.
        test::WatchedStore store;
        test::ScriptedMessages messages;
        MainWindow window(store, messages);
        QCOMPARE(window.objectName(), QStringLiteral("frmMain"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Purvex for Win"));
        // 5775 x 3120 twips at 15 twips per pixel, and fixed.
        QCOMPARE(window.minimumSize(), QSize(385, 208));
        // The same size as the minimum, which is what keeps the user from resizing the window.
        QCOMPARE(window.maximumSize(), QSize(385, 208));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(Near(window.x() - screen.x(), (screen.width() - 385) / 2.0));
        QVERIFY(Near(window.y() - screen.y(), (screen.height() - 208) / 2.0));

        auto* list = Child<QComboBox>(&window, "cmbAppName");
        QVERIFY(list);
        QVERIFY(list->isEditable());
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        // The order matters as well as the names: other tests choose Torvane by its index, 2.
        QCOMPARE(entries, (QStringList{"Ombrisa for Win", "Dernaut for Win", "Torvane for Win",
                                       "Quillfen for Win"}));
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(list->currentText(), QStringLiteral("Ombrisa for Win"));

        auto* remove = Child<QPushButton>(&window, "cmdDelete");
        auto* exit = Child<QPushButton>(&window, "cmdExit");
        auto* message = Child<QLabel>(&window, "lblMsg");
        QVERIFY(remove && exit && message);
        QCOMPARE(remove->text(), QStringLiteral("削除(&D)"));
        QCOMPARE(exit->text(), QStringLiteral("終了(&X)"));
        // With the exit button as default, Enter in the list ends the program and does not delete
        // anything.
        QVERIFY(exit->isDefault());
        QVERIFY(!remove->isDefault());
        QCOMPARE(message->text(), QStringLiteral("解説：このソフトウェアは、レジストリに登録されて"
                                                 "いる設定情報を削除するツールです．") +
                                      QStringLiteral("ソフトウェアの動作が不安定になったり、設定情"
                                                     "報を初期化したい場合にお使いください．") +
                                      QStringLiteral("\n\n") +
                                      QStringLiteral("使用方法：リストから削除したいソフトウェアを"
                                                     "選択して、削除ボタンを押してください．") +
                                      QStringLiteral("\n"));

        for (QWidget* control : std::initializer_list<QWidget*>{list, remove, exit, message}) {
            // family() gives back the name that was asked for, while QFontInfo names the font in
            // use. The second check therefore needs IPAPGothic on the machine that runs the test.
            QCOMPARE(control->font().family(), kFormFont);
            QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("IPAPGothic"));
        }
        QCOMPARE(list->font().pointSizeF(), 12.0);
        QCOMPARE(remove->font().pointSizeF(), 12.0);
        QCOMPARE(exit->font().pointSizeF(), 12.0);
        QCOMPARE(message->font().pointSizeF(), 9.75);

        // The store is read only when the user asks.
        QVERIFY(store.calls.isEmpty());
        QVERIFY(messages.shown.isEmpty());
    }

    void nothingIsCut() {
        MainWindow window;
        showAndActivate(window);
        auto* message = Child<QLabel>(&window, "lblMsg");
        // The height of 10000 is only room to spare: the text wraps at the label's real width, and
        // the result tells how high it becomes. trimmed() drops the line break at the end, which
        // would otherwise count as an empty line.
        const QRect needed = message->fontMetrics().boundingRect(
            QRect(0, 0, message->width(), 10000), Qt::TextWordWrap, message->text().trimmed());
        QVERIFY2(needed.height() <= message->height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(needed.height()).arg(message->height())));
        for (const char* name : {"cmdDelete", "cmdExit"}) {
            auto* button = Child<QPushButton>(&window, name);
            // sizeHint() is the room a button asks for with its current font and text, so a longer
            // caption or a larger font shows up here.
            QVERIFY(button->width() >= button->sizeHint().width());
            QVERIFY(button->height() >= button->sizeHint().height());
            // geometry() is given in the parent's coordinates, so it is compared with the rect()
            // of the central widget and not with that of the window.
            QVERIFY(window.centralWidget()->rect().contains(button->geometry()));
        }
        auto* list = Child<QComboBox>(&window, "cmbAppName");
        QVERIFY(list->width() >= list->sizeHint().width());
        QVERIFY(!list->geometry().intersects(message->geometry()));
    }

    void menus() {
        MainWindow window;
        const QList<QAction*> top = window.menuBar()->actions();
        QCOMPARE(top.size(), 2);
        QMenu* file = top[0]->menu();
        QMenu* help = top[1]->menu();
        // menu() is null for a plain entry in the menu bar, so this has to come before the two are
        // used.
        QVERIFY(file && help);
        QCOMPARE(file->objectName(), QStringLiteral("mnuFile"));
        QCOMPARE(file->title(), QStringLiteral("ﾌｧｲﾙ(&F)"));
        QCOMPARE(help->objectName(), QStringLiteral("mnuHelp"));
        QCOMPARE(help->title(), QStringLiteral("ﾍﾙﾌﾟ(&H)"));

        const QList<QAction*> fileEntries = file->actions();
        // The separator is an action too, so two commands make three entries.
        QCOMPARE(fileEntries.size(), 3);
        QCOMPARE(fileEntries[0]->objectName(), QStringLiteral("mnuFileDelete"));
        QCOMPARE(fileEntries[0]->text(), QStringLiteral("レジストリの削除(&D)"));
        QVERIFY(fileEntries[1]->isSeparator());
        QCOMPARE(fileEntries[2]->objectName(), QStringLiteral("mnuFileExit"));
        QCOMPARE(fileEntries[2]->text(), QStringLiteral("Purvex を終了する(&X)"));
        QCOMPARE(help->actions().size(), 1);
        QCOMPARE(help->actions()[0]->objectName(), QStringLiteral("mnuHelpAbout"));
        QCOMPARE(help->actions()[0]->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    }

    void enterAndEscEndTheProgram_data() {
        QTest::addColumn<QString>("focus");
        // Keys travel as int, a type QtTest can already store in a data column, and are cast back
        // when pressed. An empty "typed" leaves the list as it is.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::newRow("list, Enter") << "cmbAppName" << int(Qt::Key_Return) << QString();
        QTest::newRow("list, keypad Enter") << "cmbAppName" << int(Qt::Key_Enter) << QString();
        QTest::newRow("list, Esc") << "cmbAppName" << int(Qt::Key_Escape) << QString();
        // The typed name is a complete entry with settings in the store, so this row shows that
        // Enter ends the program even when a deletion would be possible.
        QTest::newRow("list with a typed name, Enter")
            << "cmbAppName" << int(Qt::Key_Return) << "Torvane for Win";
        QTest::newRow("list with a typed name, Esc")
            << "cmbAppName" << int(Qt::Key_Escape) << "Dern";
        QTest::newRow("終了, Enter") << "cmdExit" << int(Qt::Key_Return) << QString();
        QTest::newRow("削除, Esc") << "cmdDelete" << int(Qt::Key_Escape) << QString();
    }
    void enterAndEscEndTheProgram() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, typed);
        // Gives the program something to lose: if a key started a deletion, the check at the end
        // would find the settings gone.
        WriteTorvaneVersion();
        MainWindow window;
        showAndActivate(window);
        auto* list = Child<QComboBox>(&window, "cmbAppName");
        if (!typed.isEmpty())
            TypeIntoList(list, typed);
        QWidget* target = window.findChild<QWidget*>(focus);
        target->setFocus();
        // Focus may arrive only after some events have been handled, so this keeps handling them
        // until it does or the time runs out.
        QTRY_VERIFY(target->hasFocus());

        // No window is expected; one that opens is closed and counted, so it cannot block the
        // loop.
        ModalScript script{};
        // The focus widget is looked up when the key is sent, inside the running loop. The result
        // 0 means that the loop ended by itself, not through the 5 s limit.
        QCOMPARE(RunProgram([key] { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }),
                 0);
        QVERIFY(!window.isVisible());
        QCOMPARE(script.opened(), 0);
        QCOMPARE(list->count(), 4); // nothing typed was added to the list
        QVERIFY(TorvaneHasSettings());
    }

    void enterOnTheFocusedDeleteButtonDeletes() {
        MainWindow window;
        showAndActivate(window);
        auto* remove = Child<QPushButton>(&window, "cmdDelete");
        remove->setFocus();
        QTRY_VERIFY(remove->hasFocus());
        // The store is empty in this test, so pressing the button leads straight to the "not
        // found" report.
        ModalScript script{ExpectNotFound(QStringLiteral("Ombrisa for Win"))};
        QTest::keyClick(remove, Qt::Key_Return);
        QTRY_VERIFY(script.done());
        QCOMPARE(script.unexpected(), 0);
        // The exit button is the default, so this shows that Enter went to the focused button
        // instead.
        QVERIFY(window.isVisible());
    }

    void deleteWithRealMessageBoxes() {
        WriteTorvaneVersion();
        // A second section under the same application shows how far the deletion reaches:
        // "Settings" goes and "Other" stays.
        test::WriteKey(kTorvane, QStringLiteral("Other"), QStringLiteral("Kept"),
                       QStringLiteral("1"));
        MainWindow window;
        showAndActivate(window);
        Child<QComboBox>(&window, "cmbAppName")->setCurrentIndex(2);
        {
            // The script lives only in this block. If it were still polling later, it would
            // compete with the next script for the same box and close it as unexpected.
            ModalScript script{ExpectConfirm(kTorvane, QMessageBox::Ok), ExpectDeleted(kTorvane)};
            QTest::mouseClick(Child<QPushButton>(&window, "cmdDelete"), Qt::LeftButton);
            // Can be checked at once, because the click returns only after both boxes have been
            // answered.
            QCOMPARE(script.opened(), 2);
            QCOMPARE(script.unexpected(), 0);
        }
        QVERIFY(!test::Sections(kTorvane).contains(QStringLiteral("Settings")));
        QVERIFY(test::Sections(kTorvane).contains(QStringLiteral("Other")));
        {
            // The menu entry does the same, and looks again.
            ModalScript script{ExpectNotFound(kTorvane)};
            // Torvane is still chosen but its settings are gone, so there is one report and no
            // confirmation; a result remembered from the first deletion would show up here.
            window.findChild<QAction*>(QStringLiteral("mnuFileDelete"))->trigger();
            QCOMPARE(script.opened(), 1);
            QCOMPARE(script.unexpected(), 0);
        }
        QVERIFY(window.isVisible());
    }

    void declinedConfirmationDeletesNothing_data() {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("キャンセル") << false;
        QTest::newRow("Esc") << true;
    }
    void declinedConfirmationDeletesNothing() {
        QFETCH(bool, byEsc);
        WriteTorvaneVersion();
        MainWindow window;
        showAndActivate(window);
        auto* list = Child<QComboBox>(&window, "cmbAppName");
        list->setCurrentIndex(2);
        // The Esc row does not look at the box's text, only at what the key does; the other row
        // checks the whole box before it presses Cancel.
        ModalScript script{byEsc ? ModalScript::Step(Key(Qt::Key_Escape))
                                 : ExpectConfirm(kTorvane, QMessageBox::Cancel)};
        QTest::mouseClick(Child<QPushButton>(&window, "cmdDelete"), Qt::LeftButton);
        // A report after the refusal would have made this 2.
        QCOMPARE(script.opened(), 1); // and no report after it
        QCOMPARE(script.unexpected(), 0);
        QVERIFY(TorvaneHasSettings());
    }

    void typedNameThatMatchesNoEntryDoesNothing() {
        WriteTorvaneVersion();
        MainWindow window;
        showAndActivate(window);
        auto* list = Child<QComboBox>(&window, "cmbAppName");
        auto* remove = Child<QPushButton>(&window, "cmdDelete");
        // The start of an entry, the whole name in other letter case, and a still shorter start:
        // neither part of a name nor a different case may count as a match.
        for (const QString& typed : {QStringLiteral("Torvane"), QStringLiteral("torvane for win"),
                                     QStringLiteral("Tor")}) {
            TypeIntoList(list, typed);
            QCOMPARE(list->currentText(), typed); // nothing was completed
            // Made anew in each round, so opened() counts only the windows of that round.
            ModalScript script{};
            QTest::mouseClick(remove, Qt::LeftButton);
            // Leaves time for about five polls, so that a box which opens late would still be
            // noticed.
            QTest::qWait(50);
            QCOMPARE(script.opened(), 0);
        }
        QCOMPARE(list->count(), 4);
        QVERIFY(TorvaneHasSettings());

        // The whole name typed is that entry.
        TypeIntoList(list, kTorvane);
        // Cancel is enough here, as the confirmation alone shows that the typed name was accepted.
        ModalScript script{ExpectConfirm(kTorvane, QMessageBox::Cancel)};
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(script.opened(), 1);
        QCOMPARE(script.unexpected(), 0);
    }

    void exitEntryAndButtonCloseTheWindow() {
        // Each way needs a window of its own, since the first round ends with its window closed.
        for (const bool byMenu : {true, false}) {
            MainWindow window;
            showAndActivate(window);
            // Capturing by reference is fine here: RunProgram() returns before the window goes out
            // of scope.
            QCOMPARE(RunProgram([&] {
                         if (byMenu)
                             window.findChild<QAction*>(QStringLiteral("mnuFileExit"))->trigger();
                         else
                             QTest::mouseClick(Child<QPushButton>(&window, "cmdExit"),
                                               Qt::LeftButton);
                     }),
                     0);
            QVERIFY(!window.isVisible());
        }
    }

    void aboutBox_data() {
        QTest::addColumn<int>("closeBy"); // 0 OK clicked, 1 Enter, 2 Esc, 3 close box
        QTest::newRow("OK") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("Esc") << 2;
        QTest::newRow("close box") << 3;
    }
    void aboutBox() {
        QFETCH(int, closeBy);
        MainWindow window;
        showAndActivate(window);
        // Taken with its frame, because the About box is centred by the outer edges of both
        // windows.
        const QRect main = window.frameGeometry();
        // The step uses the test's local variables by reference, which works because it runs while
        // trigger() below is still waiting for the box.
        ModalScript script{[&](QWidget* modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("frmAbout"));
            QCOMPARE(modal->windowTitle(),
                     QStringLiteral("Purvex for Win") + QStringLiteral(" のバージョン情報"));
            QCOMPARE(modal->minimumSize(), QSize(416, 147)); // 6240 x 2205 twips
            QCOMPARE(modal->maximumSize(), QSize(416, 147));
            QVERIFY(!modal->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!modal->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            QCOMPARE(modal->parentWidget(), &window); // a dialog: not in the task bar
            // Frame centred over frame.
            const QRect frame = modal->frameGeometry();
            // The owner's position is added because both frames are in screen coordinates; half
            // the difference in width is the space on either side.
            QVERIFY(Near(frame.x(), main.x() + (main.width() - frame.width()) / 2.0));
            QVERIFY(Near(frame.y(), main.y() + (main.height() - frame.height()) / 2.0));
            QCOMPARE(Child<QLabel>(modal, "lblAppname")->text(), QStringLiteral("Purvex for Win"));
            QCOMPARE(Child<QLabel>(modal, "lblAppVersion")->text(), QStringLiteral("Ver 1.02"));
            QVERIFY(!Child<QLabel>(modal, "ImgAboutIcon")->pixmap().isNull());
            for (const char* name :
                 {"lblAppname", "lblAppVersion", "lblLegalNotice", "lblNotice"}) {
                auto* label = Child<QLabel>(modal, name);
                QVERIFY2(label && !label->text().isEmpty(), name);
                QVERIFY2(modal->rect().contains(label->geometry()), name);
                // With no flags the text is not wrapped, so each line has to fit the label's width
                // as it stands.
                const QRect needed = label->fontMetrics().boundingRect(
                    QRect(0, 0, label->width(), 10000), 0, label->text());
                QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                         name);
            }
            auto* ok = Child<QPushButton>(modal, "cmdOk");
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            QVERIFY(ok->isDefault());
            // Reached only when the checks above passed; each row closes the box in one way, and
            // all four must have the same result.
            switch (closeBy) {
            case 0:
                ok->click();
                break;
            case 1:
                QTest::keyClick(modal, Qt::Key_Return);
                break;
            case 2:
                QTest::keyClick(modal, Qt::Key_Escape);
                break;
            default:
                modal->close();
            }
        }};
        // Returns only when the box has closed, so the counts can be read straight after it.
        window.findChild<QAction*>(QStringLiteral("mnuHelpAbout"))->trigger();
        QCOMPARE(script.opened(), 1);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(window.findChildren<AboutBox*>().size(), 0); // destroyed when it closed
    }

    // The position is the owner's, plus half the difference in size, kept within the screen. For
    // "centred", x is 3000 + (5775 - 6240) / 2 = 2767.5, which becomes 2768, and y is 3000 + (3120
    // - 2205) / 2 = 3457.5, which becomes 3458.
    void aboutBoxStaysOnTheScreen_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QPoint>("expected");
        const QSize screen(12000, 9000);
        Q_UNUSED(screen);
        // Box 6240 x 2205 twips on a screen of 12000 x 9000.
        QTest::newRow("centred") << QRect(3000, 3000, 5775, 3120) << QPoint(2768, 3458);
        QTest::newRow("half rounds to even") << QRect(3001, 3001, 5776, 3121) << QPoint(2769, 3459);
        // Centring alone would give x = 8767.5, but the box may start no further right than 12000
        // - 6240 = 5760.
        QTest::newRow("past the right edge") << QRect(9000, 3000, 5775, 3120) << QPoint(5760, 3458);
        // The same limit downwards: 8457.5 is cut to 9000 - 2205 = 6795, while x keeps its centred
        // value.
        QTest::newRow("past the bottom edge")
            << QRect(3000, 8000, 5775, 3120) << QPoint(2768, 6795);
        // Centring gives a negative x here, and a negative y in the next row; each is raised to 0,
        // and the other coordinate is not affected.
        QTest::newRow("left of the screen") << QRect(-3000, 3000, 5775, 3120) << QPoint(0, 3458);
        QTest::newRow("above the screen") << QRect(3000, -2000, 5775, 3120) << QPoint(2768, 0);
    }
    void aboutBoxStaysOnTheScreen() {
        QFETCH(QRect, owner);
        QFETCH(QPoint, expected);
        // Works on plain numbers in twips with no window open, so the result does not depend on
        // the screen that runs the test.
        QCOMPARE(
            CentredOverOwner(owner, QSize(6240, 2205), QSize(12000, 9000), PlaceRange::Unbounded),
            expected);
    }

    void mainWindowCentredOnTheScreen() {
        // Across, (12000 - 5775) / 2 = 3112.5 has to become 3112 and not 3113; down, (9000 - 3120)
        // / 2 is exactly 2940.
        QCOMPARE(CentredOnScreen(QSize(5775, 3120), QSize(12000, 9000)), QPoint(3112, 2940));
        // The larger screen has a half across as well: 11512.5 becomes 11512.
        QCOMPARE(CentredOnScreen(QSize(5775, 3120), QSize(28800, 16200)), QPoint(11512, 6540));
    }

    void programIcon() {
        const QIcon icon = ProgramIcon();
        QVERIFY(!icon.isNull());
        // An icon can be non-null and still lack this size, so the size is checked on its own.
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        QVERIFY(!QApplication::windowIcon().isNull());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
