// Lists of texts in the encodings and separators that spreadsheets write:
// files saved by a spreadsheet (tests/data/csv), the reader's choice between
// UTF-8 and code page 932, a chosen encoding, and the cells beyond the tenth
// column, counted.
#include "files/label_csv.h"

#include "file_bytes.h"

#include <QTest>

using namespace torvan;
using namespace torvan::test;

namespace {

QByteArray Fixture(const char* name) {
    const QByteArray bytes = ReadBytes(QStringLiteral(TORVAN_CSV_FIXTURES "/") + name);
    if (bytes.isEmpty())
        qFatal("missing fixture %s", name);
    return bytes;
}

QStringList Row(std::initializer_list<const char*> fields) {
    QStringList row;
    for (const char* f : fields)
        row << QString::fromUtf8(f);
    return row;
}

const QList<QStringList>& TapesRows() {
    static const QList<QStringList> rows = {Row({"題名", "日付", "ch"}),
                                            Row({"タイタニック 前編", "1998/4/1", "ＮＨＫ"}),
                                            Row({"カンマ,入り", "引用符\"あり", "ﾃｽﾄ"})};
    return rows;
}

} // namespace

class TestCsvEncodings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void spreadsheetFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("separator");
        QTest::newRow("Unicode text: UTF-16 with BOM, tabs")
            << Fixture("tapes_unicode_text.txt") << TapesRows() << int(CsvEncoding::Utf16)
            << int(CsvSeparator::Tab);
        QTest::newRow("UTF-8, tabs") << Fixture("tapes_tab_utf8.txt") << TapesRows()
                                     << int(CsvEncoding::Utf8) << int(CsvSeparator::Tab);
        // C3 BD 2C CF B2 reads as "ý,ϲ" in UTF-8, which no label can hold.
        QTest::newRow("short Shift-JIS that is valid UTF-8")
            << Fixture("short_shift_jis.csv") << QList<QStringList>{Row({"ﾃｽ", "ﾏｲ"})}
            << int(CsvEncoding::Cp932) << int(CsvSeparator::Comma);
        QTest::newRow("the same, quoted")
            << Fixture("short_shift_jis_quoted.csv") << QList<QStringList>{Row({"ﾃｽ", "ﾏｲ"})}
            << int(CsvEncoding::Cp932) << int(CsvSeparator::Comma);
        // UTF-8 whose characters the label file cannot hold either way stays
        // UTF-8, so that the import names the character.
        QTest::newRow("UTF-8 with an emoji stays UTF-8")
            << QByteArray("a,\xF0\x9F\x98\x80\n") << QList<QStringList>{Row({"a", "😀"})}
            << int(CsvEncoding::Utf8) << int(CsvSeparator::Comma);
        QTest::newRow("a tab inside a comma-separated row")
            << QByteArray("a\tb,c,d\n") << QList<QStringList>{Row({"a\tb", "c", "d"})}
            << int(CsvEncoding::Utf8) << int(CsvSeparator::Comma);
        QTest::newRow("quoted tabs do not count")
            << QByteArray("\"a\tb\",c\n") << QList<QStringList>{Row({"a\tb", "c"})}
            << int(CsvEncoding::Utf8) << int(CsvSeparator::Comma);
        QTest::newRow("UTF-16 big-endian")
            << QByteArray("\xFE\xFF\x00\x61\x00\x09\x00\x62\x00\x0A", 10)
            << QList<QStringList>{Row({"a", "b"})} << int(CsvEncoding::Utf16)
            << int(CsvSeparator::Tab);
    }
    void spreadsheetFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, encoding);
        QFETCH(int, separator);
        const CsvReadResult result = ParseCsvBytes(bytes);
        QVERIFY2(result.ok(), qPrintable(QString::number(int(result.error))));
        QCOMPARE(result.table.rows, rows);
        QCOMPARE(int(result.table.encoding), encoding);
        QCOMPARE(int(result.table.separator), separator);
        QCOMPARE(result.bytes, bytes);
    }

    // The user's choice of encoding reads the same bytes that way, or fails.
    void chosenEncoding() {
        const QByteArray shiftJis = Fixture("short_shift_jis.csv");
        const CsvReadResult asUtf8 = ParseCsvBytes(shiftJis, CsvEncodingChoice::Utf8);
        QVERIFY(asUtf8.ok());
        QCOMPARE(asUtf8.table.rows, (QList<QStringList>{Row({"ý", "ϲ"})}));
        QCOMPARE(asUtf8.table.encoding, CsvEncoding::Utf8);

        const QByteArray utf8("\xEF\xBB\xBF\xE9\xA1\x8C,x\n"); // 題,x
        const CsvReadResult withBom = ParseCsvBytes(utf8, CsvEncodingChoice::Utf8);
        QCOMPARE(withBom.table.rows, (QList<QStringList>{Row({"題", "x"})}));
        QCOMPARE(withBom.table.encoding, CsvEncoding::Utf8WithBom);

        // 題 is E9 A1 8C: as code page 932 the 8C has no second byte.
        QCOMPARE(ParseCsvBytes(QByteArray("\xE9\xA1\x8C\n"), CsvEncodingChoice::Cp932).error,
                 CsvReadError::NotText);
        QCOMPARE(ParseCsvBytes(QByteArray("\x83\x65\n"), CsvEncodingChoice::Utf8).error,
                 CsvReadError::NotText);
        // UTF-16 is found by its byte order mark only; read as UTF-8 its
        // NUL bytes make it no text file.
        QCOMPARE(ParseCsvBytes(Fixture("tapes_unicode_text.txt"), CsvEncodingChoice::Utf8).error,
                 CsvReadError::Binary);
        // A byte order mark with controls behind it is no text either.
        QCOMPARE(ParseCsvBytes(QByteArray("\xFF\xFE\x01\x00", 4)).error, CsvReadError::Binary);
    }

    // The cells after the tenth column are counted, those of the rows taken
    // only, and only where they hold more than blanks.
    void cellsBeyondTheTenthColumn() {
        const CsvReadResult twelve = ParseCsvBytes(Fixture("twelve_columns.csv"));
        QVERIFY(twelve.ok());
        QCOMPARE(twelve.table.rows.at(1).size(), kItemCount);
        QCOMPARE(twelve.table.rows.at(1).last(), QStringLiteral("c9"));
        QCOMPARE(PlaceCsvRows(twelve.table, {}).cellsNotTaken, 6);
        QCOMPARE(PlaceCsvRows(twelve.table, {.skipHeader = true}).cellsNotTaken, 3);
        QCOMPARE(PlaceCsvRows(twelve.table, {.firstLabel = 0, .skipHeader = false, .labelCount = 1})
                     .cellsNotTaken,
                 3);

        // Two rows of 10,000 columns lose 19,980 cells; blank ones do not count.
        QByteArray wide;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 10000; ++column)
                wide += column == 0 ? "x" : ",x";
            wide += ",,  ,\"\"\r\n";
        }
        const CsvReadResult read = ParseCsvBytes(wide);
        QVERIFY(read.ok());
        QCOMPARE(PlaceCsvRows(read.table, {}).cellsNotTaken, 19980);

        const CsvReadResult narrow = ParseCsvBytes(QByteArray("1,2,3,4,5,6,7,8,9,10,,\n"));
        QCOMPARE(PlaceCsvRows(narrow.table, {}).cellsNotTaken, 0);
    }
};

QTEST_GUILESS_MAIN(TestCsvEncodings)
#include "test_csv_encodings.moc"
