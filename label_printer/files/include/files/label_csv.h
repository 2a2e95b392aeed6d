#pragma once
// The label texts as a spreadsheet's list: CSV files (RFC 4180: quoted fields
// with commas, doubled quotes and line breaks inside; CR LF, LF or CR) read
// into the labels of the sheet, one row per label and one column per item,
// and the labels' texts written back as such a file.
//
// Reading is bounded: a file larger than kMaxCsvFileBytes is refused unread,
// and only the first kMaxCsvKeptRows rows are kept (the rest are counted).
// The file is UTF-8, with or without a byte order mark, code page 932, or
// UTF-16 with a byte order mark (a spreadsheet's "Unicode text"). Read
// automatically, valid UTF-8 is taken as UTF-8 unless it holds characters
// that a label file cannot hold while the code page 932 reading of the same
// bytes holds none (short Shift-JIS files of half-width katakana are often
// valid UTF-8 too); anything else is code page 932. The fields are separated
// by commas, or by tabs when the first line holds tabs and no more commas
// than tabs.
//
// Like the label file's reader and writer, these functions talk to nobody:
// they report what they found, and the file commands turn that into the
// messages the user sees.

#include "files/safe_save.h"
#include "model/label_sheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>

namespace torvan {

// Far more than any list of tapes; a larger file is not read at all.
inline constexpr qint64 kMaxCsvFileBytes = 16 * 1024 * 1024;
// Every label of a sheet with a header row before them; rows after these
// are counted, not kept.
inline constexpr int kMaxCsvKeptRows = kLabelCapacity + 1;

enum class CsvReadError {
    None,
    NotARegularFile,   // a named pipe, a device or a socket
    UnreadableName,    // a name Qt could not read (SaveError::UnreadableName)
    OpenFailed,        // reason: the system's description
    ReadFailed,        // reason: the system's description
    TooLarge,          // larger than kMaxCsvFileBytes
    Empty,             // no bytes, or no row at all
    Binary,            // NUL or other control bytes: no text file
    NotText,           // neither UTF-8 nor code page 932
    BadQuote,          // a quote where none may stand (row: where the row began)
    UnterminatedQuote, // a quoted field runs to the end (row: where it began)
};

enum class CsvEncoding { Utf8, Utf8WithBom, Cp932, Utf16 };

// How the user asks the bytes to be read: as the reader finds, or in one
// encoding (a byte order mark of UTF-8 is then skipped).
enum class CsvEncodingChoice { Automatic, Utf8, Cp932 };

enum class CsvSeparator { Comma, Tab };

// The rows of a CSV file as read: each field decoded, nothing else changed.
struct CsvTable {
    // The first kMaxCsvKeptRows rows, each with at most kItemCount fields
    // (the further columns are not kept).
    QList<QStringList> rows;
    // For each kept row, its cells after the kItemCount-th that hold more
    // than blanks (a missing entry counts none).
    QList<int> cellsBeyondItems;
    int rowCount = 0; // every row of the file, kept or not
    CsvEncoding encoding = CsvEncoding::Utf8;
    CsvSeparator separator = CsvSeparator::Comma;
    bool operator==(const CsvTable&) const = default;
};

struct [[nodiscard]] CsvReadResult {
    CsvTable table;
    CsvReadError error = CsvReadError::None;
    QString reason;   // OpenFailed, ReadFailed
    int row = 0;      // BadQuote, UnterminatedQuote: the file's row, from 1
    QByteArray bytes; // the file's bytes, to be read in another encoding

    bool ok() const { return error == CsvReadError::None; }
    explicit operator bool() const { return ok(); }
};

// Parses the bytes of a CSV file (at most kMaxCsvFileBytes of them).
CsvReadResult ParseCsvBytes(const QByteArray& bytes,
                            CsvEncodingChoice choice = CsvEncodingChoice::Automatic);

// Reads and parses the CSV file at path.
CsvReadResult ReadCsvFile(const QString& path);

// Where the rows of a table go: from the label firstLabel (0-based) on,
// the first row skipped when it is a header, into a stock of labelCount
// labels.
struct CsvPlacementOptions {
    int firstLabel = 0;
    bool skipHeader = false;
    int labelCount = kLabelCapacity;
};

// What the import dialog asks: where the rows go and how the bytes are read.
struct CsvImportChoice {
    CsvPlacementOptions placement;
    CsvEncodingChoice encoding = CsvEncodingChoice::Automatic;
};

// A field that the label file cannot hold, as found in the file: row and
// column from 1 as the spreadsheet counts them, and the whole character.
struct CsvUnstorableField {
    int row = 0;
    int column = 0;
    QString character;
    bool operator==(const CsvUnstorableField&) const = default;
};

struct CsvPlacedLabel {
    int label = 0;                         // 0-based
    std::array<QString, kItemCount> texts; // as they will be stored
    bool operator==(const CsvPlacedLabel&) const = default;
};

// What the rows of a table become, field by field through the item text
// rule (PrepareItemText, FirstUnstorableIndex) with two changes first: an
// ASCII comma becomes "，" and a line break one blank. A field is cut after
// kTextLength characters. A row takes all ten items of its label: items
// without a column are emptied.
struct CsvPlacement {
    QList<CsvPlacedLabel> labels;
    int changedFields = 0; // fields with a comma or a line break changed
    int cutFields = 0;     // fields cut after kTextLength characters
    int rowsNotTaken = 0;  // rows after the stock's last label
    int cellsNotTaken = 0; // cells with text beyond the kItemCount-th column of the rows taken
    // The first field of the rows taken that the file cannot hold: nothing
    // of the table may then be taken.
    std::optional<CsvUnstorableField> unstorable;
    bool operator==(const CsvPlacement&) const = default;
};

CsvPlacement PlaceCsvRows(const CsvTable& table, const CsvPlacementOptions& options);

// Stores the placed labels' texts into the sheet. The attributes, the stock
// and the rest stay; the caller marks the sheet modified.
void ApplyCsvPlacement(LabelSheet& sheet, const CsvPlacement& placement);

// The texts of labels 1 ... LabelCount as CSV: one row per label, ten
// columns, blanks at both ends removed, quoted where needed, CR LF after
// each row, UTF-8 with a byte order mark.
std::string CsvBytesOfTexts(const LabelSheet& sheet);

// Refused for a path that names a pipe or a device (NotARegularFile).
using CsvWriteResult = SaveResult;

// Writes CsvBytesOfTexts to path as the label file is saved: through a
// temporary file that replaces the target only when complete.
CsvWriteResult WriteCsvFile(const LabelSheet& sheet, const QString& path);

} // namespace torvan
