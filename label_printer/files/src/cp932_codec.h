#pragma once
// The code page 932 tables and the appending encoder and decoder that the
// label file reader and writer use line by line.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace torvan::cp932 {

inline constexpr char16_t kNoChar = 0xFFFF; // no character for these bytes
inline constexpr uint16_t kNoCode = 0xFFFF; // character not held

struct Tables {
    std::array<char16_t, 256> single;   // one-byte characters
    std::array<bool, 256> lead;         // first bytes of two-byte characters
    std::array<char16_t, 65536> pair;   // two-byte characters, lead << 8 | trail
    std::array<uint16_t, 65536> encode; // held UTF-16 unit → code (< 0x100: one byte)
};

const Tables& TablesInstance();

// Appends the code page 932 form of text; a character that is not held is
// written as '?'. Returns the index of the first such character.
std::optional<qsizetype> AppendEncoded(QByteArray& out, QStringView text);

// Appends the decoded bytes; bytes that are no valid code page 932 become
// U+FFFD.
void AppendDecoded(QString& out, const char* bytes, qsizetype length);

// 2 for a surrogate pair at index at, else 1.
qsizetype CodePointLength(QStringView text, qsizetype at);

} // namespace torvan::cp932
