#include "files/label_csv.h"

#include "files/file_messages.h"

#include "files/cp932.h"
#include "files/item_text.h"

#include <QFile>

#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>

#include <csv.h>

#include <algorithm>
#include <cerrno>

namespace torvan {

namespace {

CsvReadResult Failure(CsvReadError error, const QString& reason = {}, int row = 0) {
    CsvReadResult result;
    result.error = error;
    result.reason = reason;
    result.row = row;
    return result;
}

// Text files hold no control characters but the tab and the line ends; code
// page 932 and UTF-8 use no such bytes inside a character.
bool IsControl(char16_t c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}
bool LooksBinary(const QByteArray& bytes) {
    return std::any_of(bytes.cbegin(), bytes.cend(),
                       [](char c) { return IsControl(static_cast<unsigned char>(c)); });
}
bool HoldsControls(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return IsControl(c.unicode()); });
}

// Whether every character of the text, apart from what separates and quotes
// the fields, can stand in a label file field.
bool HoldsOnlyStorable(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return FirstUnstorableIndex(PrepareItemText(text)) < 0;
}

struct DecodedText {
    QString text;
    CsvEncoding encoding = CsvEncoding::Utf8;
};

const QByteArray& Utf8Bom() {
    static const QByteArray bom("\xEF\xBB\xBF");
    return bom;
}

// UTF-8, its byte order mark skipped.
std::optional<DecodedText> DecodeUtf8(const QByteArray& bytes) {
    const bool bom = bytes.startsWith(Utf8Bom());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes).sliced(bom ? Utf8Bom().size() : 0));
    if (utf8.hasError())
        return std::nullopt;
    return DecodedText{std::move(text), bom ? CsvEncoding::Utf8WithBom : CsvEncoding::Utf8};
}

// The decoder gives U+FFFD for the bytes that are no character.
std::optional<QString> DecodeCp932Strictly(const QByteArray& bytes) {
    QString text = DecodeCp932(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text;
}

std::optional<DecodedText> DecodeUtf16(const QByteArray& bytes) {
    QStringDecoder utf16(QStringDecoder::Utf16, QStringDecoder::Flag::Stateless);
    QString text = utf16.decode(bytes); // the byte order mark tells the order and goes
    if (utf16.hasError())
        return std::nullopt;
    return DecodedText{std::move(text), CsvEncoding::Utf16};
}

bool StartsWithUtf16Bom(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// The bytes read as the reader finds them (see label_csv.h).
std::optional<DecodedText> DecodeAutomatically(const QByteArray& bytes) {
    std::optional<DecodedText> asUtf8 = DecodeUtf8(bytes);
    if (bytes.startsWith(Utf8Bom()) || (asUtf8 && HoldsOnlyStorable(asUtf8->text)))
        return asUtf8;
    std::optional<QString> asCp932 = DecodeCp932Strictly(bytes);
    if (asCp932 && (!asUtf8 || HoldsOnlyStorable(*asCp932)))
        return DecodedText{std::move(*asCp932), CsvEncoding::Cp932};
    return asUtf8;
}

std::optional<DecodedText> Decode(const QByteArray& bytes, CsvEncodingChoice choice) {
    switch (choice) {
    case CsvEncodingChoice::Utf8:
        return DecodeUtf8(bytes);
    case CsvEncodingChoice::Cp932:
        if (std::optional<QString> text = DecodeCp932Strictly(bytes))
            return DecodedText{std::move(*text), CsvEncoding::Cp932};
        return std::nullopt;
    case CsvEncodingChoice::Automatic:
        break;
    }
    return DecodeAutomatically(bytes);
}

// Tabs when the first line, outside quotes, holds tabs and no more commas
// than tabs: a spreadsheet's "text" files separate by tabs, its CSV files
// by commas.
CsvSeparator SeparatorOf(const QString& text) {
    int tabs = 0;
    int commas = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            break;
        else if (c == QLatin1Char('\t'))
            ++tabs;
        else if (c == QLatin1Char(','))
            ++commas;
    }
    return tabs > 0 && tabs >= commas ? CsvSeparator::Tab : CsvSeparator::Comma;
}

// Only the ASCII blank is trimmed around a field that is not quoted; a tab
// is the user's, as in the item text dialog.
int IsBlank(unsigned char c) {
    return c == ' ' ? 1 : 0;
}

// Collects the rows that libcsv reports. Empty lines are rows without
// fields, except at the end of the file, where they are no rows at all.
struct RowCollector {
    CsvTable table;
    QStringList row;
    int fields = 0;
    int cellsBeyondItems = 0; // of the row being read
    int endedRecords = 0;     // rows ended so far, the empty ones at the end too
    int pendingEmptyRows = 0; // empty rows that a later row makes real

    void addRow(const QStringList& fieldsOfRow, int beyondItems) {
        ++table.rowCount;
        if (table.rows.size() < kMaxCsvKeptRows) {
            table.rows.append(fieldsOfRow);
            table.cellsBeyondItems.append(beyondItems);
        }
    }
    void endRow() {
        ++endedRecords;
        if (fields == 0) {
            ++pendingEmptyRows;
            return;
        }
        for (; pendingEmptyRows > 0; --pendingEmptyRows)
            addRow({}, 0);
        addRow(row, cellsBeyondItems);
        row.clear();
        fields = 0;
        cellsBeyondItems = 0;
    }
};

void OnField(void* data, size_t length, void* context) {
    auto* collector = static_cast<RowCollector*>(context);
    ++collector->fields;
    if (collector->table.rows.size() >= kMaxCsvKeptRows)
        return;
    const auto* text = static_cast<const char*>(data);
    if (collector->row.size() < kItemCount)
        collector->row.append(QString::fromUtf8(text, qsizetype(length)));
    else if (std::any_of(text, text + length, [](char c) { return c != ' '; }))
        ++collector->cellsBeyondItems;
}

void OnRowEnd(int, void* context) {
    static_cast<RowCollector*>(context)->endRow();
}

// The one line end that libcsv then sees: a CR LF or a CR alone would end a
// row and report an empty one after it. Inside a quoted field a line break
// becomes a blank anyway.
QByteArray WithLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toUtf8();
}

} // namespace

