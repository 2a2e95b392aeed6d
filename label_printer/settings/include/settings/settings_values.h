#pragma once
// The text forms of the values in the settings store: integers in decimal,
// 32-bit floats in their shortest round-trip form with "." whatever the
// locale, lists joined by single commas.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace torvan {

QString IntegerText(long long value); // "-3", "0", "-2147483633"
QString FloatText(float value);       // "12", "10.5", "11002.5"; never an exponent for
                                      // everyday magnitudes, never "-0"

// Joins the fields with single commas, without a comma at the end.
QString JoinList(const QStringList& fields);

// Appends one comma and splits at the commas; every field loses the blanks
// at its ends. "1, 2" gives {"1", "2"}; "" gives one empty field.
QStringList SplitList(const QString& text);

// A field as a number, after removing the blanks at its ends. Empty when the
// field is no decimal number, does not fit the type, or is not finite.
std::optional<int16_t> ToInt16(const QString& field);
std::optional<int32_t> ToInt32(const QString& field);
std::optional<float> ToFloat(const QString& field);

} // namespace torvan
