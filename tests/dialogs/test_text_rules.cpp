// What an item text may hold before it goes into the label file.
#include "dialogs/text_rules.h"

#include <QTest>

using namespace torvan;

// Checks text on its way into a label: PrepareItemText trims blanks and swaps some characters for
// full-width relatives, and UnstorableCharacter names the first character that may not be stored.
// The prepared rows go through both functions, so that the result of the first must pass the
// second. The refused rows go straight to the check with raw text. Each method ending in _data
// fills the table over which QtTest runs its namesake, once per row.
class TestTextRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void prepared_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blanks at both ends")
            << QStringLiteral("  ABC 123  ") << QStringLiteral("ABC 123");
        // A null QString equals an empty one in QCOMPARE, so either result passes.
        QTest::newRow("only blanks") << QStringLiteral("    ") << QString();
        QTest::newRow("wave dash") << QStringLiteral("1〜3") << QStringLiteral("1～3");
        QTest::newRow("minus sign") << QStringLiteral("−5") << QStringLiteral("－5");
        QTest::newRow("double bar, not, cent, pound, dash")
            << QStringLiteral("‖¬¢£—") << QStringLiteral("∥￢￠￡―");
        // Guards against too much conversion: half-width katakana must not be widened, nor ①
        // turned into a plain 1.
        QTest::newRow("held forms stay")
            << QStringLiteral("～－①㈱髙ﾌｧｲﾙ") << QStringLiteral("～－①㈱髙ﾌｧｲﾙ");
    }
    void prepared() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(PrepareItemText(typed), stored);
        QVERIFY(!UnstorableCharacter(PrepareItemText(typed)).has_value());
    }

    void refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("ASCII comma") << QStringLiteral("A,B") << QStringLiteral(",");
        QTest::newRow("yen sign") << QStringLiteral("価格¥100") << QStringLiteral("¥");
        QTest::newRow("euro sign") << QStringLiteral("€") << QStringLiteral("€");
        // 🐱 takes two UTF-16 units in a QString, so a check that returned one unit would name half
        // a character.
        QTest::newRow("emoji, a whole code point") << QStringLiteral("猫🐱") << QStringLiteral("🐱");
        QTest::newRow("line break") << QStringLiteral("上\n下") << QStringLiteral("U+000A");
        QTest::newRow("carriage return") << QStringLiteral("上\r下") << QStringLiteral("U+000D");
        // Not to be mistaken for a byte-order mark and dropped by the check.
        QTest::newRow("zero-width no-break space")
            << QString::fromUtf16(u"\uFF9F\uFEFF") << QStringLiteral("U+FEFF");
        QTest::newRow("the first of several") << QStringLiteral("€A,¥") << QStringLiteral("€");
    }
    void refused() {
        QFETCH(QString, text);
        QFETCH(QString, named);
        // If the text is wrongly accepted, the row fails with "(none)" instead of reading an empty
        // optional.
        QCOMPARE(UnstorableCharacter(text).value_or(QStringLiteral("(none)")), named);
    }

    void fullWidthCommaIsAccepted() {
        QVERIFY(!UnstorableCharacter(QStringLiteral("A，B、C")).has_value());
    }

    void messages() {
        // The comma's message is the one the dialog has always shown; other
        // characters are named in the same form.
        QCOMPARE(UnstorableCharacterMessage(QStringLiteral(",")),
                 QStringLiteral("項目に\",\"の記号を入力することはできません"));
        QCOMPARE(UnstorableCharacterMessage(QStringLiteral("¥")),
                 QStringLiteral("項目に\"¥\"の記号を入力することはできません"));
    }
};

QTEST_APPLESS_MAIN(TestTextRules)
#include "test_text_rules.moc"
