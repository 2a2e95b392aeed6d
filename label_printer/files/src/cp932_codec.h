#pragma once
// The code page 932 tables and the appending encoder and decoder that the
// label file reader and writer use line by line.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace torvan::cp932 {

inline constexpr uint16_t kNoCode = 0xFFFF; // character not held
inline constexpr char16_t kNoChar = 0xFFFF; // no character for these bytes

struct Tables {
    // Decoding. A byte that is no first byte of two is single[byte]
    // (U+FFFD when it is no character). For a first byte, leadRow[byte] is
    // its row (1 or more; 0 for the others) and pairs[row * 256 + second]
    // the character (never U+FFFD), or kNoChar. The rows together are small
    // enough to stay in the processor's first cache.
    std::array<char16_t, 256> single;
    std::array<uint8_t, 256> leadRow;
    std::array<char16_t, 61 * 256> pairs;
    // Held UTF-16 unit → code (< 0x100: one byte), or kNoCode.
    std::array<uint16_t, 65536> encode;
    // For a field of a label file: the look-alikes of ConvertLookAlikes
    // encoded as their held forms, and the comma, CR and LF not held (the
    // file has no quoting: they would split the line).
    std::array<uint16_t, 65536> encodeField;
};

// The look-alikes and their held forms.
inline constexpr std::array<std::pair<char16_t, char16_t>, 7> kLookAlikes{{
    {u'\u301C', u'\uFF5E'}, // WAVE DASH → FULLWIDTH TILDE
    {u'\u2212', u'\uFF0D'}, // MINUS SIGN → FULLWIDTH HYPHEN-MINUS
    {u'\u2016', u'\u2225'}, // DOUBLE VERTICAL LINE → PARALLEL TO
    {u'\u00AC', u'\uFFE2'}, // NOT SIGN → FULLWIDTH NOT SIGN
    {u'\u00A2', u'\uFFE0'}, // CENT SIGN → FULLWIDTH CENT SIGN
    {u'\u00A3', u'\uFFE1'}, // POUND SIGN → FULLWIDTH POUND SIGN
    {u'\u2014', u'\u2015'}, // EM DASH → HORIZONTAL BAR
}};

enum class Mode { Plain, LabelFileField };

// The tables of the program, built once from its own table (cp932_table.h),
// the same on every platform.
const Tables& TablesInstance();

// Builds the tables from one source; nullptr when it is not there. Own is
// the program's table; glibc's iconv (not on Windows) and Qt's converter
// (ICU's, not on Windows) serve to make and check it.
enum class TableSource { Own, Iconv, Qt };
std::unique_ptr<Tables> BuildTables(TableSource source);

inline constexpr qsizetype kMaxBytesPerUnit = 2;

// Writes the code page 932 form of text to dst, which has room for
// kMaxBytesPerUnit bytes per UTF-16 unit, and returns the end. A character
// that is not held is written as '?'; *firstBad becomes the index of the
// first such character, or -1.
char* EncodeInto(char* dst, QStringView text, Mode mode, qsizetype* firstBad);

// Decodes length bytes to dst, which has room for length characters, and
// returns the end; bytes that are no valid code page 932 become U+FFFD.
QChar* DecodeInto(QChar* dst, const char* bytes, qsizetype length);
// The same, stopping after maxChars characters: dst needs room for
// min(length, maxChars) characters only. *undecoded becomes whether a
// U+FFFD was written (bytes that are no character among those decoded).
QChar* DecodeInto(QChar* dst, const char* bytes, qsizetype length, qsizetype maxChars,
                  bool* undecoded = nullptr);

// Appends the code page 932 form of text; a character that is not held is
// written as '?'. Returns the index of the first such character.
// Mode::LabelFileField encodes as Tables::encodeField.
std::optional<qsizetype> AppendEncoded(QByteArray& out, QStringView text, Mode mode = Mode::Plain);

// Appends the decoded bytes; bytes that are no valid code page 932 become
// U+FFFD.
void AppendDecoded(QString& out, const char* bytes, qsizetype length);

// 2 for a surrogate pair at index at, else 1.
qsizetype CodePointLength(QStringView text, qsizetype at);

} // namespace torvan::cp932
