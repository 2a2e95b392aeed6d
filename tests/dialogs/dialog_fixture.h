#pragma once
// What the editing dialog tests share: a main window stand-in that gives the
// dialogs what they work on, over a real settings store in a temporary
// folder, and helpers that drive modal dialogs and type as a user would.

#include "model/label_sheet.h"
#include "model/stock_catalogue.h"
#include "scripted_prompt.h"
#include "settings/label_settings.h"
#include "settings_store/settings_store.h"
#include "temp_config.h"
#include "ui/dialogs/editing_dialogs.h"
#include "ui/dialogs/item_setting_dialog.h"
#include "ui/dialogs/pos_correct_dialog.h"
#include "ui/dialogs/text_edit_dialog.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace torvan::test {

class FakeCaption : public CaptionOwner {
public:
    QString text = QStringLiteral("無題 - Torvane for Win");
    QString caption() const override { return text; }
    void setCaption(const QString& caption) override { text = caption; }
};

// The main window as the dialogs see it, over a settings store of its own in
// a fresh temporary folder. The sheet starts as the factory default sheet on
// the given stock.
class FakeHost {
public:
    explicit FakeHost(const QString& stock = DefaultStockName()) : labelSettings(store) {
        FactoryDefaults(sheetData);
        sheetData.LabelStyle = stock;
        ApplyLabelCount(sheetData);
        mainWindow.setObjectName(QStringLiteral("frmMain"));
        // Inside the 800 x 600 screen of the offscreen platform.
        mainWindow.setGeometry(50, 40, 700, 540);
        mainWindow.show();
    }

    virtual ~FakeHost() = default;

    LabelSettings& settings() { return labelSettings; }
    virtual UserPrompt& prompt() { return promptData; }
    QWidget* window() { return &mainWindow; }

    TextEditContext textEdit() {
        return {.sheet = sheetData,
                .working = workingData,
                .place = labelSettings.view().textEditPos,
                .prompt = prompt(),
                .markModified = [this] { MarkModified(sheetData, captionData); },
                .refreshSheetView = [this] { ++refreshes; },
                .showHelpTopic = [this](int topic) { helpTopics.append(topic); }};
    }
    ItemSettingContext itemSetting() {
        return {.sheet = sheetData,
                .working = workingData,
                .place = labelSettings.view().itemSettingPos,
                .prompt = prompt(),
                .markModified = [this] { MarkModified(sheetData, captionData); },
                .refreshSheetView = [this] { ++refreshes; },
                .saveDefaultSheet =
                    [this](const LabelSheet& sheet) { labelSettings.SaveDefaultSheet(sheet); },
                .showHelpTopic = [this](int topic) { helpTopics.append(topic); },
                .openPosCorrection =
                    [this](QWidget* owner) { OpenPosCorrectDialog(posCorrect(), owner); }};
    }
    PosCorrectContext posCorrect() {
        return {.sheet = sheetData,
                .mainWindow = &mainWindow,
                .beep = [this] { prompt().beep(); },
                .markModified = [this] { MarkModified(sheetData, captionData); },
                .saveDefaultCorrection =
                    [this](int x, int y) { labelSettings.SaveDefaultCorrection(x, y); },
                .showHelpTopic = [this](int topic) { helpTopics.append(topic); }};
    }

    QString storedKey(const QString& key) const {
        return store.read(LabelSettings::application(), LabelSettings::section(), key);
    }

    TempConfig config; // first: the store below lives in it
    LabelSheet sheetData;
    WorkingSheet workingData;
    SettingsStore store;
    LabelSettings labelSettings;
    ScriptedPrompt promptData;
    FakeCaption captionData;
    int refreshes = 0;
    QList<int> helpTopics;
    QWidget mainWindow;
};

// A dialog open over a host, shown as exec() would show it; Context is the
// host's function that hands the dialog what it works on.
template <typename Dialog, auto Context> struct OpenDialogOver {
    explicit OpenDialogOver(FakeHost& host) : dialog((host.*Context)(), host.window()) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qFatal("the dialog did not show");
    }
    Dialog dialog;
};

// The same, also made the active window, so that keys reach it.
template <typename Dialog, auto Context> struct ActiveDialogOver : OpenDialogOver<Dialog, Context> {
    explicit ActiveDialogOver(FakeHost& host) : OpenDialogOver<Dialog, Context>(host) {
        this->dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&this->dialog))
            qFatal("the dialog did not become active");
    }
};

// Runs drive(dialog) as soon as a modal widget other than the one that is
// modal now shows; for dialogs that real code opens with exec(). Deleting the
// returned timer stops the watch.
inline QTimer* WhenModalShows(std::function<void(QWidget*)> drive) {
    QWidget* below = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, below, drive] {
        QWidget* now = QApplication::activeModalWidget();
        if (!now || now == below || !now->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        drive(now);
    });
    timer->start();
    return timer;
}

// Clicks a control as the user does.
inline void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

template <typename T> T* Find(const QWidget* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Types text into a box the way an input method commits it: one commit
// string, so that Japanese text needs no key codes.
inline void Commit(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

// Types one character at a time as key presses.
inline void TypeKeys(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Gives a control the keyboard focus as Tab does and presses Enter there.
inline void EnterOn(QWidget* widget) {
    widget->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(widget->window()))
        qFatal("the window of %s is not active", qPrintable(widget->objectName()));
    widget->setFocus(Qt::TabFocusReason);
    if (!widget->hasFocus())
        qFatal("%s takes no focus", qPrintable(widget->objectName()));
    QTest::keyClick(widget, Qt::Key_Return);
}

// Clicks a tab as the user does.
inline void ClickTab(QTabBar* bar, int index) {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

} // namespace torvan::test
