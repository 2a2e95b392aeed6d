// The deletion dialogue of Purvex against a real store in a temporary
// configuration folder: what is read, what is asked, what is deleted.

#include "remover/delete_settings.h"
#include "remover/products.h"

#include "file_bytes.h"
#include "named_pipe.h"
#include "product_names.h"
#include "remover_fixture.h"

#include <QtTest>

#include <memory>

using namespace purvex;
using purvex::test::ScriptedMessages;
using purvex::test::WatchedStore;

namespace {

// The key that decides whether a product has settings: it must hold a non-empty value in the
// section tested for that product.
const QString kVersionKey = QStringLiteral("AboutAppVersion");

// The texts are spelt out here again instead of being taken from the program, so a change of
// wording there fails these tests until both agree.
QString NotFoundText(const QString& application) {
    return QStringLiteral("レジストリに ") + application +
           QStringLiteral(" の設定情報は見つかりませんでした．");
}
QString ConfirmText(const QString& application) {
    return QStringLiteral("レジストリから ") + application +
           QStringLiteral(" の設定情報を削除してもよろしいですか？");
}
QString DeletedText(const QString& application) {
    return QStringLiteral("レジストリから ") + application +
           QStringLiteral(" の設定情報を削除しました．");
}

// A QCOMPARE that fails returns from this helper alone. The calling test is marked as failed but
// carries on with its next statement, so it must not rely on the helper having stopped it.
void ExpectNotFound(const torvan::PromptRequest& m, const QString& application) {
    QCOMPARE(m.text, NotFoundText(application));
    QCOMPARE(m.title, QStringLiteral("Purvex"));
    QCOMPARE(m.buttons, torvan::PromptButtons::Ok);
    QCOMPARE(m.icon, torvan::PromptIcon::None);
}
// The question differs from the reports in more than its text: its title is the longer "Purvex for
// Win", and it has a Cancel button and an icon.
void ExpectConfirm(const torvan::PromptRequest& m, const QString& application) {
    QCOMPARE(m.text, ConfirmText(application));
    QCOMPARE(m.title, QStringLiteral("Purvex for Win"));
    QCOMPARE(m.buttons, torvan::PromptButtons::OkCancel);
    QCOMPARE(m.icon, torvan::PromptIcon::Question);
}
void ExpectDeleted(const torvan::PromptRequest& m, const QString& application) {
    QCOMPARE(m.text, DeletedText(application));
    QCOMPARE(m.title, QStringLiteral("Purvex"));
    QCOMPARE(m.buttons, torvan::PromptButtons::Ok);
    QCOMPARE(m.icon, torvan::PromptIcon::None);
}

} // namespace

// Follows DeleteProductSettings through its stages: match the name against the product list, read
// the version key, ask, delete the product's sections in order, then read the key again to decide
// what to report. Each test prepares the store files directly, scripts the answers and checks
// three things: the outcome, the messages shown and what is left in the store.
class TestDeleteSettings : public QObject {
    Q_OBJECT
    purvex::test::FreshStoreFolder folder_;

private slots:
    // Qt Test calls this before each test function and each data row. Without it, sections left by
    // one row would upset exact comparisons such as the one for the remaining sections.
    void init() { folder_.renew(); }

    void listHoldsTheFourProductsInOrder() {
        QStringList names;
        for (const Product& p : Products())
            names << p.application;
        // DeleteProductSettings accepts exactly these names, and the order counts in this
        // comparison.
        QCOMPARE(names, (QStringList{"Ombrisa for Win", "Dernaut for Win", "Torvane for Win",
                                     "Quillfen for Win"}));
    }

