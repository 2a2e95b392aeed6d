// What an item text may hold before it goes into the label file, and how
// the messages name a character.
#include "files/item_text.h"

#include <QTest>

using namespace torvan;

// Checks the two steps an item text goes through: PrepareItemText turns typed text into its stored
// form, and UnstorableCharacter then looks for a character the file cannot hold. The prepared rows
// must pass both steps, while the refused rows skip the preparation and must yield the name of the
// first offending character. The remaining tests cover the naming of characters and the search by
// index. A function ending in _data fills the table that the slot of the same name fetches row by
// row.
class TestItemText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void prepared_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blanks at both ends")
            << QStringLiteral("  ABC 123  ") << QStringLiteral("ABC 123");
        // Trimming leaves nothing here. QCOMPARE takes a null QString and an empty one as equal,
        // so either result passes.
        QTest::newRow("only blanks") << QStringLiteral("    ") << QString();
        QTest::newRow("wave dash") << QStringLiteral("1〜3") << QStringLiteral("1～3");
        QTest::newRow("minus sign") << QStringLiteral("−5") << QStringLiteral("－5");
        QTest::newRow("double bar, not, cent, pound, dash")
            << QStringLiteral("‖¬¢£—") << QStringLiteral("∥￢￠￡―");
        QTest::newRow("held forms stay")
            << QStringLiteral("～－①㈱髙ﾌｧｲﾙ") << QStringLiteral("～－①㈱髙ﾌｧｲﾙ");
    }
    void prepared() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(PrepareItemText(typed), stored);
        // A look-alike must not be replaced by another character that is refused, so the prepared
        // text goes through the check as well.
        QVERIFY(!UnstorableCharacter(PrepareItemText(typed)).has_value());
    }

    void refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("ASCII comma") << QStringLiteral("A,B") << QStringLiteral(",");
        QTest::newRow("yen sign") << QStringLiteral("価格¥100") << QStringLiteral("¥");
        QTest::newRow("euro sign") << QStringLiteral("€") << QStringLiteral("€");
        // The emoji takes two UTF-16 units. Returning a single QChar would give half a pair and
        // fail the comparison.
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
        // When nothing is refused the result reads "(none)", which no row expects, so a missed
        // refusal shows as a readable mismatch.
        QCOMPARE(UnstorableCharacter(text).value_or(QStringLiteral("(none)")), named);
    }

    void fullWidthCommaIsAccepted() {
        QVERIFY(!UnstorableCharacter(QStringLiteral("A，B、C")).has_value());
    }

    // The item text dialog and the writer name a character alike.
    void namesCharacters_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("code");
        QTest::newRow("ASCII") << QStringLiteral(",") << QStringLiteral(",")
                               << QStringLiteral("U+002C");
        QTest::newRow("yen sign") << QStringLiteral("¥") << QStringLiteral("¥")
                                  << QStringLiteral("U+00A5");
        QTest::newRow("two units")
            << QStringLiteral("😀") << QStringLiteral("😀") << QStringLiteral("U+1F600");
        QTest::newRow("line feed") << QStringLiteral("\n") << QString() << QStringLiteral("U+000A");
        // A blank has a code but no visible form, since a message would seem to show nothing.
        QTest::newRow("blank") << QStringLiteral(" ") << QString() << QStringLiteral("U+0020");
        QTest::newRow("full-width blank")
            << QStringLiteral("\u3000") << QString() << QStringLiteral("U+3000");
        // Half of a surrogate pair is no character, so only the value of the unit can be named.
        QTest::newRow("lone surrogate")
            << QString(QChar(char16_t(0xD83D))) << QString() << QStringLiteral("U+D83D");
    }
    void namesCharacters() {
        QFETCH(QString, character);
        QFETCH(QString, visible);
        QFETCH(QString, code);
        const CharacterName name = NameCharacter(character);
        QCOMPARE(name.visible, visible);
        QCOMPARE(name.code, code);
    }

    // Where the first character the file cannot hold starts, and what it is.
    void findsTheFirstUnstorableCharacter() {
        const QString text = QStringLiteral("ab😀c,");
        // Indexes count UTF-16 units: a is 0, b is 1 and the emoji starts at 2, ahead of the comma
        // at 5.
        QCOMPARE(FirstUnstorableIndex(text), 2);
        QCOMPARE(CharacterAt(text, 2), QStringLiteral("😀"));
        // The look-alikes count as storable here without having gone through PrepareItemText; -1
        // stands for no such character.
        QCOMPARE(FirstUnstorableIndex(QStringLiteral("〜−‖¬¢£—ﾌｧｲﾙ")), -1); // look-alikes
        QCOMPARE(FirstUnstorableIndex(QString()), -1);
    }
};

QTEST_APPLESS_MAIN(TestItemText)
#include "test_item_text.moc"
