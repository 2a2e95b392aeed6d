#pragma once
// The text forms of numbers that the label file, the settings store and the
// dialogs share: floats with "." whatever the locale, and the item numbers
// as the dialogs and messages show them.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace torvan {

enum class FloatNotation {
    // Plain decimals, never an exponent: the label file ("12", "10.5",
    // "0.00001", "123456792").
    Plain,
    // Plain decimals for the magnitudes of positions, sizes and offsets
    // (1e-5 up to 1e10), the shortest form with an exponent far outside
    // them: the settings store ("11002.5", "1e-07", "3.4e+38").
    PlainNearOne,
    // The shortest form, plain or with an exponent: the dialogs' boxes.
    Shortest,
};

// Room that FormatFloat needs at most.
inline constexpr int kFloatTextRoom = 64;

// Writes the shortest text that reads back as the same float into
// [first, first + kFloatTextRoom) and returns its end. Zero (also -0) is
// "0" in the Plain and PlainNearOne forms, as is a value that is no finite
// number.
char* FormatFloat(char* first, float value, FloatNotation notation);
QString FloatToText(float value, FloatNotation notation);

// The float that text is, exactly: an optional "-", digits with an optional
// "." and an optional exponent, in ASCII. No blanks, no "+", nothing finite
// out of range. Used by the label file reader after removing the blanks at
// both ends.
std::optional<float> ParseFloat(QStringView text);
// The same over bytes, each byte one character (a byte from 0x80 on is no
// part of a number): true and the value in number, or false and number
// untouched.
bool ParseFloat(QByteArrayView text, float& number);

// A float as people type it and the settings store keeps it: white space at
// both ends and a leading "+" are allowed, then as ParseFloat.
std::optional<float> ParseTypedFloat(QStringView text);

// The shortest decimal text of a float that reads back as the same float,
// as the dialogs' boxes show it: 12, 10.5, 11.25.
QString ShortestDecimal(float value);

// The number in a dialog's box (ParseTypedFloat, a fractional part
// allowed); an empty or unreadable text counts as 0.
float NumberFromText(const QString& text);

// The number of an item as the dialogs and messages name it: "１" to "９" in
// full-width digits, "10" and beyond in ASCII digits.
QString FullWidthNumber(int n);

// The caption of item i (from 0) as the dialogs, their tables and the
// messages show it: "項目１" ... "項目９", "項目10".
QString ItemCaption(int item);

} // namespace torvan