    void deletesTheSettingsOfEachProduct_data() {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("tested");
        // "tested" is the section in which the version key is looked for, "deleted" the sections
        // that go. They differ for Quillfen alone, where Control decides and Pos is removed with
        // it.
        QTest::addColumn<QStringList>("deleted");
        QTest::newRow("Ombrisa") << "Ombrisa for Win"
                                 << "Settings" << QStringList{"Settings"};
        QTest::newRow("Dernaut") << "Dernaut for Win"
                                 << "Settings" << QStringList{"Settings"};
        QTest::newRow("Torvane") << "Torvane for Win"
                                 << "Settings" << QStringList{"Settings"};
        QTest::newRow("Quillfen") << "Quillfen for Win"
                                  << "Control" << QStringList{"Control", "Pos"};
    }
    void deletesTheSettingsOfEachProduct() {
        QFETCH(QString, application);
        QFETCH(QString, tested);
        QFETCH(QStringList, deleted);
        // Puts a key into each section first; a section without keys would not exist, and its
        // absence afterwards would prove nothing.
        for (const QString& section : deleted)
            test::WriteKey(application, section, QStringLiteral("SomeKey"), QStringLiteral("1"));
        test::WriteKey(application, tested, kVersionKey, QStringLiteral("Ver 1.00"));
        // A section that is not on the product's list; it has to survive, since the deletion goes
        // section by section and does not drop the whole store.
        test::WriteKey(application, QStringLiteral("Other"), QStringLiteral("Kept"),
                       QStringLiteral("yes"));
        // Another product's store is not touched.
        const QString neighbour = application == QLatin1String("Torvane for Win")
                                      ? QStringLiteral("Ombrisa for Win")
                                      : QStringLiteral("Torvane for Win");
        test::WriteKey(neighbour, QStringLiteral("Settings"), kVersionKey,
                       QStringLiteral("Ver 3.02"));

        SharedSettingsStore store;
        // No answers are queued, so each message is answered with OK and the confirmation counts
        // as given.
        ScriptedMessages messages;
        QCOMPARE(DeleteProductSettings(application, store, messages), DeleteOutcome::Deleted);

        QCOMPARE(messages.shown.size(), 2);
        ExpectConfirm(messages.shown[0], application);
        ExpectDeleted(messages.shown[1], application);
        // Read through a plain QSettings, so the result does not depend on what the store class
        // reports about itself.
        QCOMPARE(test::Sections(application), QStringList{"Other"});
        QCOMPARE(test::Keys(neighbour, QStringLiteral("Settings")), QStringList{kVersionKey});

        // Nothing is remembered: the next 削除 looks again and finds nothing.
        messages.shown.clear();
        QCOMPARE(DeleteProductSettings(application, store, messages), DeleteOutcome::NotFound);
        QCOMPARE(messages.shown.size(), 1);
        ExpectNotFound(messages.shown[0], application);
    }

    // Each row leaves out one part of the condition: the key, its value or the right section.
    void otherKeysWithoutTheVersionKeyAreNoSettings_data() {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("other keys only") << "Torvane for Win"
                                         << "Settings"
                                         << "MainPos"
                                         << "2325,2340,6000,7000";
        // An empty value counts the same as a missing key.
        QTest::newRow("empty version") << "Torvane for Win"
                                       << "Settings"
                                       << "AboutAppVersion"
                                       << "";
        QTest::newRow("version in another section") << "Torvane for Win"
                                                    << "Control"
                                                    << "AboutAppVersion"
                                                    << "Ver 3.02";
        // The reverse of the row above: for this product Settings is the wrong section and Control
        // the right one.
        QTest::newRow("Quillfen tests Control, not Settings") << "Quillfen for Win"
                                                              << "Settings"
                                                              << "AboutAppVersion"
                                                              << "Ver 2.00";
        QTest::newRow("Quillfen with Pos only") << "Quillfen for Win"
                                                << "Pos"
                                                << "AboutAppVersion"
                                                << "Ver 2.00";
    }
    void otherKeysWithoutTheVersionKeyAreNoSettings() {
        QFETCH(QString, application);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        test::WriteKey(application, section, key, value);
        // A second, ordinary key, so the section plainly has contents and still does not count as
        // settings.
        test::WriteKey(application, section, QStringLiteral("SetLabelStyle"),
                       QStringLiteral("A-One 1"));

        SharedSettingsStore store;
        ScriptedMessages messages;
        QCOMPARE(DeleteProductSettings(application, store, messages), DeleteOutcome::NotFound);
        QCOMPARE(messages.shown.size(), 1);
        ExpectNotFound(messages.shown[0], application);
        // The keys must still be there: without a version key nothing is deleted, not even from a
        // section on the product's list.
        QVERIFY(test::Keys(application, section).contains(key));
        QVERIFY(test::Keys(application, section).contains(QStringLiteral("SetLabelStyle")));
    }

    void noStoreAtAllIsNoSettings() {
        SharedSettingsStore store;
        ScriptedMessages messages;
        // Reading from a store that was never written gives no version, which leads to the
        // ordinary message and not to an error.
        QCOMPARE(DeleteProductSettings(QStringLiteral("Dernaut for Win"), store, messages),
                 DeleteOutcome::NotFound);
        QCOMPARE(messages.shown.size(), 1);
        ExpectNotFound(messages.shown[0], QStringLiteral("Dernaut for Win"));
    }

