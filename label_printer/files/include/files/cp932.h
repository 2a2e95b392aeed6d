#pragma once
// Code page 932 (Windows-31J), the encoding of every label file.

#include <QByteArray>
#include <QString>

#include <optional>

namespace torvan {

// Replaces the characters that code page 932 holds only as a look-alike by
// that held form: 〜 U+301C → ～ U+FF5E, − U+2212 → － U+FF0D,
// ‖ U+2016 → ∥ U+2225, ¬ U+00AC → ￢ U+FFE2, ¢ U+00A2 → ￠ U+FFE0,
// £ U+00A3 → ￡ U+FFE1, — U+2014 → ― U+2015.
QString ConvertLookAlikes(const QString& text);

// The first character (a whole code point) of text that code page 932 cannot
// hold, after ConvertLookAlikes; no result when every character is held.
std::optional<QString> FirstUnencodableCharacter(const QString& text);

// Encodes; *ok becomes false when a character could not be held.
QByteArray EncodeCp932(const QString& text, bool* ok = nullptr);

// Decodes; bytes that are no valid code page 932 become U+FFFD.
QString DecodeCp932(const QByteArray& bytes);

} // namespace torvan
