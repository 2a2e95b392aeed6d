// Code page 932 as Windows has it: the characters Japanese users type, the
// look-alikes, characters that cannot be held, and bytes that are no text.
#include "files/cp932.h"

#include "cp932_codec.h" // the tables, from label_printer/files/src

#include <QRandomGenerator>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <map>

using namespace torvan;

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

QString Units(std::initializer_list<char16_t> units) {
    QString s;
    for (char16_t u : units)
        s.append(QChar(u));
    return s;
}

// Decodes with DecodeInto; *undecoded as it tells.
QString DecodeTelling(const QByteArray& bytes, bool* undecoded) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* const end =
        cp932::DecodeInto(text.data(), bytes.constData(), bytes.size(), bytes.size(), undecoded);
    text.truncate(end - text.constData());
    return text;
}

} // namespace

class TestCp932 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The bytes are those of Windows' code page 932 table.
    void roundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QStringLiteral("AZ az 09") << QByteArray("AZ az 09");
        QTest::newRow("backslash and tilde") << QStringLiteral("\\~") << QByteArray("\\~");
        QTest::newRow("control codes") << Units({0x1A, 0x1C, 0x7F}) << Hex("1a1c7f");
        QTest::newRow("full-width")
            << QStringLiteral("ＡＢＣ１２３") << Hex("826082618262825082518252");
        QTest::newRow("circled one ①") << QStringLiteral("①") << Hex("8740");
        QTest::newRow("㈱") << QStringLiteral("㈱") << Hex("878a");
        QTest::newRow("～ U+FF5E") << Units({0xFF5E}) << Hex("8160");
        QTest::newRow("－ U+FF0D") << Units({0xFF0D}) << Hex("817c");
        QTest::newRow("㎜") << QStringLiteral("㎜") << Hex("876f");
        QTest::newRow("㌫") << QStringLiteral("㌫") << Hex("876c");
        QTest::newRow("￢ U+FFE2") << Units({0xFFE2}) << Hex("81ca");
        QTest::newRow("∥ U+2225") << Units({0x2225}) << Hex("8161");
        QTest::newRow("― U+2015") << Units({0x2015}) << Hex("815c");
        QTest::newRow("￠￡") << Units({0xFFE0, 0xFFE1}) << Hex("81918192");
        QTest::newRow("髙 (IBM extension)") << QStringLiteral("髙") << Hex("fbfc");
        QTest::newRow("﨑 (IBM extension)") << QStringLiteral("﨑") << Hex("fab1");
        QTest::newRow("half-width katakana") << QStringLiteral("ﾌｧｲﾙ") << Hex("cca7b2d9");
        QTest::newRow("font name")
            << QStringLiteral("ＭＳ Ｐゴシック") << Hex("826c827220826f835383568362834e");
        QTest::newRow("kanji") << QStringLiteral("背ラベル緑色") << Hex("947783898378838b97ce9046");
        // Windows reads and writes these five single bytes so; glibc has no
        // character for them.
        QTest::newRow("0x80, 0xA0, 0xFD-0xFF")
            << Units({0x0080, 0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3}) << Hex("80a0fdfeff");
    }
    void roundTrip() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        bool ok = false;
        QCOMPARE(EncodeCp932(text, &ok), bytes);
        QVERIFY(ok);
        QCOMPARE(DecodeCp932(bytes), text);
        bool undecoded = true;
        QCOMPARE(DecodeTelling(bytes, &undecoded), text);
        QVERIFY(!undecoded);
        QCOMPARE(FirstUnencodableCharacter(text), std::nullopt);
    }

    // The NEC-selected IBM extensions read as the same characters as the IBM
    // rows; writing uses the IBM rows, as Windows does.
    void duplicateCodesReadAlike() {
        QCOMPARE(DecodeCp932(Hex("ed95")), QStringLiteral("﨑"));
        QCOMPARE(DecodeCp932(Hex("eee0")), QStringLiteral("髙"));
        QCOMPARE(EncodeCp932(QStringLiteral("﨑")), Hex("fab1"));
    }

    void lookAlikes_data() {
        QTest::addColumn<char16_t>("typed");
        QTest::addColumn<char16_t>("held");
        QTest::newRow("〜 wave dash") << char16_t(0x301C) << char16_t(0xFF5E);
        QTest::newRow("− minus sign") << char16_t(0x2212) << char16_t(0xFF0D);
        QTest::newRow("‖ double vertical line") << char16_t(0x2016) << char16_t(0x2225);
        QTest::newRow("¬ not sign") << char16_t(0x00AC) << char16_t(0xFFE2);
        QTest::newRow("¢ cent") << char16_t(0x00A2) << char16_t(0xFFE0);
        QTest::newRow("£ pound") << char16_t(0x00A3) << char16_t(0xFFE1);
        QTest::newRow("— em dash") << char16_t(0x2014) << char16_t(0x2015);
    }
    void lookAlikes() {
        QFETCH(char16_t, typed);
        QFETCH(char16_t, held);
        const QString text = QStringLiteral("a") + QChar(typed) + QStringLiteral("あ");
        // Not held as typed ...
        bool ok = true;
        EncodeCp932(text, &ok);
        QVERIFY(!ok);
        // ... but after the conversion, and nothing else changes.
        const QString converted = ConvertLookAlikes(text);
        QCOMPARE(converted, QStringLiteral("a") + QChar(held) + QStringLiteral("あ"));
        QCOMPARE(FirstUnencodableCharacter(text), std::nullopt);
        QCOMPARE(DecodeCp932(EncodeCp932(converted, &ok)), converted);
        QVERIFY(ok);
    }

    void notHeld_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::newRow("yen sign") << QStringLiteral("100¥") << QStringLiteral("¥");
        QTest::newRow("euro sign") << QStringLiteral("€5") << QStringLiteral("€");
        QTest::newRow("overline") << Units({0x203E}) << Units({0x203E});
        QTest::newRow("hangul") << QStringLiteral("テ한") << QStringLiteral("한");
        QTest::newRow("emoji (surrogate pair)") << QStringLiteral("ab😀c") << QStringLiteral("😀");
        QTest::newRow("lone surrogate") << Units({u'x', 0xD800, u'y'}) << Units({0xD800});
        QTest::newRow("first of two") << QStringLiteral("¥€") << QStringLiteral("¥");
        // The label file writer relies on it: U+FFFD stands for bytes that
        // were no character, and is refused before it is looked for.
        QTest::newRow("replacement character") << Units({u'a', 0xFFFD}) << Units({0xFFFD});
    }
    void notHeld() {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QCOMPARE(FirstUnencodableCharacter(text), std::optional<QString>(first));
        bool ok = true;
        const QByteArray bytes = EncodeCp932(text, &ok);
        QVERIFY(!ok);
        QVERIFY(bytes.contains('?'));
    }

    void invalidBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QChar bad = QChar::ReplacementCharacter;
        QTest::newRow("lead byte before a blank")
            << Hex("812041") << QString(bad) + QStringLiteral(" A");
        QTest::newRow("unassigned pair, ASCII second byte")
            << Hex("8540") << QString(bad) + QStringLiteral("@");
        QTest::newRow("unassigned pair, high second byte")
            << Hex("85a041") << QString(bad) + QStringLiteral("A");
        QTest::newRow("lead byte at the end") << Hex("4182") << QStringLiteral("A") + bad;
        QTest::newRow("good after bad") << Hex("85fc8740") << QString(bad) + QStringLiteral("①");
    }
    void invalidBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeCp932(bytes), text);
        bool undecoded = false;
        QCOMPARE(DecodeTelling(bytes, &undecoded), text);
        QVERIFY(undecoded);
    }

    // The decoder takes stretches of characters at a time; it must read
    // every mix of bytes exactly as one character at a time by the rules:
    // a byte that is no first byte stands alone, a first byte takes the
    // next when the pair is a character, a bad pair takes an ASCII second
    // byte as its own character, and a first byte at the end is bad. Also
    // when stopped after maxChars characters.
    void decodesAsOneCharacterAtATime() {
        const cp932::Tables& t = cp932::TablesInstance();
        auto byOne = [&](const QByteArray& bytes, qsizetype maxChars, bool* undecoded) {
            QString text;
            qsizetype i = 0;
            while (i < bytes.size() && text.size() < maxChars) {
                const uint8_t b = uint8_t(bytes[i]);
                const unsigned row = t.leadRow[b];
                char16_t unit = t.single[b];
                qsizetype taken = 1;
                if (row != 0 && i + 1 == bytes.size()) {
                    unit = QChar::ReplacementCharacter;
                } else if (row != 0) {
                    const uint8_t next = uint8_t(bytes[i + 1]);
                    unit = t.pairs[row * 256 + next];
                    taken = 2;
                    if (unit == cp932::kNoChar) {
                        unit = QChar::ReplacementCharacter;
                        taken = next < 0x80 ? 1 : 2;
                    }
                }
                text.append(QChar(unit));
                i += taken;
            }
            *undecoded = text.contains(QChar::ReplacementCharacter);
            return text;
        };
        // First bytes, second bytes, ASCII, half-width katakana, bad bytes.
        const uint8_t kinds[] = {0x82, 0x88, 0x85, 0xFC, 0xA0, 0x41, 0x9F, 0x20,
                                 0xB1, 0x80, 0xFF, 0x2C, 0xE0, 0x40, 0x7F, 0xFD};
        QRandomGenerator random(932);
        for (int round = 0; round < 20000; ++round) {
            QByteArray bytes(random.bounded(48), Qt::Uninitialized);
            for (char& b : bytes)
                b = char(random.bounded(4) == 0 ? random.bounded(256)
                                                : kinds[random.bounded(int(sizeof kinds))]);
            const qsizetype maxChars = random.bounded(2) ? bytes.size() : random.bounded(50);
            bool expectedBad = false;
            const QString expected = byOne(bytes, maxChars, &expectedBad);
            QString text(std::min(bytes.size(), maxChars), Qt::Uninitialized);
            bool bad = !expectedBad;
            QChar* const end =
                cp932::DecodeInto(text.data(), bytes.constData(), bytes.size(), maxChars, &bad);
            text.truncate(end - text.constData());
            QVERIFY2(text == expected && bad == expectedBad, bytes.toHex().constData());
        }
    }

    // The label file reader splits and parses the lines after the texts as
    // bytes, decoding only the names: it relies on every byte below 0x80
    // reading as that ASCII character, and on no other byte or pair
    // reading as ASCII (a comma or a blank is never a second byte).
    void asciiIsOnlyAscii() {
        const cp932::Tables& t = cp932::TablesInstance();
        for (int b = 0; b < 256; ++b) {
            if (b < 0x80) {
                QCOMPARE(int(t.leadRow[b]), 0);
                QCOMPARE(int(t.single[b]), b);
            } else if (t.leadRow[b] == 0) {
                QVERIFY2(t.single[b] >= 0x80, qPrintable(QString::number(b, 16)));
            } else {
                for (int trail = 0; trail < 256; ++trail) {
                    const char16_t unit = t.pairs[t.leadRow[b] * 256 + trail];
                    // A held pair is never U+FFFD, which the decoder
                    // writes only for bytes that are no character.
                    QVERIFY2(unit == cp932::kNoChar ? true
                                                    : unit >= 0x80 && trail >= 0x40 &&
                                                          unit != QChar::ReplacementCharacter,
                             qPrintable(QString::number(b << 8 | trail, 16)));
                }
            }
        }
    }

    // Where there is no iconv (Windows), the tables come from Qt's
    // converter: here it must give exactly the tables that iconv gives.
    void tablesFromQtMatchIconv() {
#ifdef Q_OS_WIN
        QSKIP("no iconv and no ICU here: tablesAreWindowsOwn checks the tables");
#endif
        const std::unique_ptr<cp932::Tables> iconv = cp932::BuildTables(cp932::TableSource::Iconv);
        const std::unique_ptr<cp932::Tables> qt = cp932::BuildTables(cp932::TableSource::Qt);
        QVERIFY(iconv && qt);
        QCOMPARE(qt->single, iconv->single);
        QCOMPARE(qt->leadRow, iconv->leadRow);
        for (size_t i = 0; i < iconv->pairs.size(); ++i)
            QVERIFY2(qt->pairs[i] == iconv->pairs[i], qPrintable(QString::number(i)));
        for (size_t u = 0; u < iconv->encode.size(); ++u)
            QVERIFY2(qt->encode[u] == iconv->encode[u], qPrintable(QString::number(u, 16)));
        QCOMPARE(qt->encodeField, iconv->encodeField);
    }

    // The program's table is glibc's CP932 but for the five single bytes that
    // glibc does not hold, which are as Windows reads and writes them.
    void ownTablesAreGlibcsWithWindowsSingleBytes() {
#ifdef Q_OS_WIN
        QSKIP("no iconv here: tablesAreWindowsOwn checks the tables");
#endif
        const std::unique_ptr<cp932::Tables> own = cp932::BuildTables(cp932::TableSource::Own);
        const std::unique_ptr<cp932::Tables> glibc = cp932::BuildTables(cp932::TableSource::Iconv);
        QVERIFY(own && glibc);
        const std::map<int, char16_t> windows = {
            {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};
        std::array<uint16_t, 65536> encode = glibc->encode;
        std::array<char16_t, 256> single = glibc->single;
        for (const auto& [byte, unit] : windows) {
            QCOMPARE(int(glibc->single[byte]), int(QChar::ReplacementCharacter));
            QCOMPARE(glibc->encode[unit], cp932::kNoCode);
            single[byte] = unit;
            encode[unit] = uint16_t(byte);
        }
        QCOMPARE(own->single, single);
        QCOMPARE(own->leadRow, glibc->leadRow);
        QVERIFY(own->pairs == glibc->pairs);
        for (size_t u = 0; u < encode.size(); ++u)
            QVERIFY2(own->encode[u] == encode[u], qPrintable(QString::number(u, 16)));
    }

    // On Windows the tables are the system's own code page 932, as its
    // converters read and write it without best-fit guesses: every single
    // byte and pair reads as MultiByteToWideChar reads it, and every
    // character is written as WideCharToMultiByte writes it exactly, or is
    // not held where Windows has no exact code for it.
    void tablesAreWindowsOwn() {
#ifndef Q_OS_WIN
        QSKIP("needs Windows' converters of code page 932");
#else
        const cp932::Tables& t = cp932::TablesInstance();
        auto read = [](const char* bytes, int length, DWORD flags) -> char16_t {
            wchar_t out[4];
            const int n = MultiByteToWideChar(932, flags, bytes, length, out, 4);
            return n == 1 ? char16_t(out[0]) : cp932::kNoChar;
        };
        // The exact code Windows writes the character as, or kNoCode.
        auto write = [](char16_t unit) -> uint16_t {
            const wchar_t wide = wchar_t(unit);
            char bytes[4];
            BOOL usedDefault = FALSE;
            const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 4,
                                              nullptr, &usedDefault);
            if (n <= 0 || n > 2 || usedDefault)
                return cp932::kNoCode;
            return n == 1 ? uint8_t(bytes[0])
                          : uint16_t(uint8_t(bytes[0]) << 8 | uint8_t(bytes[1]));
        };
        // Windows' strict reading refuses 0xA0 and 0xFD-0xFF, yet it writes
        // U+F8F0-U+F8F3 as them: bytes that Windows writes read as what they
        // were written from.
        auto windowsRead = [&](const char* bytes, int length) -> char16_t {
            const char16_t strict = read(bytes, length, MB_ERR_INVALID_CHARS);
            if (strict != cp932::kNoChar)
                return strict;
            const char16_t lax = read(bytes, length, 0);
            const uint16_t code = length == 1
                                      ? uint8_t(bytes[0])
                                      : uint16_t(uint8_t(bytes[0]) << 8 | uint8_t(bytes[1]));
            return lax != cp932::kNoChar && write(lax) == code ? lax : cp932::kNoChar;
        };
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const char16_t expected = windowsRead(&byte, 1);
            if (t.leadRow[b] != 0) {
                QVERIFY2(expected == cp932::kNoChar, qPrintable(QString::number(b, 16)));
                for (int trail = 0; trail < 256; ++trail) {
                    const char pair[2] = {char(b), char(trail)};
                    QVERIFY2(t.pairs[t.leadRow[b] * 256 + trail] == windowsRead(pair, 2),
                             qPrintable(QString::number(b << 8 | trail, 16)));
                }
            } else {
                QVERIFY2(t.single[b] == (expected == cp932::kNoChar
                                             ? char16_t(QChar::ReplacementCharacter)
                                             : expected),
                         qPrintable(QString::number(b, 16)));
            }
        }
        int held = 0;
        for (uint32_t u = 0; u < 0x10000; ++u) {
            if (u >= 0xD800 && u < 0xE000)
                continue;
            uint16_t expected = write(char16_t(u));
            if (expected != cp932::kNoCode) {
                const char bytes[2] = {char(expected < 0x100 ? expected : expected >> 8),
                                       char(expected & 0xFF)};
                if (windowsRead(bytes, expected < 0x100 ? 1 : 2) != u)
                    expected = cp932::kNoCode; // written one way only
            }
            QVERIFY2(t.encode[u] == expected, qPrintable(QString::number(u, 16)));
            held += expected != cp932::kNoCode;
        }
        // ASCII, the katakana, the five single bytes, the JIS, NEC and IBM
        // rows and the user-defined area.
        QVERIFY2(held > 9000, qPrintable(QString::number(held)));
#endif
    }

    // Every byte sequence decodes to something, and what decodes to a real
    // character writes back as bytes that read as the same character.
    void everyPairIsSafe() {
        for (int lead = 0; lead < 256; ++lead) {
            for (int trail = 0; trail < 256; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                const QString text = DecodeCp932(QByteArray(pair, 2));
                QVERIFY(!text.isEmpty() && text.size() <= 2);
                if (text.contains(QChar::ReplacementCharacter))
                    continue;
                bool ok = false;
                const QByteArray again = EncodeCp932(text, &ok);
                QVERIFY2(ok, qPrintable(QString::number(lead << 8 | trail, 16)));
                QCOMPARE(DecodeCp932(again), text);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCp932)
#include "test_cp932.moc"