    void quillfenWithoutPosSectionIsStillDeleted() {
        const QString quillfen = QStringLiteral("Quillfen for Win");
        test::WriteKey(quillfen, QStringLiteral("Control"), kVersionKey,
                       QStringLiteral("Ver 2.10"));
        WatchedStore store;
        ScriptedMessages messages;
        QCOMPARE(DeleteProductSettings(quillfen, store, messages), DeleteOutcome::Deleted);
        // The exact sequence matters. Pos is deleted without first asking whether it exists, and
        // the final read, not the results of the deletions, decides between Deleted and
        // NotDeleted.
        QCOMPARE(store.calls,
                 (QStringList{"read Quillfen for Win/Control/AboutAppVersion",
                              "delete Quillfen for Win/Control", "delete Quillfen for Win/Pos",
                              // whether the settings are gone
                              "read Quillfen for Win/Control/AboutAppVersion"}));
        QCOMPARE(messages.shown.size(), 2);
        ExpectDeleted(messages.shown[1], quillfen);
        QVERIFY(test::Sections(quillfen).isEmpty());
    }

    void cancelDeletesNothing() {
        const QString torvane = torvan::test::kWindowTitle;
        test::WriteKey(torvane, QStringLiteral("Settings"), kVersionKey,
                       QStringLiteral("Ver 3.02"));
        WatchedStore store;
        ScriptedMessages messages;
        // Answers the one question that is expected; anything shown after it would get OK.
        messages.answers = {torvan::PromptAnswer::Cancel};
        QCOMPARE(DeleteProductSettings(torvane, store, messages), DeleteOutcome::Cancelled);
        QCOMPARE(messages.shown.size(), 1);
        ExpectConfirm(messages.shown[0], torvane);
        // A single read and no deletion: the question comes before the first change to the store.
        QCOMPARE(store.calls, QStringList{"read Torvane for Win/Settings/AboutAppVersion"});
        QCOMPARE(test::Keys(torvane, QStringLiteral("Settings")), QStringList{kVersionKey});
    }

