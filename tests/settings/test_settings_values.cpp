// The text forms of the stored values: numbers, floats that come back
// exactly, lists split the way the readers split them.
#include "settings/settings_values.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <clocale>
#include <limits>

using namespace torvan;

// Checks the text conversions of single numbers and comma lists, in both directions where there
// are two. Qt Test calls each private slot as a test. A slot with a partner named with "_data"
// runs once per row of that table, and QFETCH takes the row's values by column name and type.
// Conversions from text return an optional, so refused input is told apart from a real zero.
class TestSettingsValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The text is the short decimal that reads back as the same float. 2.9f really holds about
    // 2.9000000954, yet "2.9" is expected.
    void floatText_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0f << "12";
        QTest::newRow("half") << 10.5f << "10.5";
        QTest::newRow("tenth") << 0.1f << "0.1";
        QTest::newRow("not exact in binary") << 2.9f << "2.9";
        QTest::newRow("negative") << -1.5f << "-1.5";
        QTest::newRow("position") << 11002.5f << "11002.5";
        QTest::newRow("hundred thousand") << 100000.0f << "100000";
        QTest::newRow("seven digits") << 1234567.0f << "1234567";
        // This is 2 to the 24th; above it a float can't hold every whole number. The text must
        // still be plain digits without an exponent.
        QTest::newRow("largest exact integer") << 16777216.0f << "16777216";
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("negative zero") << -0.0f << "0";
        QTest::newRow("tiny") << 1e-7f << "1e-07";
        QTest::newRow("huge") << 3.4e38f << "3.4e+38";
    }
    void floatText() {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(FloatText(value), text);
        // Comparing optionals uses their own exact ==, not the fuzzy comparison QCOMPARE makes for
        // two plain floats. Both zeros are expected back as 0.0f.
        QCOMPARE(ToFloat(text), std::optional<float>(value == 0 ? 0.0f : value));
    }

    void floatsComeBackBitForBit() {
        // The fixed seed gives the same values on each run, so a failure can be repeated.
        QRandomGenerator random(20261220);
        for (int i = 0; i < 100000; ++i) {
            // Random bits, not random numbers, also reach the tiny, the huge and the negative
            // floats. About one pattern in 256 is an infinity or NaN and is skipped.
            const float value = std::bit_cast<float>(random.generate());
            if (!std::isfinite(value))
                continue;
            const auto back = ToFloat(FloatText(value));
            QVERIFY2(back.has_value(), qPrintable(FloatText(value)));
            if (value != 0) // zero's sign is not kept
                QCOMPARE(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(value));
        }
    }

    void numbersIgnoreTheLocale() {
        const QLocale before;
        // German writes a decimal comma and groups thousands with a dot. Qt's default locale and
        // the C library's are separate settings, so both are switched.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_ALL, "de_DE.UTF-8"); // may not exist; then C stays
        QCOMPARE(FloatText(10.5f), QStringLiteral("10.5"));
        QCOMPARE(ToFloat(QStringLiteral("10.5")), std::optional<float>(10.5f));
        QCOMPARE(ToFloat(QStringLiteral("10,5")), std::nullopt);
        QCOMPARE(IntegerText(-12345), QStringLiteral("-12345"));
        // Read the German way this would be 1234, so a result here would show that the locale
        // leaked in.
        QCOMPARE(ToInt32(QStringLiteral("1.234")), std::nullopt);
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(before);
    }

    void integers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("int16"); // -1000000 for none
        QTest::addColumn<qint64>("int32");
        // Both markers lie outside the range of their type, so no real result can be mistaken for
        // "none".
        constexpr int none = -1000000;
        constexpr qint64 none32 = std::numeric_limits<qint64>::min();
        QTest::newRow("zero") << "0" << 0 << qint64(0);
        QTest::newRow("negative") << "-3" << -3 << qint64(-3);
        QTest::newRow("blanks") << "  5 " << 5 << qint64(5);
        QTest::newRow("16-bit limits") << "-32768" << -32768 << qint64(-32768);
        QTest::newRow("over 16 bits") << "32768" << none << qint64(32768);
        // 15 above the lowest 32-bit value, so it fits in 32 bits but not in 16.
        QTest::newRow("system colour") << "-2147483633" << none << qint64(-2147483633);
        QTest::newRow("over 32 bits") << "2147483648" << none << none32;
        QTest::newRow("empty") << "" << none << none32;
        QTest::newRow("fraction") << "1.5" << none << none32;
        QTest::newRow("word") << "abc" << none << none32;
        QTest::newRow("trailing letter") << "12a" << none << none32;
        QTest::newRow("hex") << "0x10" << none << none32;
        QTest::newRow("full-width digits") << "１２" << none << none32;
    }
    void integers() {
        QFETCH(QString, text);
        QFETCH(int, int16);
        QFETCH(qint64, int32);
        const auto a = ToInt16(text);
        // Presence is checked first; the value is read only when there is one.
        QCOMPARE(a.has_value(), int16 != -1000000);
        if (a)
            QCOMPARE(int(*a), int16);
        const auto b = ToInt32(text);
        QCOMPARE(b.has_value(), int32 != std::numeric_limits<qint64>::min());
        if (b)
            QCOMPARE(qint64(*b), int32);
    }

    void floatsThatAreNoNumbers() {
        // "1e40" is a well-formed number but exceeds the largest float, about 3.4e38. The last
        // argument prints the failing text.
        for (const char* text : {"", "abc", "nan", "inf", "-inf", "1e40", "1,5", "12px"})
            QVERIFY2(!ToFloat(QLatin1String(text)).has_value(), text);
        QCOMPARE(ToFloat(QStringLiteral(" 2.5 ")), std::optional<float>(2.5f));
        QCOMPARE(ToFloat(QStringLiteral("1e3")), std::optional<float>(1000.0f));
    }

    void lists_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        // Empty text is one empty field, not an empty list: the fields always number one more than
        // the commas, so ",," gives three.
        QTest::newRow("empty") << "" << QStringList{""};
        QTest::newRow("one") << "12" << QStringList{"12"};
        QTest::newRow("two") << "5,-3" << QStringList{"5", "-3"};
        QTest::newRow("blanks") << " 5 ,  -3 " << QStringList{"5", "-3"};
        QTest::newRow("trailing comma") << "1,2," << QStringList{"1", "2", ""};
        QTest::newRow("empty fields") << ",," << QStringList{"", "", ""};
        QTest::newRow("inner blanks kept")
            << " ＭＳ Ｐゴシック ,IPA Gothic" << QStringList{"ＭＳ Ｐゴシック", "IPA Gothic"};
    }
    void lists() {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        QCOMPARE(SplitList(text), fields);
    }

    void listsJoinWithoutTrailingComma() {
        QCOMPARE(JoinList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
                 QStringLiteral("1,2,3"));
        QCOMPARE(JoinList({QStringLiteral("0")}), QStringLiteral("0"));
        // The empty middle field must survive as "a,,c"; dropping it would shift the later fields.
        const QStringList fields{QStringLiteral("a"), QString(), QStringLiteral("c")};
        QCOMPARE(SplitList(JoinList(fields)), fields);
    }
};

QTEST_GUILESS_MAIN(TestSettingsValues)
#include "test_settings_values.moc"
