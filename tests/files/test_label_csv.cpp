// Lists of texts: CSV files read into the labels and the labels' texts
// written as CSV, on small files as spreadsheets write them.
#include "files/label_csv.h"

#include "file_bytes.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace torvan;

// Follows lists of texts in both directions. ParseCsvBytes and ReadCsvFile turn bytes into a
// CsvTable, PlaceCsvRows assigns its rows to labels, and ApplyCsvPlacement copies that result into
// a LabelSheet; CsvBytesOfTexts and WriteCsvFile go the other way. PlaceCsvRows is given no sheet,
// so a list with an unstorable character is noticed before any label changes. The parser tests
// feed bytes directly, the placement tests build their tables with TableOf, and roundTrip runs the
// whole chain through a file. The meta type declaration lets a test table column hold a
// CsvReadError.
Q_DECLARE_METATYPE(torvan::CsvReadError)

namespace {

// Decodes the literals as UTF-8, so they must reach the compiled program in that encoding for the
// comparison with parsed rows to hold.
QStringList Row(std::initializer_list<const char*> fields) {
    QStringList row;
    for (const char* f : fields)
        row << QString::fromUtf8(f);
    return row;
}

// Gives the placement a table without going through the parser. Here rowCount equals the number of
// rows held, whereas a long parsed list counts more rows than it keeps.
CsvTable TableOf(const QList<QStringList>& rows) {
    CsvTable table;
    table.rows = rows;
    table.rowCount = int(rows.size());
    return table;
}

// Copies up to the terminating NUL, so it does not suit input that contains NUL bytes; the binary
// rows further down give QByteArray a length instead.
QByteArray Utf8(const char* text) {
    return QByteArray(text);
}

} // namespace

