// Purvex against what the label printer's own settings code writes: after
// deleting its settings, the next start of the label printer is a first run
// again.

#include "remover/delete_settings.h"
#include "settings/label_settings.h"

#include "product_names.h"
#include "remover_fixture.h"
#ifdef Q_OS_WIN
#include "settings_store/registry_root.h"
#endif

#include <QtTest>

using namespace purvex;

namespace {

// Counts the keys that the label printer writes.
class CountingStore : public torvan::SettingsStore {
public:
    // Holds one entry per key passed to a write, in write order and with repeats kept, so size()
    // counts writes and last() is the final one.
    QStringList written;
    bool write(const QString& application, const QString& section, const QString& key,
               const QString& value) override {
        // Noted first, then passed on: the value must really reach the store, or the next start
        // could not find it and would look like a first run too.
        written << key;
        return torvan::SettingsStore::write(application, section, key, value);
    }
    bool writeAll(const QString& application, const QString& section,
                  const torvan::KeyValues& values) override {
        // A batch is counted by its entries and not as one call, so both ways of writing add up in
        // the same unit.
        for (const auto& entry : values)
            written << entry.first;
        return torvan::SettingsStore::writeAll(application, section, values);
    }
};

// One start of the label printer, as far as its settings go.
QStringList StartLabelPrinter() {
    // A new object for each start, so the count begins at zero; what one start leaves for the next
    // is in the store itself.
    CountingStore store;
    torvan::LabelSettings settings(store);
    torvan::LabelSheet sheet;
    settings.CheckSettingsVersion(sheet, torvan::FirstRunGeometry{});
    return store.written;
}

} // namespace

class TestLabelPrinterFirstRun : public QObject {
    Q_OBJECT
    purvex::test::FreshStoreFolder folder_;

private slots:
    // QtTest calls this before each test function, so settings left by one test cannot turn
    // another test's first start into a later one.
    void init() { folder_.renew(); }

    void deletionMakesTheNextStartAFirstRun() {
        const QString torvane = torvan::test::kWindowTitle;
        // On the empty store the first start writes its 226 keys.
        QCOMPARE(StartLabelPrinter().size(), 226);
        QVERIFY(StartLabelPrinter().isEmpty()); // a later start writes nothing
        // The user's own choices since the first run.
        test::WriteKey(torvane, QStringLiteral("Settings"), QStringLiteral("MainViewZoomType"),
                       QStringLiteral("3"));
        // Both values differ from the first-run value "1" checked at the end, so finding "1" there
        // shows that the old choices went and were written afresh.
        test::WriteKey(torvane, QStringLiteral("Settings"), QStringLiteral("MainGridLine"),
                       QStringLiteral("0"));

        SharedSettingsStore store;
        test::ScriptedMessages messages;
        QCOMPARE(DeleteProductSettings(torvane, store, messages), DeleteOutcome::Deleted);
        // The confirmation and the report.
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(messages.shown[0].text.contains(torvane));
        QVERIFY(!test::Sections(torvane).contains(QStringLiteral("Settings")));

        const QStringList written = StartLabelPrinter();
        QCOMPARE(written.size(), 226);
        QCOMPARE(written.last(), QStringLiteral("AboutAppVersion"));
        // The section was gone before this start, so 226 stored keys after 226 writes means that
        // no key was written twice.
        QCOMPARE(test::Keys(torvane, QStringLiteral("Settings")).size(), 226);
        torvan::SettingsStore shared;
        QCOMPARE(
            shared.read(torvane, QStringLiteral("Settings"), QStringLiteral("AboutAppVersion")),
            QStringLiteral("Ver 3.02"));
        QCOMPARE(
            shared.read(torvane, QStringLiteral("Settings"), QStringLiteral("MainViewZoomType")),
            QStringLiteral("1"));
        QCOMPARE(shared.read(torvane, QStringLiteral("Settings"), QStringLiteral("MainGridLine")),
                 QStringLiteral("1"));
    }

    void bothProgramsUseTheSameStoreFile() {
        const QString torvane = torvan::test::kWindowTitle;
        StartLabelPrinter();
#ifdef Q_OS_WIN
        QCOMPARE(torvan::SettingsStore::location(torvane), QStringLiteral("HKEY_CURRENT_USER\\") +
                                                               torvan::RegistryRoot() +
                                                               QStringLiteral("\\Torvane for Win"));
#else
        QCOMPARE(torvan::SettingsStore::location(torvane),
                 folder_.path() +
                     QStringLiteral("/VB and VBA Program Settings/Torvane for Win.ini"));
        QVERIFY(QFile::exists(torvan::SettingsStore::location(torvane)));
#endif
        // Reads through Purvex's own store class what the label printer's class wrote; equal
        // locations alone would not show that the two agree on sections and keys.
        SharedSettingsStore store;
        QCOMPARE(store.read(torvane, QStringLiteral("Settings"), QStringLiteral("AboutAppVersion")),
                 QStringLiteral("Ver 3.02"));
    }
};

QTEST_GUILESS_MAIN(TestLabelPrinterFirstRun)
#include "test_label_printer_first_run.moc"