    // The name has to match exactly, with case and blanks as they are. Purvex's own name is no
    // entry either.
    void textThatNamesNoEntryDoesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << QString();
        QTest::newRow("part of a name") << "Torvane";
        QTest::newRow("other case") << "torvane for win";
        QTest::newRow("trailing blank") << "Torvane for Win ";
        QTest::newRow("the program itself") << "Purvex for Win";
    }
    void textThatNamesNoEntryDoesNothing() {
        QFETCH(QString, text);
        // Gives Torvane settings to find, so a looser comparison would lead to a question instead
        // of passing unnoticed.
        test::WriteKey(QStringLiteral("Torvane for Win"), QStringLiteral("Settings"), kVersionKey,
                       QStringLiteral("Ver 3.02"));
        WatchedStore store;
        ScriptedMessages messages;
        QCOMPARE(DeleteProductSettings(text, store, messages), DeleteOutcome::NoEntry);
        QVERIFY(messages.shown.isEmpty());
        // The name is checked before the store is touched, so an unknown one costs no read.
        QVERIFY(store.calls.isEmpty());
    }

    void failingReadCountsAsNoSettings() {
        WatchedStore store;
        // The exception must not leave DeleteProductSettings; a failed read is treated like a
        // missing version key.
        store.throwOnRead = true;
        ScriptedMessages messages;
        QCOMPARE(DeleteProductSettings(QStringLiteral("Ombrisa for Win"), store, messages),
                 DeleteOutcome::NotFound);
        QCOMPARE(messages.shown.size(), 1);
        ExpectNotFound(messages.shown[0], QStringLiteral("Ombrisa for Win"));
    }

    void failingDeletionIsIgnoredAndTheNextSectionStillGoes_data() {
        QTest::addColumn<bool>("throws");
        QTest::newRow("reports failure") << false;
        QTest::newRow("throws") << true;
    }
    // A section whose deletion fails does not stop the next one. When the
    // settings are then still there, the user is told that they were not
    // deleted (instead of that they were); a failing deletion of a section
    // that held nothing tested is no failure.
    void failingDeletionIsIgnoredAndTheNextSectionStillGoes() {
        QFETCH(bool, throws);
        const QString quillfen = QStringLiteral("Quillfen for Win");
        test::WriteKey(quillfen, QStringLiteral("Control"), kVersionKey,
                       QStringLiteral("Ver 2.10"));
        // Gives Pos contents, so that its removal after the failure in Control can be seen further
        // down.
        test::WriteKey(quillfen, QStringLiteral("Pos"), QStringLiteral("Left"),
                       QStringLiteral("100"));
        WatchedStore store;
        (throws ? store.sectionsThatThrow : store.sectionsThatFail) << QStringLiteral("Control");
        ScriptedMessages messages;
        // Control still holds the version key, so the second read finds it and the outcome is
        // NotDeleted, whether the deletion returned false or threw.
        QCOMPARE(DeleteProductSettings(quillfen, store, messages), DeleteOutcome::NotDeleted);
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(
            messages.shown[1].text,
            QStringLiteral("レジストリから Quillfen for Win の設定情報を削除できませんでした．"));
        QCOMPARE(messages.shown[1].title, QStringLiteral("Purvex"));
        QCOMPARE(messages.shown[1].buttons, torvan::PromptButtons::Ok);
        // Pos is gone although Control, which comes before it, failed.
        QCOMPARE(test::Sections(quillfen), QStringList{"Control"});

        store.sectionsThatThrow.clear();
        // The assignment replaces the list, so in both rows Control can now be deleted and Pos
        // alone fails. Pos has to be written again because the first run removed it.
        store.sectionsThatFail = {QStringLiteral("Pos")};
        test::WriteKey(quillfen, QStringLiteral("Pos"), QStringLiteral("Left"),
                       QStringLiteral("100"));
        QCOMPARE(DeleteProductSettings(quillfen, store, messages), DeleteOutcome::Deleted);
        // The messages of the first run are still in the list, hence last() and not a fixed index.
        ExpectDeleted(messages.shown.last(), quillfen);
    }

    // The store's lock is a folder (or held by another host): the deletion
    // does not wait for it, nothing is deleted, and the user is told so.
    void lockThatCannotBeHad() {
        // In the registry there is no lock beside the store, so the case does not exist there.
        SKIP_FOR_THE_REGISTRY();
        const QString torvane = torvan::test::kWindowTitle;
        test::WriteKey(torvane, QStringLiteral("Settings"), kVersionKey,
                       QStringLiteral("Ver 3.02"));
        const QString lock = torvan::SettingsStore::location(torvane) + QStringLiteral(".lock");
        // A folder at the lock's path keeps a lock file from being created there, which makes the
        // failure certain without a second process.
        QVERIFY(QDir().mkpath(lock));
        SharedSettingsStore store;
        ScriptedMessages messages;
        QCOMPARE(DeleteProductSettings(torvane, store, messages), DeleteOutcome::NotDeleted);
        // The question is still asked, because reading works while the lock cannot be had; the
        // deletion is what fails.
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(store.read(torvane, QStringLiteral("Settings"), kVersionKey),
                 QStringLiteral("Ver 3.02"));
        QVERIFY(QDir(lock).removeRecursively());
        // The same store object succeeds once the folder is gone, so an earlier failure must not
        // be remembered.
        QCOMPARE(DeleteProductSettings(torvane, store, messages), DeleteOutcome::Deleted);
    }

    // A store that is a named pipe froze Purvex's window in 削除; one far
    // too large would be read whole. Neither is opened: the user is told at
    // once that the settings could not be deleted, and the store stays.
    void storeThatIsNotOpened_data() {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("a named pipe") << true;
        QTest::newRow("larger than 1 MiB") << false;
    }
    void storeThatIsNotOpened() {
        SKIP_FOR_THE_REGISTRY();
        QFETCH(bool, pipe);
        const QString torvane = QStringLiteral("Torvane for Win");
        const QString path = torvan::SettingsStore::location(torvane);
        // Declared outside the branch so that the pipe object lives until the last look at the
        // path.
        std::unique_ptr<torvan::test::NamedPipe> fifo;
        // A readable store with a version key, followed by a comment line that pads it. The first
        // 37 bytes come on top of the largest permitted size, so the file is just over the limit.
        // Without the size check its settings would be found and the user asked.
        const QByteArray large = "[Settings]\nAboutAppVersion=Ver 3.02\n;" +
                                 QByteArray(torvan::SettingsStore::largestStoreBytes(), ' ');
        if (pipe) {
            fifo = std::make_unique<torvan::test::NamedPipe>(path);
            QVERIFY(fifo->made());
        } else {
            QVERIFY(torvan::test::WriteBytes(path, large));
        }
        SharedSettingsStore store;
        ScriptedMessages messages;
        QCOMPARE(DeleteProductSettings(torvane, store, messages), DeleteOutcome::NotDeleted);
        // One message and no question: the refusal comes before the confirmation, unlike with the
        // lock, where two messages appear. It also differs from a failed read, which is reported
        // as no settings.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, QStringLiteral("レジストリから ") + torvane +
                                             QStringLiteral(" の設定情報を削除できませんでした．"));
        QCOMPARE(messages.shown[0].title, QStringLiteral("Purvex"));
        // The pipe is examined through its file information alone, since opening it for reading
        // could block the test. The large file can be compared byte for byte.
        if (pipe)
            QVERIFY(!QFileInfo(path).isFile() && QFileInfo::exists(path));
        else
            QCOMPARE(torvan::test::ReadBytes(path), large);
    }
};

// Creates a QCoreApplication but no GUI; that suffices because the messages go to ScriptedMessages
// and no window is opened.
QTEST_GUILESS_MAIN(TestDeleteSettings)
#include "test_delete_settings.moc"