class TestLabelCsv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Files as spreadsheets and editors write them, and the rows they hold.
    void read_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("encoding");

        // The byte order mark decides the reported encoding and must not end up in the first
        // field, which is compared without it.
        QTest::newRow("spreadsheet UTF-8 with BOM, CR LF")
            << Utf8("\xEF\xBB\xBF題名,日付,ch\r\nテープ,1998/4/1,NHK\r\n")
            << QList<QStringList>{Row({"題名", "日付", "ch"}), Row({"テープ", "1998/4/1", "NHK"})}
            << int(CsvEncoding::Utf8WithBom);
        // The last row counts although no line end closes it.
        QTest::newRow("UTF-8 without BOM, LF, no line end at the end")
            << Utf8("a,b\nc,d") << QList<QStringList>{Row({"a", "b"}), Row({"c", "d"})}
            << int(CsvEncoding::Utf8);
        // The first byte, 0x83, cannot begin a UTF-8 sequence, so the reader has to settle on the
        // code page.
        QTest::newRow("code page 932")
            << QByteArray("\x83\x65\x81\x5B\x83\x76,\x82\x50\x82\x51\x82\x52\r\n")
            << QList<QStringList>{Row({"テープ", "１２３"})} << int(CsvEncoding::Cp932);
        // A line break inside quotes belongs to the field and comes out as a single LF even where
        // the file has CR LF.
        QTest::newRow("quoted commas, doubled quotes and line breaks")
            << Utf8("\"a,b\",\"say \"\"hi\"\"\",\"one\r\ntwo\"\r\nx\r\n")
            << QList<QStringList>{Row({"a,b", "say \"hi\"", "one\ntwo"}), Row({"x"})}
            << int(CsvEncoding::Utf8);
        // The empty line between a and b has to stay a row, or b would move up to the wrong label.
        // The empty lines after b add nothing, which leaves 3 rows.
        QTest::newRow("empty line is an empty row, empty lines at the end are none")
            << Utf8("a\r\n\r\nb\r\n\r\n\r\n") << QList<QStringList>{Row({"a"}), {}, Row({"b"})}
            << int(CsvEncoding::Utf8);
        // A CR alone ends a row too, and the one at the end of the data starts no third row.
        QTest::newRow("old Mac line ends")
            << Utf8("a,b\rc,d\r") << QList<QStringList>{Row({"a", "b"}), Row({"c", "d"})}
            << int(CsvEncoding::Utf8);
        QTest::newRow("columns after the tenth ignored")
            << Utf8("1,2,3,4,5,6,7,8,9,10,11,12\n")
            << QList<QStringList>{Row({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})}
            << int(CsvEncoding::Utf8);
        // Blanks are stripped only outside quotes: a loses its two on each side, while b keeps
        // them. The tab is not treated as a blank.
        QTest::newRow("blanks around a field that is not quoted, a tab kept")
            << Utf8("  a  ,\"  b  \",\tc\n") << QList<QStringList>{Row({"a", "  b  ", "\tc"})}
            << int(CsvEncoding::Utf8);
    }
    void read() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, encoding);
        const CsvReadResult result = ParseCsvBytes(bytes);
        QVERIFY2(result.ok(), qPrintable(QString::number(int(result.error))));
        QCOMPARE(result.table.rows, rows);
        QCOMPARE(result.table.rowCount, int(rows.size()));
        QCOMPARE(int(result.table.encoding), encoding);
    }

    // Input that is no list: a clear failure and no rows.
    void refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<CsvReadError>("error");
        QTest::addColumn<int>("row");
        // Row 0 says that the failure belongs to no single row. Rows are counted from 1, as the
        // two quote failures below show.
        QTest::newRow("empty") << QByteArray() << CsvReadError::Empty << 0;
        QTest::newRow("only a BOM") << Utf8("\xEF\xBB\xBF") << CsvReadError::Empty << 0;
        QTest::newRow("only line ends") << Utf8("\r\n\r\n") << CsvReadError::Empty << 0;
        QTest::newRow("binary: NUL bytes")
            << QByteArray("PK\x03\x04\x00\x00\x08\x00", 8) << CsvReadError::Binary << 0;
        QTest::newRow("UTF-16 text without a byte order mark")
            << QByteArray("a\0,\0b\0", 6) << CsvReadError::Binary << 0;
        QTest::newRow("neither UTF-8 nor code page 932")
            << QByteArray("abc\xFF\xFE\xA0\x85") << CsvReadError::NotText << 0;
        // The mark commits the reader to UTF-8. The two bytes after it also open the code page 932
        // row of the read test, yet no second reading with the code page may be tried.
        QTest::newRow("BOM then no UTF-8")
            << QByteArray("\xEF\xBB\xBF\x83\x65") << CsvReadError::NotText << 0;
        // The quote opens in row 2 and swallows the rest of the data. The row reported is the one
        // where it opened, not the last one reached.
        QTest::newRow("unterminated quote, named at its row")
            << Utf8("a,b\r\nc,\"open\r\nd,e\r\n") << CsvReadError::UnterminatedQuote << 2;
        QTest::newRow("text after a closing quote")
            << Utf8("a\r\nb\r\n\"x\"y,z\r\n") << CsvReadError::BadQuote << 3;
        // One byte over the limit in otherwise plain text, so that the size alone can be the
        // cause.
        QTest::newRow("too large")
            << QByteArray(int(kMaxCsvFileBytes) + 1, 'a') << CsvReadError::TooLarge << 0;
    }
    void refused() {
        QFETCH(QByteArray, bytes);
        QFETCH(CsvReadError, error);
        QFETCH(int, row);
        const CsvReadResult result = ParseCsvBytes(bytes);
        QCOMPARE(result.error, error);
        QCOMPARE(result.row, row);
        QVERIFY(result.table.rows.isEmpty());
    }

    // A long list is counted, not kept.
    void keepsTheFirstRows() {
        QByteArray bytes;
        for (int i = 1; i <= 1000; ++i)
            bytes += QByteArray::number(i) + ",x\r\n";
        const CsvReadResult result = ParseCsvBytes(bytes);
        QVERIFY(result.ok());
        QCOMPARE(result.table.rowCount, 1000);
        QCOMPARE(result.table.rows.size(), kMaxCsvKeptRows);
        // Row n starts with the number n, so a last kept row of 31 shows that the first 31 were
        // kept. That is one more than the 30 labels of a sheet, which leaves room for a header.
        QCOMPARE(result.table.rows.last(), Row({"31", "x"}));
    }

    void readsFiles() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        QVERIFY(test::WriteBytes(path, QByteArray("a,b\r\n")));
        const CsvReadResult read = ReadCsvFile(path);
        QVERIFY(read.ok());
        QCOMPARE(read.table.rows, QList<QStringList>{Row({"a", "b"})});
        QCOMPARE(ReadCsvFile(dir.filePath(QStringLiteral("none.csv"))).error,
                 CsvReadError::OpenFailed);
        QCOMPARE(ReadCsvFile(dir.path()).error, CsvReadError::OpenFailed);
        // This device delivers bytes without end, so it has to be refused for its file type and
        // not for its content.
        QCOMPARE(ReadCsvFile(QStringLiteral("/dev/zero")).error, CsvReadError::NotARegularFile);
        QVERIFY(test::WriteBytes(path, QByteArray()));
        QCOMPARE(ReadCsvFile(path).error, CsvReadError::Empty);
    }

    // Rows into labels: where they go, what is changed, cut or not taken.
    void placement() {
        const CsvTable table = TableOf(
            {Row({"題名", "日付"}), Row({"A,B", "上\n下"}), Row({"  〜3  ", "x"}), Row({"c"})});
        // A header and a start in the middle; the last row finds no label.
        const CsvPlacement placed = PlaceCsvRows(table, {4, true, 6});
        QVERIFY(!placed.unstorable);
        QCOMPARE(placed.labels.size(), 2);
        QCOMPARE(placed.labels[0].label, 4);
        QCOMPARE(placed.labels[0].texts[0], QStringLiteral("A，B"));
        QCOMPARE(placed.labels[0].texts[1], QStringLiteral("上 下"));
        // The row has two fields. The items after them come out empty and will clear what the
        // label held.
        QCOMPARE(placed.labels[0].texts[2], QString());
        QCOMPARE(placed.labels[1].label, 5);
        QCOMPARE(placed.labels[1].texts[0], QStringLiteral("～3"));
        // Three placed fields differ from the list: the comma, the line break, and the wave dash
        // with its blanks. The count is nevertheless 2, so not every difference counts as a
        // change.
        QCOMPARE(placed.changedFields, 2);
        QCOMPARE(placed.cutFields, 0);
        QCOMPARE(placed.rowsNotTaken, 1);

        // No header: the header row is a label's texts.
        const CsvPlacement all = PlaceCsvRows(table, {0, false, 30});
        QCOMPARE(all.labels.size(), 4);
        QCOMPARE(all.labels[0].texts[0], QStringLiteral("題名"));
        QCOMPARE(all.rowsNotTaken, 0);
    }

    void cutsLongFields() {
        const QString sixtyOne = QString(60, QChar(u'あ')) + QLatin1Char('z');
        // 59 characters, two blanks and "end" make 64. The cut at 60 leaves one blank at the end,
        // which is trimmed as well, so 59 characters remain.
        const QString blanksAtTheCut = QString(59, QChar(u'い')) + QStringLiteral("  end");
        const CsvPlacement placed = PlaceCsvRows(TableOf({{sixtyOne, blanksAtTheCut}}), {});
        QCOMPARE(placed.cutFields, 2);
        QCOMPARE(placed.labels[0].texts[0], QString(60, QChar(u'あ')));
        QCOMPARE(placed.labels[0].texts[1], QString(59, QChar(u'い')));
        // A character the file cannot hold after the cut does not matter.
        const CsvPlacement cutAway =
            PlaceCsvRows(TableOf({{QString(60, QChar(u'う')) + QStringLiteral("€")}}), {});
        QVERIFY(!cutAway.unstorable);
        // The euro sign was character 61, so it is gone before the check, but its loss still
        // counts as a cut.
        QCOMPARE(cutAway.cutFields, 1);
    }

    void refusesUnstorable_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("character");
        QTest::newRow("euro") << QStringLiteral("10€") << QStringLiteral("€");
        QTest::newRow("emoji, whole") << QStringLiteral("猫🐱") << QStringLiteral("🐱");
        QTest::newRow("yen sign") << QStringLiteral("¥100") << QStringLiteral("¥");
    }
    void refusesUnstorable() {
        QFETCH(QString, field);
        QFETCH(QString, character);
        const CsvTable table = TableOf({Row({"head"}), Row({"ok"}), {QStringLiteral("a"), field}});
        const CsvPlacement placed = PlaceCsvRows(table, {0, true, 30});
        QVERIFY(placed.unstorable);
        // Row and column count from 1 and the header is included, so the numbers fit what a
        // spreadsheet shows: the third row, second field.
        QCOMPARE(*placed.unstorable, (CsvUnstorableField{3, 2, character}));
        // One bad field refuses the whole list; even the row "ok" before it is not placed.
        QVERIFY(placed.labels.isEmpty());
        LabelSheet sheet;
        sheet.Texts[0].set(0, QStringLiteral("kept"));
        const LabelSheet before = sheet;
        // Applying a refused placement must leave the sheet as it is, down to the text set above.
        ApplyCsvPlacement(sheet, placed);
        QCOMPARE(sheet, before);
        // The row after the stock's last label is not looked at.
        QVERIFY(!PlaceCsvRows(table, {0, true, 1}).unstorable);
    }

    void applyKeepsAttributes() {
        LabelSheet sheet;
        FactoryDefaults(sheet);
        sheet.Texts[2].set(9, QStringLiteral("old"));
        sheet.Texts[3].set(0, QStringLiteral("untouched"));
        const LabelAttributes attributes = sheet.Attributes[2];
        ApplyCsvPlacement(sheet, PlaceCsvRows(TableOf({Row({"new"})}), {2, false, 30}));
        QCOMPARE(sheet.Texts[2].trimmed(0), QStringLiteral("new"));
        // The list has a single column, yet item 9 is emptied: a row replaces the texts of its
        // label as a whole instead of being merged into them.
        QCOMPARE(sheet.Texts[2].trimmed(9), QString());
        QCOMPARE(sheet.Texts[3].trimmed(0), QStringLiteral("untouched"));
        QCOMPARE(sheet.Attributes[2], attributes);
    }

    void exportBytes() {
        LabelSheet sheet;
        sheet.LabelCount = 2;
        sheet.Texts[0].set(0, QStringLiteral("  題名  "));
        sheet.Texts[0].set(1, QStringLiteral("say \"hi\""));
        sheet.Texts[0].set(9, QStringLiteral("end"));
        sheet.Texts[2].set(0, QStringLiteral("after the stock"));
        const std::string bytes = CsvBytesOfTexts(sheet);
        // With a LabelCount of 2 only labels 0 and 1 are written, so the text in label 2 stays
        // out. A row has ten fields, hence nine commas, even when its label is empty. Quotes
        // appear only around the field that contains some.
        QCOMPARE(QByteArray::fromStdString(bytes),
                 Utf8("\xEF\xBB\xBF題名,\"say \"\"hi\"\"\",,,,,,,,end\r\n,,,,,,,,,\r\n"));
    }

    // What is written reads back as the same texts.
    void roundTrip() {
        LabelSheet sheet;
        FactoryDefaults(sheet);
        sheet.LabelCount = 12;
        // None of these may need a change on the way back in, or the counts checked below would
        // not be 0. The full-width blank at the start has to survive the trimming, and the last
        // sample fills an item with exactly 60 characters.
        const QStringList samples = {QStringLiteral("ﾋﾞﾃﾞｵ 1"), QStringLiteral("\"quoted\""),
                                     QStringLiteral("　全角で始まる"), QStringLiteral("①㈱髙～"),
                                     QString(60, QChar(u'長'))};
        // Every third field stays empty: items 0, 3, 6 and 9 in label 0, items 2, 5 and 8 in label
        // 1. This puts empty fields at the start, in the middle and at the end of rows.
        for (int label = 0; label < sheet.LabelCount; ++label)
            for (int item = 0; item < kItemCount; ++item)
                if ((label + item) % 3 != 0)
                    sheet.Texts[size_t(label)].set(
                        item, samples[(label * kItemCount + item) % samples.size()]);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("texts.csv"));
        QVERIFY(WriteCsvFile(sheet, path).ok());
        const CsvReadResult read = ReadCsvFile(path);
        QVERIFY(read.ok());
        QCOMPARE(read.table.encoding, CsvEncoding::Utf8WithBom);
        QCOMPARE(read.table.rowCount, 12);
        LabelSheet back;
        FactoryDefaults(back);
        back.LabelCount = sheet.LabelCount;
        const CsvPlacement placed = PlaceCsvRows(read.table, {0, false, sheet.LabelCount});
        QCOMPARE(placed.changedFields, 0);
        QCOMPARE(placed.cutFields, 0);
        ApplyCsvPlacement(back, placed);
        QCOMPARE(back.Texts, sheet.Texts);
        // The target must be the only file left, so a temporary one would be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("texts.csv")});
    }

    void writeFailureLeavesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/texts.csv"));
        const CsvWriteResult result = WriteCsvFile(LabelSheet{}, path);
        QVERIFY(!result.ok());
        QVERIFY(!result.reason.isEmpty());
        QVERIFY(!QFileInfo::exists(path));
    }

    // A named pipe (also through a link) stays a pipe: the list is refused
    // before anything is opened, so that no regular file takes its place
    // and no open waits for a reader.
    void writeRefusesANamedPipe() {
#ifndef Q_OS_UNIX
        QSKIP("named pipes in the file system are POSIX");
#else
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("texts.csv"));
        const QString link = dir.filePath(QStringLiteral("link.csv"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(pipe, link));
        for (const QString& path : {pipe, link}) {
            const CsvWriteResult result = WriteCsvFile(LabelSheet{}, path);
            QCOMPARE(result.error, SaveError::NotARegularFile);
        }
        struct stat st {};
        // lstat does not follow links, so it describes the entry itself. A regular file renamed
        // over the pipe would show in the mode.
        QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QVERIFY(QFileInfo(link).isSymLink());
        // Without QDir::System a named pipe would not be listed at all. The entries come sorted by
        // name, the order in which the expected list is written.
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("link.csv"), QStringLiteral("texts.csv")}));
#endif
    }
};

QTEST_GUILESS_MAIN(TestLabelCsv)
#include "test_label_csv.moc"
