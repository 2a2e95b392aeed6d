// The stock catalogue: exact names, layouts and the label geometry.
#include "model/label_sheet.h"
#include "model/stock_catalogue.h"

#include <QRegularExpression>
#include <QTest>

using namespace torvan;

namespace {

// Lists the lengths of the runs of single-byte blanks in name, from left to right: "A  B C" gives
// {2, 1}. A full-width blank does not match the pattern, and a name without blanks gives an empty
// list.
QList<int> BlankRuns(const QString& name) {
    QList<int> runs;
    const QRegularExpression blanks(QStringLiteral(" +"));
    for (auto it = blanks.globalMatch(name); it.hasNext();)
        runs << it.next().capturedLength();
    return runs;
}

} // namespace

// Holds the catalogue to fixed expectations by position: a number such as 7 or 17 is an index into
// StockCatalogue(), and StockNames() has to follow the same order. Inserting or moving an entry
// therefore shifts the expectations of nearly every function here. The functions share no state
// and can run in any order.
class TestCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blankRuns_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("runs");
        // Row i belongs to entry i. The lengths matter because a name is looked up by exact
        // comparison: in entry 11, {2, 5, 7}, the 7 is the padding in front of the closing
        // parenthesis.
        const QList<QList<int>> table{{2, 1},    {2, 1},    {4, 3, 3}, {4, 3, 3}, {4, 3, 3}, {4, 3, 1},
                                      {4, 3, 1}, {4, 3, 1}, {4, 3},    {4, 3},    {2, 5, 7}, {2, 5, 7},
                                      {4, 4},    {4, 6},    {4, 4},    {4, 6},    {4, 2},    {4, 2}};
        for (int i = 0; i < table.size(); ++i)
            QTest::addRow("entry %d", i) << i << table[i];
    }
    void blankRuns() {
        QFETCH(int, index);
        QFETCH(QList<int>, runs);
        const QString name = StockCatalogue()[index].name();
        QCOMPARE(BlankRuns(name), runs);
        // BlankRuns cannot tell a run at either end from one inside the name, so the ends are
        // checked separately.
        QCOMPARE(name.trimmed(), name);
    }

    // Every character is a single-byte blank, parenthesis or hyphen, a
    // full-width letter, digit or hyphen-minus, or kana and kanji.
    void characterClasses() {
        for (const QString& name : StockNames()) {
            for (QChar c : name) {
                const char16_t u = c.unicode();
                const bool ascii = u == 0x20 || u == 0x28 || u == 0x29 || u == 0x2D;
                // The range takes in the full-width digits and capitals; full-width small letters
                // start at U+FF41 and fail.
                const bool fullWidth = (u >= 0xFF10 && u <= 0xFF3A) || u == 0xFF0D;
                // The upper end is the long vowel mark U+30FC, which entry 11 contains. Half-width
                // katakana lie outside the range.
                const bool kana = u >= 0x30A1 && u <= 0x30FC;
                const bool kanji = u >= 0x4E00 && u <= 0x9FFF;
                QVERIFY2(ascii || fullWidth || kana || kanji,
                         qPrintable(QStringLiteral("%1 in %2").arg(u, 4, 16).arg(name)));
            }
        }
    }

    // A few names spelt out code point by code point, independent of the
    // encoding of the sources.
    void exactNames_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("generic spine")
            << 0
            << QString::fromUtf16(u"\u6C4E\u7528  \uFF21\uFF14-\u5168\u9762\u30BF\u30C3\u30AF\u7528 "
                                  u"\uFF36\uFF28\uFF33\u30D3\u30C7\u30AA\u80CC\u30EC\u30FC\u30D9\u30EB");
        QTest::newRow("OP877 red")
            << 7
            << QString::fromUtf16(u"\u30D2\u30B5\u30B4\u793E\u88FD\u54C1    \uFF2F\uFF30\uFF18\uFF17"
                                  u"\uFF17\uFF32   (\uFF36\uFF28\uFF33\u30D3\u30C7\u30AA\u6B63\u9762"
                                  u"\u30E9\u30D9\u30EB \u8D64\u8272)");
        QTest::newRow("A-One middle")
            << 11
            << QString::fromUtf16(u"\u30A8\u30FC\u30EF\u30F3\u793E\u88FD\u54C1  \uFF12\uFF18\uFF14"
                                  u"\uFF14\uFF11     (\uFF36\uFF28\uFF33\u30D3\u30C7\u30AA\u4E2D"
                                  u"\u30E9\u30D9\u30EB       )");
        // The hyphen in this name is the full-width U+FF0D, whereas entry 0 has the single-byte
        // one. They look alike but compare unequal, so retyping a name can break its look-up.
        QTest::newRow("Kokuyo KJ-8671")
            << 13
            << QString::fromUtf16(u"\u30B3\u30AF\u30E8\u793E\u88FD\u54C1    \uFF2B\uFF2A\uFF0D\uFF18"
                                  u"\uFF16\uFF17\uFF11      (\uFF36\uFF28\uFF33\u30D3\u30C7\u30AA"
                                  u"\u30D5\u30A7\u30A3\u30B9\u7528)");
        QTest::newRow("Kokuyo 6250")
            << 17
            << QString::fromUtf16(u"\u30B3\u30AF\u30E8\u793E\u88FD\u54C1    \u30BF\u30A4\uFF0D\uFF16"
                                  u"\uFF12\uFF15\uFF10\uFF0D\uFF37  (\uFF36\uFF28\uFF33\u30D3\u30C7"
                                  u"\u30AA\u80CC\u9762)");
    }
    void exactNames() {
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(StockCatalogue()[index].name(), expected);
    }

    // Names serve as keys, so each must lead back to its own index; with a duplicate, StockIndex
    // could return just one of the two positions.
    void namesAreUniqueAndOrdered() {
        const QStringList names = StockNames();
        QCOMPARE(names.size(), 18);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 18);
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(StockIndex(names[i]), i);
        // Entry 3 is also the style that the factory defaults are expected to set, so a change of
        // default affects both.
        QCOMPARE(DefaultStockName(), names[3]);
    }

    void unknownNamesGiveNoResult() {
        QString oneBlankFewer = StockNames()[3];
        // Takes one blank away in front of the parenthesis. If entry 3 had no such run of three,
        // the name would stay valid and the checks below would fail.
        oneBlankFewer.replace(QStringLiteral("   ("), QStringLiteral("  ("));
        for (const QString& name : {oneBlankFewer, QString(), StockNames()[3] + QLatin1Char(' ')}) {
            QVERIFY(!FindStock(name));
            QVERIFY(!StockLabelCount(name));
            QCOMPARE(StockSheetExtent(name).width, 0);
            QVERIFY(!IsGenericStock(name));
        }
        // With an unknown style the sheet keeps the count it had; it is not reset to 0.
        LabelSheet sheet;
        sheet.LabelCount = 11;
        sheet.LabelStyle = oneBlankFewer;
        ApplyLabelCount(sheet);
        QCOMPARE(sheet.LabelCount, 11);
    }

    void countsSizesAndFlags() {
        // Indexed like the catalogue. Entries 14 (16 labels) and 5 (8 labels) are also used for
        // changing a sheet's stock in the model tests.
        const int counts[] = {12, 12, 11, 11, 11, 8, 8, 8, 14, 10, 12, 10, 12, 12, 16, 16, 10, 10};
        for (int i = 0; i < kStockCount; ++i) {
            const LabelStock& s = StockCatalogue()[i];
            QCOMPARE(s.labelCount, counts[i]);
            QCOMPARE(s.generic, i < 2);
            // Entries 2 to 7 are the B5 sheets, and they alone carry a band colour. The flags
            // below follow other groupings, so none of them can be derived from the paper size.
            const bool b5 = i >= 2 && i <= 7;
            QCOMPARE(s.sheetWidth, b5 ? kB5Width : kA4Width);
            QCOMPARE(s.sheetHeight, b5 ? kB5Height : kA4Height);
            QCOMPARE(s.bandColour.has_value(), b5);
            QCOMPARE(s.previewTrimsText, i <= 7 || i == 10 || i == 11);
            QCOMPARE(s.addsCorrection, i >= 2);
            // False for entries 2 to 4 alone, although 5 to 7 share their paper size.
            QCOMPARE(s.startsJobBeforeText, i < 2 || i > 4);
            // The label count never exceeds what the layout holds.
            QVERIFY(s.labelCount <= s.layout->columns * s.layout->rows);
        }
        QCOMPARE(*StockCatalogue()[2].bandColour, kBandBlue);
        QCOMPARE(*StockCatalogue()[6].bandColour, kBandGreen);
        QCOMPARE(*StockCatalogue()[7].bandColour, kBandRed);
        // Blue has its FF in the third byte and red in the lowest, the reverse of the order in
        // Qt's QRgb. Passing such a value on as a QRgb would swap the two colours.
        QCOMPARE(kBandBlue, 0x00FF8080);
        QCOMPARE(kBandRed, 0x008080FF);
    }

    void labelRects() {
        const auto& cat = StockCatalogue();
        // 6250: labels do not touch, the pitch is 1360.8.
        QCOMPARE(LabelRect(cat[17], 3).top, 1360.8 + 3 * 1360.8);
        // Labels count from 0. Label 3 runs from 5443.2 to 6577.2 and label 4 would start at 6804,
        // which leaves a gap of 226.8.
        QCOMPARE(LabelRect(cat[17], 3).bottom, 1360.8 + 3 * 1360.8 + 1134);
        // Two columns run across, then down.
        const RectD l1 = LabelRect(cat[9], 1);
        // Label 1 is the second column of the first row, at 6191.64. Label 2 returns to the first
        // column, one row down at 4320.54.
        QCOMPARE(l1.left, 1440.18 + 4751.46);
        QCOMPARE(l1.top, 1678.32);
        const RectD l2 = LabelRect(cat[9], 2);
        QCOMPARE(l2.left, 1440.18);
        QCOMPARE(l2.top, 1678.32 + 2642.22);
        // Generic face: no gap between the columns.
        QCOMPARE(LabelRect(cat[1], 1).left, 100 + 4365.9);
        // The two offsets are multiplied by 56.7 and added to the label's corner: 2 across gives
        // 213.4 and 6 down gives 440.2.
        const PointD origin = ItemTextOrigin(cat[0], 0, 2.0f, 6.0f);
        QCOMPARE(origin.x, 100 + 2 * 56.7);
        QCOMPARE(origin.y, 100 + 6 * 56.7);
        // Offsets are not clamped to the label.
        QVERIFY(ItemTextOrigin(cat[0], 0, 500.0f, 0.0f).x > kA4Width);
    }

    void colourVariantsShareGeometry() {
        const auto& cat = StockCatalogue();
        for (int group : {2, 5, 12, 14}) {
            // Gives the groups 2-4, 5-7, 12-13 and 14-15.
            const int size = group < 12 ? 3 : 2;
            for (int i = group + 1; i < group + size; ++i) {
                // Compares the pointers, so the variants must refer to one layout object; a
                // separate layout with equal numbers would fail.
                QCOMPARE(cat[i].layout, cat[group].layout);
                QCOMPARE(cat[i].labelCount, cat[group].labelCount);
            }
        }
    }

    void colourBands() {
        const auto& cat = StockCatalogue();
        QCOMPARE(ColourBands(cat[3]).size(), size_t(2));
        QCOMPARE(ColourBands(cat[3])[1], (RectD{9157.05, 1003.59, 9497.25, 13313.16}));
        const auto bands = ColourBands(cat[6]);
        QCOMPARE(bands.size(), size_t(5));
        // The fifth band starts four pitches below the first: (2.95 + 18.64) * 567 = 12241.53. The
        // comparison is fuzzy because the order of the multiplications can change the last bits.
        QVERIFY(qFuzzyCompare(bands[4].top, (2.95 + 4.66 * 4) * 567));
        QVERIFY(qFuzzyCompare(bands[0].bottom, 3.7 * 567));
        QVERIFY(ColourBands(cat[0]).empty());
        QVERIFY(ColourBands(cat[8]).empty());
    }

    void legacyCodes() {
        QCOMPARE(*LegacyStockName(QStringLiteral("0")), StockNames()[0]);
        QCOMPARE(*LegacyStockName(QStringLiteral("1")), StockNames()[1]);
        // The two codes equal catalogue indexes, but a code is not an index: "2" gives nothing
        // although entry 2 exists.
        QVERIFY(!LegacyStockName(QStringLiteral("2")));
        QVERIFY(!LegacyStockName(QString()));
    }
};

// No application object is created, so nothing tested here may depend on QCoreApplication.
QTEST_APPLESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
