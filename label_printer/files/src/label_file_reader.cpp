#include "files/label_file.h"

#include "cp932_codec.h"
#include "files/cp932.h"
#include "files/file_messages.h"
#include "files/safe_save.h"
#include "label_file_format.h"
#include "label_file_lines.h"
#include "model/number_text.h"
#include "model/prompt.h"
#include "model/stock_catalogue.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

// The reader of the versions 2.01, 2.02, 2.03 and 3.01.

namespace torvan {

namespace {

using label_file::Failure;
using label_file::kCurrentVersionLine;

// ---------------------------------------------------------------- versions

enum class FileVersion { V201, V202, V203, V301 };

std::optional<FileVersion> VersionOf(const QByteArray& firstLine) {
    // Exact and case-sensitive: a trailing blank or another case is no version.
    if (firstLine == kCurrentVersionLine)
        return FileVersion::V301;
    if (firstLine == "torvan-k Ver2.03")
        return FileVersion::V203;
    if (firstLine == "torvan-k Ver2.02")
        return FileVersion::V202;
    if (firstLine == "torvan-k Ver2.01")
        return FileVersion::V201;
    return std::nullopt;
}

// Where fields lie on a line: the font names of an attribute set, which has
// 70 fields, and the stock's name among the sheet settings that follow it.
constexpr int kFontNameField = kItemCount;
constexpr int kAttributeFields = 7 * kItemCount;
constexpr int kStockNameField = 4;

// The labels whose texts a version carries.
int TextLineCount(FileVersion v) {
    return v == FileVersion::V201 || v == FileVersion::V202 ? 12 : kLabelCapacity;
}

// ------------------------------------------------------------------ fields

// The fields of the lines after the texts are read from the bytes: in code
// page 932 every byte below 0x80 is the ASCII character and never the
// second byte of a pair that the table holds, and no other byte or pair
// reads as ASCII. A field therefore ends at a comma byte, loses its blanks
// as bytes, and is a number only when all its bytes are ASCII; only names
// are decoded.

// Walks the fields of a line as if one comma were appended to it: each
// field ends at a comma or at the end of the line.
class FieldCursor {
public:
    explicit FieldCursor(QByteArrayView line) : line_(line) {}
    std::optional<QByteArrayView> next() {
        if (pos_ > line_.size())
            return std::nullopt;
        qsizetype comma = pos_;
        while (comma < line_.size() && line_[comma] != ',')
            ++comma; // fields are short: a plain loop beats a search call
        const QByteArrayView field = line_.sliced(pos_, comma - pos_);
        pos_ = comma + 1;
        return field;
    }

private:
    QByteArrayView line_;
    qsizetype pos_ = 0;
};

// Texts, names and numbers lose the single-byte blanks at both ends, nothing
// else (a full-width blank at the start of a text is the user's layout). A
// blank byte is never the second byte of a character.
QByteArrayView TrimBlankBytes(QByteArrayView field) {
    qsizetype begin = 0;
    qsizetype end = field.size();
    while (begin < end && field[begin] == ' ')
        ++begin;
    while (end > begin && field[end - 1] == ' ')
        --end;
    return field.sliced(begin, end - begin);
}

// A whole number in decimal: an optional "-" and up to 18 digits.
std::optional<int64_t> ParseDecimal(QByteArrayView s) {
    qsizetype i = 0;
    const bool negative = !s.isEmpty() && s[0] == '-';
    if (negative)
        ++i;
    if (i == s.size() || s.size() - i > 18)
        return std::nullopt;
    int64_t value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// The field parsers give their value through a reference and tell success
// by their result: a small std::optional returned by a function that is
// not inlined goes through memory in two parts and is read back whole,
// which stalls the processor at every field.

template <typename Int> bool ParseInteger(QByteArrayView field, Int& number) {
    const std::optional<int64_t> value = ParseDecimal(TrimBlankBytes(field));
    if (!value || *value < std::numeric_limits<Int>::min() ||
        *value > std::numeric_limits<Int>::max())
        return false; // not a number, or out of the field's range
    number = static_cast<Int>(*value);
    return true;
}

bool ParseFloatField(QByteArrayView field, float& number) {
    return ParseFloat(TrimBlankBytes(field), number);
}

// Takes the next field into value, which keeps what it held when the
// field is missing or cannot be converted (false).
template <typename T, typename Parse> bool ReadOne(FieldCursor& fields, T& value, Parse parse) {
    const std::optional<QByteArrayView> field = fields.next();
    if (!field)
        return false;
    T parsed{};
    if (!parse(*field, parsed))
        return false;
    value = std::move(parsed);
    return true;
}

// Takes the next ten fields into values; false when a field is missing or
// cannot be converted, which ends the reading of the line.
template <typename T, typename Parse>
bool ReadTen(FieldCursor& fields, std::array<T, kItemCount>& values, Parse parse) {
    for (auto& value : values) {
        if (!ReadOne(fields, value, parse))
            return false;
    }
    return true;
}

// A name decoded; undecoded tells whether some of its bytes are no
// character (U+FFFD in the name).
struct DecodedName {
    QString text;
    bool undecoded = false;
};

DecodedName DecodeName(QByteArrayView bytes) {
    DecodedName name;
    name.text.resize(bytes.size()); // at most one character a byte
    QChar* const end = cp932::DecodeInto(name.text.data(), bytes.data(), bytes.size(), bytes.size(),
                                         &name.undecoded);
    name.text.truncate(end - name.text.constData());
    return name;
}

// Font names repeat: the labels of a sheet share one copy of each name,
// decoded once. undecoded() tells whether a name read since the last
// clearUndecoded() held bytes that are no character.
class NameCache {
public:
    bool operator()(QByteArrayView field, QString& name) {
        const QByteArrayView bytes = TrimBlankBytes(field);
        if (!known_ || bytes != QByteArrayView(lastBytes_)) {
            lastBytes_ = bytes.toByteArray();
            last_ = DecodeName(bytes);
            known_ = true;
        }
        undecoded_ = undecoded_ || last_.undecoded;
        name = last_.text;
        return true;
    }
    bool undecoded() const { return undecoded_; }
    void clearUndecoded() { undecoded_ = false; }

private:
    bool known_ = false;
    QByteArray lastBytes_;
    DecodedName last_;
    bool undecoded_ = false;
};

// The print flags and the font names, the first 20 fields of an attribute
// set.
bool ReadFlagsAndNames(FieldCursor& fields, LabelAttributes& a, NameCache& names) {
    // Lambdas rather than function pointers, so that the parsers inline.
    auto int16 = [](QByteArrayView f, int16_t& v) { return ParseInteger(f, v); };
    return ReadTen(fields, a.PrintFlag, int16) && ReadTen(fields, a.FontName, std::ref(names));
}

// The 50 fields after the font names.
bool ReadRestOfAttributes(FieldCursor& fields, LabelAttributes& a) {
    auto int16 = [](QByteArrayView f, int16_t& v) { return ParseInteger(f, v); };
    auto int32 = [](QByteArrayView f, int32_t& v) { return ParseInteger(f, v); };
    auto real = [](QByteArrayView f, float& v) { return ParseFloatField(f, v); };
    return ReadTen(fields, a.FontSize, real) && ReadTen(fields, a.FontStyle, int16) &&
           ReadTen(fields, a.FontColor, int32) && ReadTen(fields, a.UpperLineStartPoi, real) &&
           ReadTen(fields, a.LeftLineStartPoi, real);
}

bool ReadAttributes(FieldCursor& fields, LabelAttributes& a, NameCache& names) {
    return ReadFlagsAndNames(fields, a, names) && ReadRestOfAttributes(fields, a);
}

bool ReadLineSettings(FieldCursor& fields, LabelSheet& sheet) {
    return ReadOne(fields, sheet.CuttingLine, ParseInteger<int16_t>) &&
           ReadOne(fields, sheet.CuttingLineType, ParseInteger<int16_t>) &&
           ReadOne(fields, sheet.RuledLine, ParseInteger<int16_t>) &&
           ReadOne(fields, sheet.RuledLineLen, ParseInteger<int16_t>);
}

// The stock's name and the position correction; *nameRead becomes whether
// the name's field was there (and *undecoded whether it holds U+FFFD).
bool ReadStockAndCorrection(FieldCursor& fields, LabelSheet& sheet, bool* nameRead = nullptr,
                            bool* undecoded = nullptr) {
    const std::optional<QByteArrayView> name = fields.next();
    if (nameRead)
        *nameRead = name.has_value();
    if (!name)
        return false;
    DecodedName stock = DecodeName(TrimBlankBytes(*name));
    if (undecoded)
        *undecoded = stock.undecoded;
    sheet.LabelStyle = std::move(stock.text);
    return ReadOne(fields, sheet.PosCorrectX, ParseInteger<int16_t>) &&
           ReadOne(fields, sheet.PosCorrectY, ParseInteger<int16_t>);
}

// A fixed text cell decoded from a field's bytes in one step (FixedText's
// result): its first kTextLength characters, filled up with blanks.
// *undecoded becomes true when the cell holds U+FFFD.
QString FixedCell(QByteArrayView field, bool* undecoded) {
    QString cell(kTextLength, Qt::Uninitialized);
    QChar* const data = cell.data();
    bool bad = false;
    QChar* const end = cp932::DecodeInto(data, field.data(), field.size(), kTextLength, &bad);
    *undecoded = *undecoded || bad;
    std::fill(end, data + kTextLength, QLatin1Char(' '));
    return cell;
}

// Notes the fields of a line whose bytes are no character where they read
// as U+FFFD, with their bytes: fields first to first + count - 1 of the line
// become place(0) to place(count - 1). Split into its fields before
// decoding, as a text line is: a comma byte is never part of a character.
template <typename Place>
void NoteUndecoded(QByteArrayView raw, int first, int count, QList<UndecodedField>& out,
                   Place place) {
    const QList<QByteArray> fields = raw.toByteArray().split(',');
    for (int i = 0; i < count && first + i < fields.size(); ++i) {
        const QByteArray& bytes = fields[first + i];
        const QString text = DecodeCp932(bytes);
        if (!text.contains(QChar::ReplacementCharacter))
            continue;
        UndecodedField kept = place(i);
        // A text cut to its 60 characters is no longer what the bytes hold.
        if (kept.field == SheetField::ItemText && text.size() > kTextLength)
            continue;
        kept.text = TrimBlanks(text);
        kept.bytes = TrimBlankBytes(bytes).toByteArray();
        out.append(kept);
    }
}

UndecodedField Place(SheetField field, int label, int item) {
    UndecodedField place;
    place.field = field;
    place.label = label;
    place.item = item;
    return place;
}

// Whether bytes that are no character may be among these: only a byte from
// 0x80 on can be part of one.
bool MayHoldUndecoded(QByteArrayView bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A text line is split into its fields before decoding: in code page 932 a
// comma byte is never the second byte of a character, and each field then
// decodes straight into its cell. Returns whether a cell holds U+FFFD.
bool ReadTextLine(QByteArrayView line, LabelTexts& texts) {
    bool undecoded = false;
    const char* p = line.data();
    const char* const end = p + line.size();
    for (int item = 0; item < kItemCount; ++item) {
        const void* comma = p != end ? std::memchr(p, ',', size_t(end - p)) : nullptr;
        const char* stop = comma ? static_cast<const char*>(comma) : end;
        // As found, blanks and all.
        texts.text[item] = FixedCell(QByteArrayView(p, stop - p), &undecoded);
        if (!comma)
            break; // the line has no more fields
        p = stop + 1;
    }
    return undecoded;
}

// Version 3.01: one attributes line per label, then the sheet settings.
void ReadCurrentTail(label_file::LineReader& lines, LabelSheet& sheet) {
    QByteArray line;
    NameCache names;
    for (int label = 0; label < kLabelCapacity; ++label) {
        if (!lines.read(line))
            return;
        FieldCursor fields(line);
        names.clearUndecoded();
        const bool namesRead = ReadFlagsAndNames(fields, sheet.Attributes[label], names);
        if (namesRead)
            ReadRestOfAttributes(fields, sheet.Attributes[label]);
        // Where the names were not all read, their fields are looked at anyway.
        if (namesRead ? names.undecoded() : MayHoldUndecoded(line))
            NoteUndecoded(line, kFontNameField, kItemCount, sheet.Undecoded,
                          [&](int item) { return Place(SheetField::FontName, label, item); });
    }
    if (!lines.read(line))
        return;
    FieldCursor fields(line);
    bool stockRead = false;
    bool stockUndecoded = false;
    if (ReadLineSettings(fields, sheet))
        ReadStockAndCorrection(fields, sheet, &stockRead, &stockUndecoded);
    if (stockRead ? stockUndecoded : MayHoldUndecoded(line))
        NoteUndecoded(line, kStockNameField, 1, sheet.Undecoded,
                      [](int) { return Place(SheetField::StockName, 0, 0); });
}

// Versions 2.x: one attribute set for the whole sheet and the settings on
// the last line.
void ReadLegacyTail(label_file::LineReader& lines, FileVersion version, LabelSheet& sheet) {
    QByteArray line;
    if (!lines.read(line))
        return;
    FieldCursor fields(line);
    NameCache names;
    if (ReadAttributes(fields, sheet.Attributes[0], names) && ReadLineSettings(fields, sheet)) {
        if (version == FileVersion::V203) {
            ReadStockAndCorrection(fields, sheet);
        } else if (const std::optional<QByteArrayView> code = fields.next()) {
            if (const std::optional<QString> stock =
                    LegacyStockName(DecodeName(TrimBlankBytes(*code)).text))
                sheet.LabelStyle = *stock;
        }
    }
    if (version != FileVersion::V203) {
        // These versions knew no position correction.
        sheet.PosCorrectX = 0;
        sheet.PosCorrectY = 0;
    }
    for (auto& attributes : sheet.Attributes)
        attributes = sheet.Attributes[0];
    if (!MayHoldUndecoded(line))
        return;
    for (int label = 0; label < kLabelCapacity; ++label)
        NoteUndecoded(line, kFontNameField, kItemCount, sheet.Undecoded,
                      [&](int item) { return Place(SheetField::FontName, label, item); });
    if (version == FileVersion::V203)
        NoteUndecoded(line, kAttributeFields + kStockNameField, 1, sheet.Undecoded,
                      [](int) { return Place(SheetField::StockName, 0, 0); });
}

// Reads the lines that follow a first line naming version.
void ReadBody(label_file::LineReader& lines, FileVersion version, LabelSheet& sheet) {
    const int textLines = TextLineCount(version);
    bool ended = false;
    QByteArray line;
    for (int label = 0; label < textLines; ++label) {
        ended = ended || !lines.read(line);
        if (ended) {
            sheet.Texts[label].set(0, QString()); // the file ended early
            continue;
        }
        if (ReadTextLine(line, sheet.Texts[label]))
            NoteUndecoded(line, 0, kItemCount, sheet.Undecoded,
                          [&](int item) { return Place(SheetField::ItemText, label, item); });
    }
    if (!ended) {
        if (version == FileVersion::V301)
            ReadCurrentTail(lines, sheet);
        else
            ReadLegacyTail(lines, version, sheet);
    }
}

} // namespace

// ------------------------------------------------------------- public API

LabelFileResult ReadLabelFile(LabelSheet& sheet, const QString& path) {
    // A named pipe or a device is no label file, and opening a pipe would
    // wait for a writer for ever.
    QFile file;
    if (const SaveResult opened = OpenFileToRead(file, path); !opened)
        return label_file::FromSave(opened);
    return ReadLabelFile(sheet, file);
}

LabelFileResult ReadLabelFile(LabelSheet& sheet, QIODevice& device) {
    BusyPointer busy;
    label_file::LineReader lines(device);
    QByteArray first;
    const std::optional<FileVersion> version = lines.read(first) ? VersionOf(first) : std::nullopt;
    if (version) {
        sheet.Undecoded.clear();
        ReadBody(lines, *version, sheet);
    }
    if (lines.failed())
        return Failure(LabelFileError::ReadFailed, DeviceErrorText(device, lines.errorNumber()));
    if (!version)
        return Failure(LabelFileError::NotALabelFile);
    return {};
}

} // namespace torvan
