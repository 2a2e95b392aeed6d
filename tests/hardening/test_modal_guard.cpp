// No second command starts while a message box or a dialog of the main
// window is open: double clicks, right clicks and shortcuts reach the
// program through the window system, as a user's do, while the print
// confirmation or the item text dialog waits for an answer. Real message
// boxes and dialogs, on the offscreen platform.
#include "main_window_fixture.h"
#include "modal_driver.h"
#include "temp_config.h"
#include "ui/main/application.h"
#include "window_test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace torvan;
using namespace torvan::test;

namespace {

// A main window with the program's own message boxes.
struct RealWindow {
    SettingsStore store;
    std::unique_ptr<MainWindow> window;
    RealWindow() {
        MainWindowServices services;
        services.store = &store;
        services.endProgram = [] {};
        services.helpFolder = QStringLiteral(TORVAN_HELP_DIR);
        window = std::make_unique<MainWindow>(services);
        window->Start();
    }
    QWidget* paper() const { return window->findChild<QWidget*>(QStringLiteral("picPaper")); }
    QWindow* handle() const { return window->windowHandle(); }
    // The middle of the part of the sheet that the window shows.
    QPoint paperCentre() const {
        const QRect onWindow(paper()->mapTo(window.get(), QPoint(0, 0)), paper()->size());
        const QWidget* central = window->centralWidget();
        const QRect shown(central->mapTo(window.get(), QPoint(0, 0)), central->size());
        return (onWindow & shown).center();
    }
};

// Watches for any modal window other than the one that is open, and for a
// shown popup menu, from inside whatever event loop runs; closes what it
// finds, so that a fault shows as a count instead of a hang.
class SecondCommandWatch {
public:
    explicit SecondCommandWatch(QWidget* open) : open_(open) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(5);
    }
    int found() const { return found_; }
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != open_) {
            ++found_;
            qWarning("a second modal window opened: %s", qPrintable(modal->objectName()));
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu*>(w) && w->isVisible()) {
                ++found_;
                qWarning("a popup menu opened");
                w->close();
            }
        }
    }

private:
    QPointer<QWidget> open_;
    QTimer timer_;
    int found_ = 0;
};

// What a user can do to the main window while something modal is open: a
// double click and a right click on the sheet, and the shortcuts of print,
// open, save and New, typed into the main window and into the open window.
void PokeAtTheMainWindow(RealWindow& r, QWidget* open) {
    QWindow* main = r.handle();
    const QPoint at = r.paperCentre();
    QTest::mouseDClick(main, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(main, Qt::RightButton, Qt::NoModifier, at);
    for (QWindow* target : {main, open->windowHandle()}) {
        for (const Qt::Key key : {Qt::Key_P, Qt::Key_O, Qt::Key_S, Qt::Key_N})
            QTest::keyClick(target, key, Qt::ControlModifier);
    }
    QTest::qWait(50);
}

} // namespace

class TestModalGuard : public QObject {
    Q_OBJECT

private slots:
    void init() { EraseStore(); }

    void nothingStartsDuringThePrintConfirmation() {
        RealWindow r;
        QVERIFY(QTest::qWaitForWindowExposed(r.window.get()));
        int seen = 0;
        int second = -1;
        WhenModal(ModalOfType<QMessageBox>(), [&](QWidget* box) {
            ++seen;
            SecondCommandWatch watch(box);
            PokeAtTheMainWindow(r, box);
            watch.look();
            second = watch.found();
            // Cancel: nothing is printed.
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Cancel)->click();
        });
        // Ctrl+P, as a user types it into the main window.
        QTest::keyClick(r.handle(), Qt::Key_P, Qt::ControlModifier);
        QTRY_COMPARE(seen, 1);
        QCOMPARE(second, 0);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(!r.window->sheet().isModified());
    }

    // OK in the confirmation with no printer: the printer message is the
    // second box, and nothing starts while it is open either.
    void nothingStartsDuringThePrinterMessage() {
        RealWindow r;
        QVERIFY(QTest::qWaitForWindowExposed(r.window.get()));
        QString message;
        int second = -1;
        WhenModal(ModalOfType<QMessageBox>(), [&](QWidget* confirmation) {
            WhenModal(
                [confirmation](QWidget* w) {
                    return w != confirmation && qobject_cast<QMessageBox*>(w);
                },
                [&](QWidget* box) {
                    message = qobject_cast<QMessageBox*>(box)->text();
                    SecondCommandWatch watch(box);
                    PokeAtTheMainWindow(r, box);
                    watch.look();
                    second = watch.found();
                    qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                });
            qobject_cast<QMessageBox*>(confirmation)->button(QMessageBox::Ok)->click();
        });
        QTest::keyClick(r.handle(), Qt::Key_P, Qt::ControlModifier);
        QTRY_COMPARE(message, QStringLiteral("プリンタに問題があります."));
        QCOMPARE(second, 0);
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(r.window->focusWidget(), r.paper());
    }

    void nothingStartsDuringTheItemTextDialog() {
        RealWindow r;
        QVERIFY(QTest::qWaitForWindowExposed(r.window.get()));
        int seen = 0;
        int second = -1;
        WhenModal(ModalNamed(QStringLiteral("frmTextEdit")), [&](QWidget* dialog) {
            ++seen;
            SecondCommandWatch watch(dialog);
            PokeAtTheMainWindow(r, dialog);
            watch.look();
            second = watch.found();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        // The double click on the sheet that opens the dialog.
        QTest::mouseDClick(r.handle(), Qt::LeftButton, Qt::NoModifier, r.paperCentre());
        QTRY_COMPARE(seen, 1);
        QCOMPARE(second, 0);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The window is free again: the next double click opens the dialog
        // once more.
        WhenModal(ModalNamed(QStringLiteral("frmTextEdit")), [&](QWidget* dialog) {
            ++seen;
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseDClick(r.handle(), Qt::LeftButton, Qt::NoModifier, r.paperCentre());
        QTRY_COMPARE(seen, 2);
    }
};

TORVAN_UI_TEST_MAIN(TestModalGuard)

#include "test_modal_guard.moc"
