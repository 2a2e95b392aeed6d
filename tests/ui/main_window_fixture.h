/*
 * Builds a real MainWindow on a settings store and a prompt that the fixture itself owns, and
 * passes them to it by address as services. The free functions reach the same label settings
 * through store objects of their own, so a test can plant values before the window is made and
 * look afterwards at what it saved. A TempConfig or FreshStoreFolder has to exist first, or they
 * would work on the user's own settings.
 */
#pragma once
// A main window over a temporary settings store, with scripted message
// boxes, and the program's end counted instead of done.

#include "model/stock_catalogue.h"
#include "raw_store.h"
#include "scripted_prompt.h"
#include "settings/label_settings.h"
#include "settings_store/settings_store.h"
#include "ui/main/main_window.h"
#include "window_placement/twips.h"

#include <QSettings>
#include <QtTest>

#include <memory>

namespace torvan::test {

inline QString StoreKey(const QString& key) {
    SettingsStore store;
    return store.read(LabelSettings::application(), LabelSettings::section(), key);
}

inline void WriteStoreKey(const QString& key, const QString& value) {
    SettingsStore store;
    if (!store.write(LabelSettings::application(), LabelSettings::section(), key, value))
        qFatal("could not write the settings store");
}

inline void EraseStore() {
    SettingsStore store;
    if (!store.deleteSection(LabelSettings::application(), LabelSettings::section()))
        qFatal("could not empty the settings store");
}

inline int StoredKeyCount() {
    // Read past SettingsStore, so that keys left behind by a faulty write or delete of that class
    // are counted too.
    const std::unique_ptr<QSettings> raw = RawStore(LabelSettings::application());
    raw->beginGroup(LabelSettings::section());
    return int(raw->allKeys().size());
}

struct MainWindowFixture {
    SettingsStore store;
    ScriptedPrompt prompt;
    int ended = 0;
    // Declared last and so destroyed first, while the store and the prompt it points to still
    // live.
    std::unique_ptr<MainWindow> window;

    explicit MainWindowFixture(FileDialogs* dialogs = nullptr, bool start = true) {
        MainWindowServices services;
        services.store = &store;
        services.prompt = &prompt;
        services.fileDialogs = dialogs;
        services.endProgram = [this] { ++ended; };
        services.helpFolder = QStringLiteral(TORVAN_HELP_DIR);
        window = std::make_unique<MainWindow>(services);
        if (start) {
            window->Start();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
    }
    MainWindow& w() { return *window; }
    template <typename T = QWidget> T* child(const QString& name) {
        return window->findChild<T*>(name);
    }
    QAction* action(const QString& name) { return window->findChild<QAction*>(name); }
    QWidget* paper() { return child(QStringLiteral("picPaper")); }
};

} // namespace torvan::test