CsvReadResult ParseCsvBytes(const QByteArray& bytes, CsvEncodingChoice choice) {
    if (bytes.size() > kMaxCsvFileBytes)
        return Failure(CsvReadError::TooLarge);
    std::optional<DecodedText> decoded;
    if (choice == CsvEncodingChoice::Automatic && StartsWithUtf16Bom(bytes)) {
        decoded = DecodeUtf16(bytes);
        if (decoded && HoldsControls(decoded->text))
            return Failure(CsvReadError::Binary);
    } else {
        if (LooksBinary(bytes))
            return Failure(CsvReadError::Binary);
        decoded = Decode(bytes, choice);
    }
    if (!decoded)
        return Failure(CsvReadError::NotText);
    const CsvSeparator separator = SeparatorOf(decoded->text);
    const QByteArray utf8 = WithLineFeeds(std::move(decoded->text));

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0)
        return Failure(CsvReadError::ReadFailed, QStringLiteral("csv_init"));
    csv_set_space_func(&parser, IsBlank);
    if (separator == CsvSeparator::Tab)
        csv_set_delim(&parser, '\t');
    RowCollector collector;
    const size_t parsed =
        csv_parse(&parser, utf8.constData(), size_t(utf8.size()), OnField, OnRowEnd, &collector);
    CsvReadError error = CsvReadError::None;
    if (parsed != size_t(utf8.size()))
        error = CsvReadError::BadQuote;
    else if (csv_fini(&parser, OnField, OnRowEnd, &collector) != 0)
        error = CsvReadError::UnterminatedQuote;
    const int row = collector.endedRecords + 1;
    csv_free(&parser);
    if (error != CsvReadError::None)
        return Failure(error, {}, row);
    if (collector.table.rowCount == 0)
        return Failure(CsvReadError::Empty);
    collector.table.encoding = decoded->encoding;
    collector.table.separator = separator;
    CsvReadResult result;
    result.table = std::move(collector.table);
    result.bytes = bytes;
    return result;
}

