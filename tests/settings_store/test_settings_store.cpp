// The per-user store: exact round trips, hand-written lists, deleting.
#include "settings_store/settings_store.h"

#include "temp_config.h"

#include <QFile>
#include <QTest>

using namespace torvan;

class TestSettingsStore : public QObject {
    Q_OBJECT
    test::TempConfig config_;
    SettingsStore store_;
    const QString app_ = QStringLiteral("Torvane for Win");
    const QString section_ = QStringLiteral("Settings");

private Q_SLOTS:
    void roundTrip_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("list") << QStringLiteral("SetItem(0)") << QStringLiteral("1,1,1");
        QTest::newRow("pair") << QStringLiteral("PosCorrect") << QStringLiteral("0,0");
        QTest::newRow("japanese") << QStringLiteral("SetFontName(29)") << QStringLiteral("ＭＳ Ｐゴシック");
        QTest::newRow("negative") << QStringLiteral("MainGridLineColor") << QStringLiteral("-2147483633");
        QTest::newRow("blanks") << QStringLiteral("SetLabelStyle") << QStringLiteral("a  b   (c)");
        QTest::newRow("empty") << QStringLiteral("Empty") << QString();
    }
    void roundTrip() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QVERIFY(store_.write(app_, section_, key, value));
        QCOMPARE(store_.read(app_, section_, key), value);
    }

    void layout() {
        QVERIFY(store_.write(app_, section_, QStringLiteral("AboutAppVersion"), QStringLiteral("Ver 3.02")));
        const QString path = SettingsStore::location(app_);
        QCOMPARE(path, config_.path() + QStringLiteral("/VB and VBA Program Settings/Torvane for Win.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.contains("[Settings]"));
        QVERIFY(content.contains("AboutAppVersion=Ver 3.02"));
    }

    void neverWrittenReadsEmpty() {
        QCOMPARE(store_.read(app_, section_, QStringLiteral("NoSuchKey")), QString());
        QCOMPARE(store_.read(QStringLiteral("No Such App"), section_, QStringLiteral("Key")), QString());
    }

    void handWrittenListIsJoined() {
        const QString app = QStringLiteral("Hand Written");
        QFile file(SettingsStore::location(app));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\nSetItem%280%29=1,1,1\nPosCorrect=5, -3\n");
        file.close();
        QCOMPARE(store_.read(app, section_, QStringLiteral("SetItem(0)")), QStringLiteral("1,1,1"));
        QCOMPARE(store_.read(app, section_, QStringLiteral("PosCorrect")), QStringLiteral("5,-3"));
    }

    void deleteSectionKeepsOthers() {
        const QString app = QStringLiteral("Quillfen for Win");
        store_.write(app, QStringLiteral("Control"), QStringLiteral("AboutAppVersion"), QStringLiteral("1"));
        store_.write(app, QStringLiteral("Pos"), QStringLiteral("Left"), QStringLiteral("10"));
        store_.write(app, QStringLiteral("Other"), QStringLiteral("Kept"), QStringLiteral("yes"));
        QVERIFY(store_.deleteSection(app, QStringLiteral("Control")));
        QVERIFY(store_.deleteSection(app, QStringLiteral("Pos")));
        QVERIFY(store_.deleteSection(app, QStringLiteral("Missing")));
        QCOMPARE(store_.read(app, QStringLiteral("Control"), QStringLiteral("AboutAppVersion")), QString());
        QCOMPARE(store_.read(app, QStringLiteral("Pos"), QStringLiteral("Left")), QString());
        QCOMPARE(store_.read(app, QStringLiteral("Other"), QStringLiteral("Kept")), QStringLiteral("yes"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