CsvReadResult ReadCsvFile(const QString& path) {
    // A named pipe or a device is no list, and opening a pipe would wait for
    // a writer for ever.
    QFile file;
    switch (const SaveResult opened = OpenFileToRead(file, path); opened.error) {
    case SaveError::None:
        break;
    case SaveError::NotARegularFile:
        return Failure(CsvReadError::NotARegularFile);
    case SaveError::UnreadableName:
        return Failure(CsvReadError::UnreadableName);
    case SaveError::OpenFailed:
    case SaveError::WriteFailed:
        return Failure(CsvReadError::OpenFailed, opened.reason);
    }
    if (file.size() > kMaxCsvFileBytes)
        return Failure(CsvReadError::TooLarge);
    // Bounded also where the size told is not what the file holds.
    errno = 0;
    const QByteArray bytes = file.read(kMaxCsvFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Failure(CsvReadError::ReadFailed, DeviceErrorText(file, errno));
    if (bytes.isEmpty())
        return Failure(CsvReadError::Empty);
    return ParseCsvBytes(bytes);
}

namespace {

// A field as the label will hold it, or the index of the character that the
// label file cannot hold (before the cut, so that an emoji is named whole).
struct PreparedField {
    QString text;
    bool changed = false;
    bool cut = false;
    qsizetype unstorable = -1;
};

PreparedField PrepareField(const QString& raw) {
    PreparedField field;
    QString text = raw;
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('\n'))) {
        field.changed = true;
        text.replace(QLatin1Char(','), QChar(0xFF0C)); // "，"
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    text = PrepareItemText(text);
    const qsizetype bad = FirstUnstorableIndex(text);
    if (bad >= 0 && bad < kTextLength) {
        field.unstorable = bad;
        field.text = text;
        return field;
    }
    if (text.size() > kTextLength) {
        field.cut = true;
        text = TrimBlanks(text.first(kTextLength));
    }
    field.text = text;
    return field;
}

} // namespace

CsvPlacement PlaceCsvRows(const CsvTable& table, const CsvPlacementOptions& options) {
    CsvPlacement placement;
    const int labelCount = std::clamp(options.labelCount, 0, kLabelCapacity);
    const int firstRow = options.skipHeader ? 1 : 0;
    const int dataRows = std::max(0, table.rowCount - firstRow);
    const int room = std::max(0, labelCount - options.firstLabel);
    const int taken = std::min(dataRows, room);
    placement.rowsNotTaken = dataRows - taken;
    for (int i = 0; i < taken; ++i) {
        const int rowIndex = firstRow + i;
        const QStringList& row = table.rows.at(rowIndex);
        CsvPlacedLabel label;
        label.label = options.firstLabel + i;
        for (int column = 0; column < row.size() && column < kItemCount; ++column) {
            const PreparedField field = PrepareField(row.at(column));
            if (field.unstorable >= 0) {
                placement.unstorable = CsvUnstorableField{
                    rowIndex + 1, column + 1, CharacterAt(field.text, field.unstorable)};
                placement.labels.clear();
                return placement;
            }
            placement.changedFields += field.changed ? 1 : 0;
            placement.cutFields += field.cut ? 1 : 0;
            label.texts[size_t(column)] = field.text;
        }
        if (rowIndex < table.cellsBeyondItems.size())
            placement.cellsNotTaken += table.cellsBeyondItems.at(rowIndex);
        placement.labels.append(label);
    }
    return placement;
}

void ApplyCsvPlacement(LabelSheet& sheet, const CsvPlacement& placement) {
    if (placement.unstorable)
        return;
    for (const CsvPlacedLabel& placed : placement.labels) {
        for (int item = 0; item < kItemCount; ++item)
            sheet.Texts[size_t(placed.label)].set(item, placed.texts[size_t(item)]);
    }
}

namespace {

bool NeedsQuotes(const QString& field) {
    if (field.isEmpty())
        return false;
    const auto isEdgeBlank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t');
    };
    return field.contains(QLatin1Char('"')) || field.contains(QLatin1Char(',')) ||
           field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')) ||
           isEdgeBlank(field.front()) || isEdgeBlank(field.back());
}

QString CsvField(const QString& text) {
    if (!NeedsQuotes(text))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

std::string CsvBytesOfTexts(const LabelSheet& sheet) {
    QString text;
    const int labels = std::clamp(int(sheet.LabelCount), 0, kLabelCapacity);
    for (int label = 0; label < labels; ++label) {
        for (int item = 0; item < kItemCount; ++item) {
            if (item > 0)
                text += QLatin1Char(',');
            text += CsvField(sheet.Texts[size_t(label)].trimmed(item));
        }
        text += QStringLiteral("\r\n");
    }
    const QByteArray utf8 = text.toUtf8();
    return std::string("\xEF\xBB\xBF") + utf8.toStdString();
}

CsvWriteResult WriteCsvFile(const LabelSheet& sheet, const QString& path) {
    return SaveFileSafely(path, CsvBytesOfTexts(sheet));
}

} // namespace torvan
